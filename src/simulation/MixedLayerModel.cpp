/*
 * Turns the entries of a mixed-layer simulation window into calculated curves over the open
 * patterns, and runs the fit, the keeping of curves as patterns and the saving and loading of
 * parameters. Typed numbers live as text in edits_ and reach Params and SecondParams through
 * Update, which reads them into copies, checks them, simulates, and commits copies and curves
 * together once no step has found a problem. Choices from lists and switches go straight into the
 * parameters before Update runs. Code that sets a number itself must therefore write its edit as
 * well, or Update reads the old text back over it. Close counters in the program state tell when a
 * remembered pattern index no longer means the same pattern.
 */
#include "simulation/MixedLayerModel.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "core/SafeFile.h"
#include "processing/ComputedDiffractogram.h"
#include "simulation/MixedLayerParamsFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace dorvane {

namespace {

// Up to `digits` significant digits, no trailing zeros, "." as the decimal point.
std::string Number(double v, int digits) {
    char buffer[64];
    // std::to_chars ignores the locale, which keeps the point a point. With 5 digits 7.15 gives
    // "7.15", while 123456 has too many digits before the point and gives "1.2346e+05".
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
    return std::string(buffer, r.ptr);
}

// edits_ is laid out in the order of the enumerators, so this cast is the slot of an edit.
int Index(TMixedLayerEdit e) {
    return static_cast<int>(e);
}

// Chart curves are whole counts. Clamping to 0 … the int32_t maximum before rounding keeps a large
// scale from overflowing the integer.
std::vector<int32_t> Counts(const std::vector<double>& curve) {
    std::vector<int32_t> counts(curve.size());
    for (size_t i = 0; i < curve.size(); ++i)
        counts[i] = Round(std::clamp(curve[i], 0.0, double(std::numeric_limits<int32_t>::max())));
    return counts;
}

// Draws the curves over the chart, each as its pattern is drawn (its offset and scale); an
// empty list takes that curve away.
void ShowSimulatedCurves(TProgramState& state, TUiHost& host, std::vector<int32_t> counts,
                         int index, std::vector<int32_t> second = {}, int secondIndex = -1) {
    // Both "over" indices are taken before the vectors are moved from; after the move the
    // emptiness test would no longer tell whether there was a curve.
    state.SimulatedCurveOver = counts.empty() ? -1 : index;
    state.SimulatedCurve = std::move(counts);
    state.SecondSimulatedCurveOver = second.empty() ? -1 : secondIndex;
    state.SecondSimulatedCurve = std::move(second);
    host.FullRepaint();
}

// The smectite of the other state of the sample: air-dried beside glycolated and back.
int OtherStateOf(int mineral) {
    // Not its own inverse: one-water smectite goes to glycolated, and glycolated comes back as
    // two-water. Minerals other than these three are returned unchanged.
    if (mineral == MineralGlySmectite) return MineralTwoWaterSmectite;
    if (mineral == MineralOneWaterSmectite || mineral == MineralTwoWaterSmectite)
        return MineralGlySmectite;
    return mineral;
}

// The names start the messages of ReadEdits, for example "P(BB) must be a number".
const char* EditName(TMixedLayerEdit e) {
    switch (e) {
    case TMixedLayerEdit::D001A:
        return "d001 of A";
    case TMixedLayerEdit::D001B:
        return "d001 of B";
    case TMixedLayerEdit::FractionA:
        return "Fraction of A";
    case TMixedLayerEdit::JunctionBB:
        return "P(BB)";
    case TMixedLayerEdit::MeanLayers:
        return "Mean layers";
    case TMixedLayerEdit::Beta2:
        return "Beta^2";
    case TMixedLayerEdit::MinLayers:
        return "Least layers";
    case TMixedLayerEdit::MaxLayers:
        return "Most layers";
    case TMixedLayerEdit::Scale:
        return "Scale";
    case TMixedLayerEdit::Background:
        return "Background";
    case TMixedLayerEdit::GoniometerRadius:
        return "Goniometer radius";
    case TMixedLayerEdit::Slit:
        return "Slit";
    case TMixedLayerEdit::SampleLength:
        return "Sample length";
    case TMixedLayerEdit::SecondD001A:
        return "Second pattern: d001 of A";
    case TMixedLayerEdit::SecondD001B:
        return "Second pattern: d001 of B";
    case TMixedLayerEdit::SecondScale:
        return "Second pattern: scale";
    case TMixedLayerEdit::SecondBackground:
        return "Second pattern: background";
    }
    return "";
}

// The buffer holds the longest double in fixed notation; a value that still does not fit is
// written in its shortest form rather than as what the buffer held before.
std::string Fixed(double v, int decimals) {
    char buffer[400];
    // The largest double has 309 digits before the point; with 17 decimals, the point and a sign
    // that makes 328 characters, within the 400.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed,
                           std::clamp(decimals, 0, 17));
    if (r.ec != std::errc()) r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

// A value with its standard error, the error to two significant digits and the value to the
// same place.
std::string WithError(double v, double e) {
    // Written as a negated comparison so that a NaN error lands here too; zero must, because its
    // logarithm below would be minus infinity.
    if (!(e > 0.0) || !std::isfinite(e)) return Number(v, 5) + " ± 0";
    // The error's leading digit sits at place floor(log10(e)), and one more decimal gives two
    // digits. For 0.45678 with error 0.0123 the floor is −2, decimals is 3, and the text is "0.457
    // ± 0.012".
    const int decimals = 1 - static_cast<int>(std::floor(std::log10(e)));
    if (decimals >= 0 && decimals <= 8) return Fixed(v, decimals) + " ± " + Fixed(e, decimals);
    // An error of 100 or more is written in whole units, with more than two digits: 123.4 gives
    // "123", not "120".
    if (decimals < 0) return Fixed(v, 0) + " ± " + Fixed(e, 0);
    char a[64], b[64];
    // No more digits than a double holds, whatever the value (zero too) and its error.
    const double place = std::abs(v) > 0.0 ? std::floor(std::log10(std::abs(v))) : 0.0;
    // Digits after the point of the mantissa, chosen so that value and error end at the same
    // place. For 0.25 with error 1.5e-9 the places are −1 and −9, which gives 9 digits:
    // "2.500000000e-01 ± 1.5e-09".
    const int digits =
        static_cast<int>(std::clamp(place - std::floor(std::log10(e)) + 1.0, 0.0, 17.0));
    const auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::scientific, digits);
    const auto rb = std::to_chars(b, b + sizeof b, e, std::chars_format::scientific, 1);
    return std::string(a, ra.ec == std::errc() ? ra.ptr : a) + " ± " +
           std::string(b, rb.ec == std::errc() ? rb.ptr : b);
}

// A value the fit left at an end of its range has no meaningful error; it is shown as such.
std::string WithError(const TRefinedValue& r) {
    // Both conditions are needed for the note: a value at its limit that still carries a positive
    // standard error is printed with that error.
    if (r.AtLimit && !(r.StandardError > 0.0))
        return Number(r.Value, 5) + " (at the end of its range)";
    return WithError(r.Value, r.StandardError);
}

} // namespace

// The calculation runs on the points of the chart, whichever pattern it is compared with. The
// count can come out as 0, so code that clamps to PointCount − 1 has to rule that out first.
TGrid TMixedLayerModel::GridOf(const TChart& chart) {
    return TGrid{chart.Start2Theta, chart.Step, std::clamp(chart.PointCount, 0, MaxLongPoints),
                 chart.Wavelength};
}

// Tells which edits matter under the present choices. ReadEdits does not ask it: apart from the
// second pattern's edits while SecondOn is false, the text of a disabled edit must still parse.
bool TMixedLayerModel::EditEnabled(TMixedLayerEdit edit) const {
    switch (edit) {
    case TMixedLayerEdit::JunctionBB:
        return Params.Reichweite == 1;
    case TMixedLayerEdit::MeanLayers:
    case TMixedLayerEdit::Beta2:
        return Params.Thickness.Mode == TThicknessMode::LogNormal;
    case TMixedLayerEdit::GoniometerRadius:
    case TMixedLayerEdit::Slit:
    case TMixedLayerEdit::SampleLength:
        return Params.IrradiatedLength;
    case TMixedLayerEdit::SecondD001A:
    case TMixedLayerEdit::SecondD001B:
    case TMixedLayerEdit::SecondScale:
    case TMixedLayerEdit::SecondBackground:
        return SecondOn;
    default:
        return true;
    }
}

namespace {

// Returns a reference into the model, so the result follows later changes and must not outlive it.
// A sheet that is neither A nor B means the second pattern's layer B.
const TLayerKind& KindOf(const TMixedLayerModel& m, TMixedLayerSheet sheet) {
    return sheet == TMixedLayerSheet::A   ? m.Params.A
           : sheet == TMixedLayerSheet::B ? m.Params.B
                                          : m.SecondParams.B;
}

// The clamp keeps a mineral number outside the table from reading past its ends; such a number
// gets the first or last entry.
const TMineralItem& MineralOf(const TLayerKind& kind) {
    return MineralItems[std::clamp(kind.Mineral, 0, MineralItemCount - 1)];
}

} // namespace

// The octahedral sheet can be chosen only for a mineral whose TriStructure is not negative; the
// others have a fixed one, which SheetShown reports.
bool TMixedLayerModel::SheetEnabled(TMixedLayerSheet sheet) const {
    if (sheet == TMixedLayerSheet::SecondB && !SecondOn) return false;
    return MineralOf(KindOf(*this, sheet)).TriStructure >= 0;
}

int TMixedLayerModel::SheetShown(TMixedLayerSheet sheet) const {
    const TLayerKind& kind = KindOf(*this, sheet);
    const TMineralItem& item = MineralOf(kind);
    // With a choice, any stored value but 1 shows as 0, as SheetChange stores it. Without one, the
    // stored OctSheet is ignored and a negative FixedOctSheet shows as 0.
    return item.TriStructure >= 0 ? (kind.OctSheet == 1 ? 1 : 0) : std::max(item.FixedOctSheet, 0);
}

int TMixedLayerModel::FractionPosition() const {
    // Rounds to the nearest step instead of truncating, so a fraction made from a position by
    // FractionTextAt does not fall one step lower through floating-point error.
    return static_cast<int>(std::lround(Params.FractionA * FractionSteps));
}

std::string TMixedLayerModel::FractionTextAt(int position) {
    return Number(double(position) / FractionSteps, 4);
}

// Pairs the real pattern index with its label. The label counts from 1 and the list skips the
// first pattern, so a position in the list is not a pattern index: with patterns 0, 1, 2 and the
// first at 1, the entries are 0 and 2, labelled "1: …" and "3: …".
std::vector<std::pair<int, std::string>>
TMixedLayerModel::SecondChoices(const TProgramState& state) const {
    std::vector<std::pair<int, std::string>> choices;
    for (int i : SecondCandidates(state))
        choices.emplace_back(i, std::to_string(i + 1) + ": " + state.Diffractograms[i]->SampleName);
    return choices;
}

// Writes the parameters out as rounded text. Update reads that text back, so once it accepts the
// edits the parameters hold the rounded values: a fraction of 0.123456 becomes "0.1235" and then
// 0.1235.
void TMixedLayerModel::SetEditsFromParams() {
    const TMixedLayerParams& p = Params;
    edits_[Index(TMixedLayerEdit::D001A)] = Number(p.A.D001, 5);
    edits_[Index(TMixedLayerEdit::D001B)] = Number(p.B.D001, 5);
    edits_[Index(TMixedLayerEdit::FractionA)] = Number(p.FractionA, 4);
    edits_[Index(TMixedLayerEdit::JunctionBB)] = Number(p.JunctionBB, 4);
    edits_[Index(TMixedLayerEdit::MeanLayers)] = Number(p.Thickness.MeanLayers, 4);
    edits_[Index(TMixedLayerEdit::Beta2)] = Number(p.Thickness.Beta2, 4);
    edits_[Index(TMixedLayerEdit::MinLayers)] = std::to_string(p.Thickness.MinLayers);
    edits_[Index(TMixedLayerEdit::MaxLayers)] = std::to_string(p.Thickness.MaxLayers);
    edits_[Index(TMixedLayerEdit::Scale)] = Number(p.Scale, 4);
    edits_[Index(TMixedLayerEdit::Background)] = Number(p.Background, 5);
    edits_[Index(TMixedLayerEdit::GoniometerRadius)] = Number(p.Geometry.GoniometerRadius, 5);
    edits_[Index(TMixedLayerEdit::Slit)] = Number(p.Geometry.Slit, 5);
    edits_[Index(TMixedLayerEdit::SampleLength)] = Number(p.Geometry.SampleLength, 5);
    const TMixedLayerParams& q = SecondParams;
    edits_[Index(TMixedLayerEdit::SecondD001A)] = Number(q.A.D001, 5);
    edits_[Index(TMixedLayerEdit::SecondD001B)] = Number(q.B.D001, 5);
    edits_[Index(TMixedLayerEdit::SecondScale)] = Number(q.Scale, 4);
    edits_[Index(TMixedLayerEdit::SecondBackground)] = Number(q.Background, 5);
}

// Overwrites in p and q just the values that have an edit, so the caller passes copies of the
// current parameters to supply the rest. It stops at the first text that does not parse, in
// enumerator order, and by then earlier values have been written; the copies are to be dropped
// when the returned message is not empty.
std::string TMixedLayerModel::ReadEdits(TMixedLayerParams& p, TMixedLayerParams& q) const {
    for (int e = 0; e < MixedLayerEditCount; ++e) {
        const auto edit = static_cast<TMixedLayerEdit>(e);
        const std::string& text = edits_[e];
        // Relies on the second pattern's edits being the last enumerators. A new edit for the
        // first pattern has to go before SecondD001A, or it is skipped while there is no second
        // pattern.
        if (edit >= TMixedLayerEdit::SecondD001A && !SecondOn) continue;
        if (edit == TMixedLayerEdit::MinLayers || edit == TMixedLayerEdit::MaxLayers) {
            // Layer counts are integers, so "12.5" is refused here instead of being cut to 12.
            const auto v = ParseIntegerToken(text);
            if (!v) return std::string(EditName(edit)) + " must be a whole number";
            (edit == TMixedLayerEdit::MinLayers ? p.Thickness.MinLayers : p.Thickness.MaxLayers) =
                *v;
            continue;
        }
        const auto v = ParseRealField(text);
        if (!v) return std::string(EditName(edit)) + " must be a number";
        switch (edit) {
        case TMixedLayerEdit::D001A:
            p.A.D001 = *v;
            break;
        case TMixedLayerEdit::D001B:
            p.B.D001 = *v;
            break;
        case TMixedLayerEdit::FractionA:
            p.FractionA = *v;
            break;
        case TMixedLayerEdit::JunctionBB:
            p.JunctionBB = *v;
            break;
        case TMixedLayerEdit::MeanLayers:
            p.Thickness.MeanLayers = *v;
            break;
        case TMixedLayerEdit::Beta2:
            p.Thickness.Beta2 = *v;
            break;
        case TMixedLayerEdit::Scale:
            p.Scale = *v;
            break;
        case TMixedLayerEdit::Background:
            p.Background = *v;
            break;
        case TMixedLayerEdit::GoniometerRadius:
            p.Geometry.GoniometerRadius = *v;
            break;
        case TMixedLayerEdit::Slit:
            p.Geometry.Slit = *v;
            break;
        case TMixedLayerEdit::SampleLength:
            p.Geometry.SampleLength = *v;
            break;
        case TMixedLayerEdit::SecondD001A:
            q.A.D001 = *v;
            break;
        case TMixedLayerEdit::SecondD001B:
            q.B.D001 = *v;
            break;
        case TMixedLayerEdit::SecondScale:
            q.Scale = *v;
            break;
        case TMixedLayerEdit::SecondBackground:
            q.Background = *v;
            break;
        default:
            break;
        }
    }
    return {};
}

// Call this before trusting a stored index: DiffractogramValid and SecondValid test only the
// range, and a closed pattern's index may still lie within it.
void TMixedLayerModel::LetGoOfClosedDiffractograms(const TProgramState& state) {
    // A close of the patterns simulated took their curves off the chart; an index that comes
    // back then belongs to another pattern.
    if (state.SimulatedDiffractogramsClosed != closesSeen_) {
        // Losing the first pattern drops the second as well, since the second is only compared
        // beside it.
        DiffractogramIndex = -1;
        SecondDiffractogramIndex = -1;
        Curve.clear();
        SecondCurve.clear();
    } else if (state.SecondSimulatedDiffractogramsClosed != secondClosesSeen_) {
        // Only the second was closed; the first pattern and its curve stay.
        SecondDiffractogramIndex = -1;
        SecondCurve.clear();
    }
    // Both counters are taken over whichever branch ran, so one close is acted on once.
    closesSeen_ = state.SimulatedDiffractogramsClosed;
    secondClosesSeen_ = state.SecondSimulatedDiffractogramsClosed;
}

void TMixedLayerModel::NoDiffractogramMessage(const TProgramState& state, TUiHost& host) const {
    // Distinguishes patterns being open, though not the simulated one, from no pattern being open
    // at all.
    host.MessageBox(state.DiffractogramCount > 0 ? SimulatedDiffractogramClosed
                                                 : NoDiffractogramForSimulation,
                    "Sorry");
}

bool TMixedLayerModel::DiffractogramValid(const TProgramState& state) const {
    return DiffractogramIndex >= 0 && DiffractogramIndex < state.DiffractogramCount;
}

// Says whether the index can be used, not whether the second pattern is wanted; callers test
// SecondOn as well. A pattern cannot be its own second.
bool TMixedLayerModel::SecondValid(const TProgramState& state) const {
    return SecondDiffractogramIndex >= 0 && SecondDiffractogramIndex < state.DiffractogramCount &&
           SecondDiffractogramIndex != DiffractogramIndex;
}

// In ascending order, so back() is the highest index. With no first pattern (index −1) every open
// pattern is a candidate.
std::vector<int> TMixedLayerModel::SecondCandidates(const TProgramState& state) const {
    std::vector<int> candidates;
    for (int i = 0; i < state.DiffractogramCount; ++i)
        if (i != DiffractogramIndex) candidates.push_back(i);
    return candidates;
}

// Sets a starting background and scale in params from the part of the pattern now in view. For the
// second pattern params must be the joined set, since its own parameters do not carry the shared
// values.
void TMixedLayerModel::MatchToView(const TProgramState& state, TMixedLayerParams& params,
                                   int index) {
    const TChart& chart = state.Chart;
    const TGrid grid = GridOf(chart);
    // Leaves params as they are when nothing can be simulated. The empty grid has to be caught
    // here: the clamps below would get an upper bound of −1.
    if (grid.PointCount < 1 || !CheckParams(params, grid).empty()) return;
    const std::vector<double> observed = Observed(state, index);
    const int first = std::clamp(chart.FirstPoint, 0, grid.PointCount - 1);
    const int last = std::clamp(chart.LastPoint, first, grid.PointCount - 1);
    // The background from the lowest count of the view, the scale to match the rest.
    double lowest = observed[first];
    for (int i = first; i <= last; ++i)
        lowest = std::min(lowest, observed[i]);
    // Set before BestScale, which takes the background as given. With a lowest count of 40 the
    // background is 40 and the scale fits what rises above it; a negative lowest count gives 0.
    params.Background = std::max(lowest, 0.0);
    // Each pattern has its own simulator, so going back and forth between the two does not disturb
    // the layer factors kept for the other.
    params.Scale = BestScale(index == DiffractogramIndex ? sim_ : secondSim_, params, grid,
                             observed, first, last - first + 1);
}

// The result has exactly one value per grid point, as the fit functions require. A pattern shorter
// than the grid is filled up with zeros, and a longer one is cut.
std::vector<double> TMixedLayerModel::Observed(const TProgramState& state, int index) const {
    const TGrid grid = GridOf(state.Chart);
    const TDiffractogram& d = *state.Diffractograms[index];
    std::vector<double> observed(grid.PointCount, 0.0);
    const int n = std::min(grid.PointCount, SlotCount(d));
    std::copy_n(d.Counts.begin(), n, observed.begin());
    return observed;
}

// The one place where typed values are accepted. An early return leaves the parameters and curves
// from before, with the reason in Problem; the edits keep the text as typed.
void TMixedLayerModel::Update(TProgramState& state, TUiHost& host) {
    LetGoOfClosedDiffractograms(state);
    TMixedLayerParams next = Params, nextSecond = SecondParams;
    Problem = ReadEdits(next, nextSecond);
    const TGrid grid = GridOf(state.Chart);
    if (Problem.empty()) Problem = CheckParams(next, grid);
    if (Problem.empty() && SecondOn)
        if (const std::string problem =
                CheckParams(JointDiffractogramParams(next, nextSecond), grid);
            !problem.empty())
            Problem = "Second pattern: " + problem;
    // With no pattern to draw over, Problem can be empty although nothing was simulated or
    // committed, so FitBtnClick tests the pattern as well as Problem.
    if (!Problem.empty() || !DiffractogramValid(state)) return; // the last good curve stays
    std::vector<double> curve, secondCurve;
    sim_.Simulate(next, grid, curve);
    const bool second = SecondOn && SecondValid(state);
    // The second curve uses the shared values of next, not of Params, so both curves belong to the
    // same edits even before they are committed.
    if (second) secondSim_.Simulate(JointDiffractogramParams(next, nextSecond), grid, secondCurve);
    // Parameters that pass CheckParams can still give a curve that is refused, so the results are
    // checked too before anything is replaced.
    Problem = CheckCurve(curve);
    if (Problem.empty() && second)
        if (const std::string problem = CheckCurve(secondCurve); !problem.empty())
            Problem = "Second pattern: " + problem;
    if (!Problem.empty()) return;
    // From here on nothing returns early: parameters and curves change together. Without a second
    // pattern secondCurve is empty, which also takes an earlier second curve off the chart.
    Params = next;
    SecondParams = nextSecond;
    Curve = std::move(curve);
    SecondCurve = std::move(secondCurve);
    ShowSimulatedCurves(state, host, Counts(Curve), DiffractogramIndex, Counts(SecondCurve),
                        SecondDiffractogramIndex);
}

// Starts on the last pattern of the list. Parameters from an earlier use of the window are kept,
// apart from the irradiated length and the scale and background matched to the view.
bool TMixedLayerModel::Open(TProgramState& state, TUiHost& host) {
    if (state.DiffractogramCount < 1) {
        host.MessageBox(NoDiffractogramForSimulation, "Sorry");
        return false;
    }
    DiffractogramIndex = state.DiffractogramCount - 1;
    // Closes that happened before this moment do not concern the pattern just chosen. Without
    // taking the counters over, the Update below would let go of it at once.
    closesSeen_ = state.SimulatedDiffractogramsClosed;
    secondClosesSeen_ = state.SecondSimulatedDiffractogramsClosed;
    const TDiffractogram& d = *state.Diffractograms[DiffractogramIndex];
    // A pattern that has had the LB correction needs no irradiated length; one that has not
    // shows the loss at low angles.
    Params.IrradiatedLength = !d.LBCorrected;
    // Has to come before SetEditsFromParams; otherwise Update would read the old scale and
    // background back from the edits.
    MatchToView(state, Params, DiffractogramIndex);
    // One pattern until the user asks for the second; the one opened before is its first choice.
    SecondOn = false;
    const std::vector<int> candidates = SecondCandidates(state);
    SecondDiffractogramIndex = candidates.empty() ? -1 : candidates.back();
    SecondCurve.clear();
    SetEditsFromParams();
    ResultLines.clear();
    Visible = true;
    Update(state, host);
    return true;
}

void TMixedLayerModel::CloseBtnClick(TProgramState& state, TUiHost& host) {
    // An empty list for the first curve, and by default for the second, takes both off the chart.
    // The model keeps its own curves and parameters.
    ShowSimulatedCurves(state, host, {}, DiffractogramIndex);
    Visible = false;
}

void TMixedLayerModel::EditChange(TProgramState& state, TUiHost& host, TMixedLayerEdit edit,
                                  const std::string& text) {
    // Stored exactly as typed, even when it is half a number; Update then reports the problem and
    // the last accepted curve stays until the text parses.
    edits_[Index(edit)] = text;
    Update(state, host);
}

// A new mineral brings its own d001, replacing a typed or fitted one. The choice goes into the
// parameters at once and stays even if Update finds a problem elsewhere.
void TMixedLayerModel::LayerChange(TProgramState& state, TUiHost& host, bool a, int mineral) {
    TLayerKind& kind = a ? Params.A : Params.B;
    kind.Mineral = std::clamp(mineral, 0, MineralItemCount - 1);
    kind.D001 = MineralItems[kind.Mineral].D001;
    // The edit must follow, since Update takes d001 from the text and would otherwise put back the
    // former mineral's spacing.
    edits_[Index(a ? TMixedLayerEdit::D001A : TMixedLayerEdit::D001B)] = Number(kind.D001, 5);
    if (a) {
        // Layer A is the same in both patterns; its d001 starts at the mineral's in each.
        SecondParams.A.D001 = kind.D001;
        edits_[Index(TMixedLayerEdit::SecondD001A)] = Number(kind.D001, 5);
    }
    Update(state, host);
}

void TMixedLayerModel::SheetChange(TProgramState& state, TUiHost& host, bool a, int sheet) {
    (a ? Params.A : Params.B).OctSheet = sheet == 1 ? 1 : 0;
    Update(state, host);
}

void TMixedLayerModel::ReichweiteChange(TProgramState& state, TUiHost& host, int reichweite) {
    // Kept to 0 … 3. P(BB) is editable only at 1, but its text is kept for the other values and is
    // there again on return.
    Params.Reichweite = std::clamp(reichweite, 0, 3);
    Update(state, host);
}

void TMixedLayerModel::ThicknessModeChange(TProgramState& state, TUiHost& host,
                                           TThicknessMode mode) {
    Params.Thickness.Mode = mode;
    Update(state, host);
}

void TMixedLayerModel::LayerUnitChange(TProgramState& state, TUiHost& host, TLayerUnit unit) {
    Params.Unit = unit;
    Update(state, host);
}

void TMixedLayerModel::FacesChange(TProgramState& state, TUiHost& host, TStackFaces faces) {
    Params.Faces = faces;
    Update(state, host);
}

void TMixedLayerModel::LpChange(TProgramState& state, TUiHost& host, TLpOption lp) {
    Params.Lp = lp;
    Update(state, host);
}

// Returns whether the switch took effect; false, with a message, when there is no other pattern to
// compare with.
bool TMixedLayerModel::SecondDiffractogramChange(TProgramState& state, TUiHost& host, bool on) {
    if (!on) {
        // The index and the second parameters are kept, so switching on again finds the same
        // pattern while it is still valid.
        SecondOn = false;
        Update(state, host);
        return true;
    }
    const std::vector<int> candidates = SecondCandidates(state);
    if (candidates.empty()) {
        host.MessageBox(NoSecondDiffractogram, "Sorry");
        return false;
    }
    if (!SecondValid(state)) SecondDiffractogramIndex = candidates.back();
    // The other state of layer B is proposed once. After that, or once the user or a loaded file
    // has set the second layer B, switching off and on leaves it alone.
    if (!secondKindSet_) {
        SecondParams.A = Params.A;
        SecondParams.B = Params.B;
        SecondParams.B.Mineral = OtherStateOf(Params.B.Mineral);
        SecondParams.B.D001 = MineralItems[SecondParams.B.Mineral].D001;
        edits_[Index(TMixedLayerEdit::SecondD001A)] = Number(SecondParams.A.D001, 5);
        edits_[Index(TMixedLayerEdit::SecondD001B)] = Number(SecondParams.B.D001, 5);
        secondKindSet_ = true;
    }
    // Must be set before the call below: ReadEdits skips the second pattern's edits, and Update
    // its curve, while SecondOn is false.
    SecondOn = true;
    SecondDiffractogramChoose(state, host, SecondDiffractogramIndex);
    return true;
}

void TMixedLayerModel::SecondDiffractogramChoose(TProgramState& state, TUiHost& host, int index) {
    // An index out of range or equal to the first pattern's is ignored and the present choice
    // stays.
    if (index < 0 || index >= state.DiffractogramCount || index == DiffractogramIndex) return;
    SecondDiffractogramIndex = index;
    // Earlier closes of a second pattern are taken as seen, so Update does not drop the one just
    // chosen.
    secondClosesSeen_ = state.SecondSimulatedDiffractogramsClosed;
    SecondParams.IrradiatedLength = !state.Diffractograms[index]->LBCorrected;
    // The scale and background matched to the view of that pattern, with the values of the
    // edits as they stand.
    TMixedLayerParams next = Params, nextSecond = SecondParams;
    // If a text does not parse, matching is skipped and Update below reports the edit; the pattern
    // is chosen all the same.
    if (ReadEdits(next, nextSecond).empty()) {
        // Matching needs a complete set, but only scale and background are copied back from it, so
        // SecondParams does not take over the first pattern's shared values here.
        TMixedLayerParams full = JointDiffractogramParams(next, nextSecond);
        MatchToView(state, full, index);
        SecondParams = nextSecond;
        SecondParams.Scale = full.Scale;
        SecondParams.Background = full.Background;
        edits_[Index(TMixedLayerEdit::SecondScale)] = Number(SecondParams.Scale, 4);
        edits_[Index(TMixedLayerEdit::SecondBackground)] = Number(SecondParams.Background, 5);
    }
    ResultLines.clear();
    Update(state, host);
}

void TMixedLayerModel::SecondLayerChange(TProgramState& state, TUiHost& host, int mineral) {
    TLayerKind& kind = SecondParams.B;
    kind.Mineral = std::clamp(mineral, 0, MineralItemCount - 1);
    kind.D001 = MineralItems[kind.Mineral].D001;
    edits_[Index(TMixedLayerEdit::SecondD001B)] = Number(kind.D001, 5);
    // Marks layer B as set, so SecondDiffractogramChange will not replace it with its proposal.
    secondKindSet_ = true;
    Update(state, host);
}

void TMixedLayerModel::SecondSheetChange(TProgramState& state, TUiHost& host, int sheet) {
    SecondParams.B.OctSheet = sheet == 1 ? 1 : 0;
    secondKindSet_ = true;
    Update(state, host);
}

// Concerns the first pattern only. The second has its own flag, set from its LB correction when it
// is chosen.
void TMixedLayerModel::IrradiatedLengthChange(TProgramState& state, TUiHost& host, bool on) {
    Params.IrradiatedLength = on;
    Update(state, host);
}

void TMixedLayerModel::FitBtnClick(TProgramState& state, TUiHost& host) {
    LetGoOfClosedDiffractograms(state);
    if (!DiffractogramValid(state)) {
        NoDiffractogramMessage(state, host);
        return;
    }
    // Brings the typed values into Params, which is where the fit starts; a remaining problem
    // stops the fit before it begins.
    Update(state, host);
    if (!Problem.empty()) {
        host.MessageBox(Problem, "Sorry");
        return;
    }
    const TChart& chart = state.Chart;
    const TGrid grid = GridOf(chart);
    TFitOptions options;
    options.First = std::clamp(chart.FirstPoint, 0, grid.PointCount - 1);
    // Both ends of the view belong to the range, hence the + 1: points 100 to 299 make 200.
    // Clamping the last point to at least First keeps the count from falling below 1.
    options.Count =
        std::clamp(chart.LastPoint, options.First, grid.PointCount - 1) - options.First + 1;
    options.RefineD001 = RefineD001;
    if (SecondOn && SecondValid(state)) {
        JointFit(state, host, grid, options.First, options.Count);
        return;
    }
    const TFitResult fit =
        FitMixedLayer(sim_, Params, grid, Observed(state, DiffractogramIndex), options);
    if (!fit.Refusal.empty()) {
        host.MessageBox(fit.Refusal, "Sorry");
        return;
    }
    // Fitted values go to the edits before Update runs, which then draws the curve from their
    // rounded text. A refused fit returned above and left the parameters alone.
    Params = fit.Params;
    SetEditsFromParams();
    ResultLines.clear();
    for (const TRefinedValue& v : fit.Refined)
        ResultLines.push_back(std::string(FitParameterName(v.Parameter)) + ": " + WithError(v));
    // Rwp is a ratio: 0.0834 is shown as 8.34 %.
    ResultLines.push_back("R_wp: " + FormatFixed(100.0 * fit.Rwp, 4, 2) + " %");
    // The last angle belongs to point First + Count − 1. With a start of 2°, a step of 0.02°,
    // First 100 and Count 200 the line ends "4.00 to 7.98°2θ".
    ResultLines.push_back(
        std::string(fit.Converged ? "Converged" : "Stopped") + " after " +
        std::to_string(fit.Iterations) + " iterations, " +
        FormatFixed(grid.Start2Theta + options.First * grid.Step, 4, 2) + " to " +
        FormatFixed(grid.Start2Theta + (options.First + options.Count - 1) * grid.Step, 4, 2) +
        "°2θ");
    Update(state, host);
}

// The caller has checked both patterns and committed the edits. Scale and background, and d001 if
// asked for, are refined for each pattern; the rest of what is refined is shared.
void TMixedLayerModel::JointFit(TProgramState& state, TUiHost& host, const TGrid& grid, int first,
                                int count) {
    TJointFitOptions options;
    options.First = first;
    options.Count = count;
    options.RefineD001 = RefineD001;
    // Named variables because the fit gets pointers to them; they must live until it returns.
    const std::vector<double> observed = Observed(state, DiffractogramIndex);
    const std::vector<double> secondObserved = Observed(state, SecondDiffractogramIndex);
    // The order matters: the shared values start from the first entry, and Params, Own and Rwp of
    // the result come back in the same order.
    const TJointFitResult fit = FitMixedLayerJoint(
        {{&sim_, Params, &observed}, {&secondSim_, SecondFullParams(), &secondObserved}}, grid,
        options);
    if (!fit.Refusal.empty()) {
        host.MessageBox(fit.Refusal, "Sorry");
        return;
    }
    Params = fit.Params[0];
    SecondParams = fit.Params[1];
    SetEditsFromParams();
    ResultLines.clear();
    const auto value = [](const TRefinedValue& v) {
        return std::string(FitParameterName(v.Parameter)) + ": " + WithError(v);
    };
    for (const TRefinedValue& v : fit.Shared)
        ResultLines.push_back(value(v));
    // Each pattern's own values two to a line under its name and R_wp.
    const int indices[] = {DiffractogramIndex, SecondDiffractogramIndex};
    for (size_t i = 0; i < 2; ++i) {
        ResultLines.push_back("Pattern " + std::to_string(indices[i] + 1) + " (" +
                              state.Diffractograms[indices[i]]->SampleName +
                              "), R_wp: " + FormatFixed(100.0 * fit.Rwp[i], 4, 2) + " %");
        // Steps through the values in pairs, and an odd last one stands alone: two values give one
        // line, four give two.
        for (size_t k = 0; k < fit.Own[i].size(); k += 2)
            ResultLines.push_back(
                "    " + value(fit.Own[i][k]) +
                (k + 1 < fit.Own[i].size() ? ",  " + value(fit.Own[i][k + 1]) : ""));
    }
    ResultLines.push_back("R_wp of both: " + FormatFixed(100.0 * fit.RwpTotal, 4, 2) + " %");
    ResultLines.push_back(std::string(fit.Converged ? "Converged" : "Stopped") + " after " +
                          std::to_string(fit.Iterations) + " iterations, " +
                          FormatFixed(grid.Start2Theta + first * grid.Step, 4, 2) + " to " +
                          FormatFixed(grid.Start2Theta + (first + count - 1) * grid.Step, 4, 2) +
                          "°2θ");
    Update(state, host);
}

// Makes an ordinary pattern of a calculated curve and hands over its ownership. The result says
// whether it could be added; like is the index of the pattern it is to be drawn like.
bool TMixedLayerModel::Keep(TProgramState& state, TUiHost& host, const std::vector<double>& curve,
                            const TMixedLayerParams& params, int like) {
    auto pattern = std::make_unique<TDiffractogram>();
    // Only ever enlarges: a shorter curve leaves the points after it as the new pattern has them.
    // The smoothed counts grow along, to the same length.
    if (curve.size() > pattern->Counts.size()) {
        pattern->Counts.resize(curve.size());
        pattern->SmoothedCounts.resize(curve.size());
    }
    int32_t top = 0;
    for (size_t i = 0; i < curve.size(); ++i) {
        pattern->Counts[i] =
            Round(std::clamp(curve[i], 0.0, double(std::numeric_limits<int32_t>::max())));
        top = std::max(top, pattern->Counts[i]);
    }
    pattern->MaxCount = top;
    // The name gives the share of layer B, the complement of the stored fraction: 0.7 of A becomes
    // "Sim. 30% …". Three digits are needed for 100, which two would turn into "1e+02".
    std::string name = "Sim. " + Number(std::round(100.0 * (1.0 - params.FractionA)), 3) + "% " +
                       MineralItems[params.B.Mineral].Caption + " in " +
                       MineralItems[params.A.Mineral].Caption + " R" +
                       std::to_string(params.Reichweite);
    if (name.size() > size_t(MaxSampleName)) name.resize(MaxSampleName);
    pattern->SampleName = name;
    pattern->PenColor = clRed;
    return AddComputedDiffractogram(state, host, std::move(pattern), like);
}

void TMixedLayerModel::KeepBtnClick(TProgramState& state, TUiHost& host) {
    LetGoOfClosedDiffractograms(state);
    // Curve is empty until an Update has succeeded, so this also covers a valid pattern for which
    // nothing has been calculated yet.
    if (!DiffractogramValid(state) || Curve.empty()) {
        NoDiffractogramMessage(state, host);
        return;
    }
    // Both curves of a joint fit, each drawn where its pattern is.
    const bool second = SecondOn && SecondValid(state) && !SecondCurve.empty();
    // Without room for the first there is none for the second: one refusal is enough.
    if (Keep(state, host, Curve, Params, DiffractogramIndex) && second)
        Keep(state, host, SecondCurve, SecondFullParams(), SecondDiffractogramIndex);
}

void TMixedLayerModel::SaveBtnClick(TProgramState& state, TUiHost& host) {
    // A copy, so that cancelling the dialog or a failed write leaves the remembered name as it
    // was.
    std::string name = fileName_;
    if (!host.ChooseFileToSave(ParamsFileFilter, "txt", name)) return;
    const std::string text = ParamsText(state);
    std::string reason;
    TSaveProblem problem = TSaveProblem::None;
    bool saved = SaveWholeFile(name, text, reason, TAtomicFile::Mode::Safe, &problem);
    // Only a folder that refuses new files leads to the question about writing in place; any other
    // failure, such as a full disk, goes straight to the message with the old file not given up.
    if (!saved && problem == TSaveProblem::FolderNotWritable) {
        if (!host.Confirm(NoSafeParamsSaveQuestion(name), "Save")) return;
        // Fills reason again, so the message below tells why this second attempt failed.
        saved = SaveWholeFile(name, text, reason, TAtomicFile::Mode::InPlace);
    }
    if (!saved) {
        host.MessageBox("Cannot write " + name + ": " + reason, "Sorry!");
        return;
    }
    fileName_ = name;
}

void TMixedLayerModel::LoadBtnClick(TProgramState& state, TUiHost& host) {
    std::string name = fileName_;
    if (!host.ChooseFileToOpen(ParamsFileFilter, "", name)) return;
    std::string error;
    const std::optional<std::string> text = ReadParamsFile(name, error);
    if (!text) {
        host.MessageBox(error, error.starts_with("Cannot read") ? "Sorry!" : "Sorry");
        return;
    }
    // The name is remembered only when the contents were accepted, so a rejected file does not
    // become the suggested name for the next save.
    if (LoadParamsText(state, host, *text)) fileName_ = name;
}

std::string NoSafeParamsSaveQuestion(const std::string& fileName) {
    return "The folder of \"" + fileName +
           "\" does not allow new files, so the parameters cannot be saved safely: a safe save "
           "writes a new file beside the old one and replaces the old one only when the new one "
           "is complete.\n\nWrite over the old file in place? If this save fails (a full disk), "
           "the old file is lost.";
}

std::string TMixedLayerModel::ParamsText(const TProgramState& state) const {
    // The complete set is written for the second pattern, shared values included. Values come from
    // the accepted parameters, so a text that Update refused is not in the file.
    const TMixedLayerParams second = SecondFullParams();
    return FormatMixedLayerParams(Params, GridOf(state.Chart), SecondOn ? &second : nullptr);
}

// The whole file is checked before anything is changed, so a bad second pattern leaves the first
// one's parameters untouched too.
bool TMixedLayerModel::LoadParamsText(TProgramState& state, TUiHost& host,
                                      const std::string& text) {
    TParsedMixedLayerParams parsed = ParseMixedLayerParams(text);
    // The grid is the open pattern's; the file's only tells where the curve was made.
    const TGrid grid = GridOf(state.Chart);
    if (parsed.Error.empty()) parsed.Error = CheckParams(parsed.Params, grid);
    if (parsed.Error.empty() && parsed.Second)
        if (const std::string problem = CheckParams(*parsed.Second, grid); !problem.empty())
            parsed.Error = "second pattern: " + problem;
    if (!parsed.Error.empty()) {
        host.MessageBox(parsed.Error, "Sorry");
        return false;
    }
    Params = parsed.Params;
    // A file of two patterns turns the second on (over another open pattern, when there is
    // one); a file of one pattern turns it off.
    SecondOn = false;
    if (parsed.Second) {
        SecondParams = *parsed.Second;
        // The file's layer B counts as chosen; without this the next switch-on would replace it
        // with the proposed other state.
        secondKindSet_ = true;
        const std::vector<int> candidates = SecondCandidates(state);
        // With no other pattern open the second parameters are kept but SecondOn stays false; they
        // are used when the second pattern is switched on later.
        if (!candidates.empty()) {
            if (!SecondValid(state)) SecondDiffractogramIndex = candidates.back();
            SecondOn = true;
        }
    }
    // Without this Update would read the texts from before the load over the loaded values.
    SetEditsFromParams();
    ResultLines.clear();
    Update(state, host);
    // True means the text was accepted. Update may still have set Problem, for instance when the
    // curve itself is refused.
    return true;
}

} // namespace dorvane
