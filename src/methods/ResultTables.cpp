/*
 * Turns the state of each method page into tables of text cells, then joins those tables into CSV
 * or tab-separated text. The table builders pass their computed figures through ResultNumber, so a
 * missing or non-finite figure ends as an empty cell and the columns stay aligned. The curve, the
 * Illite layer figures and the Méring crossings are calculated afresh here from the model or list,
 * while the BWA figures are read from a finished analysis. Both writers share Joined and differ
 * only in the separator and in how a cell is made fit for the format.
 */
#include "methods/ResultTables.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "methods/MeringLines.h"
#include "methods/ReichweiteTab.h"
#include "output/DataExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dorvane {

namespace {

// The whole cell must be consumed: "-3.5" passes, while "12 nm" stops early and "+5" fails, as
// from_chars takes no leading plus. A number too large for a double also counts as text.
bool IsNumberCell(const std::string& cell) {
    double value = 0.0;
    const char* end = cell.data() + cell.size();
    const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
    return !cell.empty() && ec == std::errc() && ptr == end;
}

// Each character is replaced one for one, so a CR LF pair becomes two blanks.
std::string TsvCell(std::string cell) {
    for (char& c : cell)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return cell;
}

// Every line ends with a line feed, so the one added before each later table is what makes the
// empty line. The cell function must return text that is already fit for the separator, since
// nothing is escaped here.
template <class Cell>
std::string Joined(std::span<const TResultTable> tables, char separator, Cell cell) {
    std::string out;
    for (size_t t = 0; t < tables.size(); ++t) {
        if (t > 0) out += '\n';
        const auto line = [&](const std::vector<std::string>& cells) {
            for (size_t i = 0; i < cells.size(); ++i) {
                if (i > 0) out += separator;
                out += cell(cells[i]);
            }
            out += '\n';
        };
        line(tables[t].Header);
        for (const auto& row : tables[t].Rows)
            line(row);
    }
    return out;
}

const char* LpName(TLpOption lp) {
    switch (lp) {
    case TLpOption::Lp1:
        return "Lp1";
    case TLpOption::Lp2:
        return "Lp2";
    case TLpOption::Lp3:
        return "Lp3";
    default:
        return "";
    }
}

// Indexed by the ordering number, as MeringLines is, so the entries must stay in the order R0 to
// R3.
constexpr const char* MeringUnits[MeringOrderingCount] = {"S", "IS", "IIS", "IISI"};

} // namespace

// Numbers and empty cells bypass CsvField, so a negative value such as -0.5 is written unchanged
// and still reads as a number.
std::string TablesAsCsv(std::span<const TResultTable> tables) {
    return Joined(tables, ',', [](const std::string& c) {
        return IsNumberCell(c) || c.empty() ? c : CsvField(c);
    });
}

std::string TablesAsTsv(std::span<const TResultTable> tables) {
    return Joined(tables, '\t', [](const std::string& c) { return TsvCell(c); });
}

// NaN and infinity are treated like an absent value, which lets callers pass a failed calculation
// straight in.
std::string ResultNumber(std::optional<double> value) {
    return value && std::isfinite(*value) ? ShortestRoundTrip(*value) : std::string();
}

TResultTable LpFactorTable(const TChart& chart, TLpOption option) {
    TResultTable t{{"2theta", "lp"}, {}};
    for (int i = 0; i < chart.PointCount; ++i) {
        const double twoTheta = PointTwoTheta(chart, i);
        t.Rows.push_back({ResultNumber(twoTheta), ResultNumber(LpFactor(twoTheta, option))});
    }
    return t;
}

// The clamp keeps the caption lookup inside MineralItems even when the selection is -1 or past the
// end.
std::string StructureName(const TG2Tab& g2) {
    const int item = std::clamp(g2.Minerals, 0, MineralItemCount - 1);
    std::string name = MineralItems[item].Caption;
    // The minerals of both sheets name the one in use.
    if (g2.OctSheetEnabled) name += g2.OctSheet == 1 ? " (tri)" : " (di)";
    return name;
}

TResultTable StructureFactorTable(const TChart& chart, const TG2Tab& g2) {
    TResultTable t{{"2theta", "g2"}, {}};
    for (int i = 0; i < chart.PointCount; ++i) {
        const double twoTheta = PointTwoTheta(chart, i);
        // The grid holds 2θ but the structure factor is asked for at θ, hence the halving.
        t.Rows.push_back({ResultNumber(twoTheta), ResultNumber(StructureFactorSquared(
                                                      g2, twoTheta / 2.0, chart.Wavelength))});
    }
    return t;
}

// BwaResultRow fills its cells by position, so a column added, removed or moved here needs the
// same change there.
const std::vector<std::string> BwaResultColumns{"d",
                                                "layer",
                                                "lp",
                                                "limit",
                                                "background",
                                                "lpg2_addend",
                                                "mean_nm",
                                                "best_mean_nm",
                                                "l_distribution_nm",
                                                "l_integral_width_nm",
                                                "alpha",
                                                "beta2",
                                                "warning"};

std::vector<std::string> BwaResultRow(const TBwaTab& tab, const TG2Tab& g2, TLpOption lp) {
    // Before an analysis is done the row still has one empty cell per column, which keeps it
    // aligned with the header.
    if (!tab.BwaDone) return std::vector<std::string>(BwaResultColumns.size());
    return {ResultNumber(tab.PeakSpacing),
            StructureName(g2),
            LpName(lp),
            std::to_string(tab.Limit),
            std::to_string(tab.BwaBackground),
            ResultNumber(tab.LpG2Addend),
            ResultNumber(tab.MeanThickness),
            ResultNumber(tab.ShownBestMean),
            ResultNumber(tab.WeightedMeanThickness),
            ResultNumber(tab.ShownIntegralBreadth),
            ResultNumber(tab.Alpha),
            ResultNumber(tab.Beta2),
            tab.LimitWarning};
}

std::vector<TResultTable> BwaTables(const TBwaTab& tab, const TG2Tab& g2, TLpOption lp) {
    std::vector<TResultTable> tables{{BwaResultColumns, {BwaResultRow(tab, g2, lp)}}};
    TResultTable distribution{{"layers", "thickness_nm", "frequency", "log_normal"}, {}};
    // Slot 0 would be a crystal of no layers and is left out. The factor 0.1 turns Å into nm: 5
    // layers of 10 Å give 5 nm. Without a finished analysis the table has its header only.
    if (tab.BwaDone)
        for (int t = 1; t < BwaDistributionSlots; ++t)
            distribution.Rows.push_back({std::to_string(t), ResultNumber(t * tab.PeakSpacing * 0.1),
                                         ResultNumber(tab.ThicknessDistribution[t]),
                                         ResultNumber(tab.LogNormalCurve[t])});
    tables.push_back(std::move(distribution));
    return tables;
}

// Works on a buffer of its own, so exporting leaves the painted curve alone. The step repeats the
// formula of FillReichweiteCurve and must stay equal to it, or the distances would no longer
// belong to their intensities.
TResultTable ReichweiteTable(std::span<const TOrderingEntry> list, int pointCount, TLpOption lp,
                             double wavelength) {
    TResultTable t{{"distance_A", "intensity"}, {}};
    if (list.empty()) return t;
    TCurveBuffer curve;
    FillReichweiteCurve(curve, list, pointCount, lp, wavelength);
    const int n = std::min(pointCount, static_cast<int>(curve.CurveBuffer.size()));
    const double step = n > 1 ? ReichweiteRange / (n - 1) : 0.0;
    for (int b = 0; b < n; ++b)
        t.Rows.push_back({ResultNumber(b * step), ResultNumber(curve.CurveBuffer[b])});
    return t;
}

// Each piece of a line is a straight run from (x0, y0) to (x1, y1), with x as 1/d and y as
// percent. A piece from 0.10 at 0 % to 0.12 at 50 % reads 12.5 at 0.105. An ordering outside the
// table gives an empty result.
std::vector<double> MeringLineCrossings(int ordering, double reciprocal) {
    std::vector<double> found;
    if (ordering < 0 || ordering >= MeringOrderingCount) return found;
    for (const TMeringSegment& s : MeringLines[ordering]) {
        // A piece starting at x0 = 0 marks the end of the ordering's list; real pieces must
        // therefore start elsewhere.
        if (s.x0 == 0.0f) break;
        // The table holds its ends in single precision: a reflection at one counts there.
        constexpr double Slack = 1e-6;
        // A piece may run in either direction, so its ends are sorted before the test.
        const double lo = std::min(s.x0, s.x1), hi = std::max(s.x0, s.x1);
        if (reciprocal < lo - Slack || reciprocal > hi + Slack) continue;
        // A upright piece (the pure smectite's 001 up to 50 %) reads as both its ends.
        std::vector<double> readings;
        // Upright pieces are split off because interpolating them would divide by zero. On the
        // others the clamp removes the small overshoot that Slack allows beyond an end.
        if (s.x1 == s.x0)
            readings = {static_cast<double>(s.y0), static_cast<double>(s.y1)};
        else
            readings = {
                std::clamp(s.y0 + (reciprocal - s.x0) / (s.x1 - s.x0) * (s.y1 - s.y0), 0.0, 100.0)};
        // A reading shared by two pieces where they meet counts once.
        for (const double percent : readings)
            if (std::none_of(found.begin(), found.end(),
                             [&](double p) { return std::abs(p - percent) < 1e-9; }))
                found.push_back(percent);
    }
    // Pieces are visited in table order, which need not be the order of the percentages.
    std::sort(found.begin(), found.end());
    return found;
}

const std::vector<std::string> MeringColumns{"d", "reciprocal_d", "line_smectite_percent"};

// The scroll bar's value is the share of the ordering's unit, and illite is the rest: 30 gives 70
// % illite. The smectite share comes separately from SmectitePercent.
std::vector<TResultTable> MeringTables(const TMeringModel& model, std::span<const double> list) {
    const int ordering = std::clamp(model.R_RadioGroup, 0, MeringOrderingCount - 1);
    TResultTable composition{
        {"ordering", "illite_percent", "unit", "unit_percent", "smectite_percent"},
        {{"R" + std::to_string(ordering), std::to_string(100 - model.proc_S_Bar),
          MeringUnits[ordering], std::to_string(model.proc_S_Bar),
          std::to_string(model.SmectitePercent())}}};
    TResultTable reflections{MeringColumns, {}};
    for (const double reciprocal : list) {
        // Several crossings share one cell, separated by blanks, so such a cell is text and not a
        // number to the CSV writer.
        std::string crossings;
        for (const double p : MeringLineCrossings(ordering, reciprocal))
            crossings += (crossings.empty() ? "" : " ") + ResultNumber(p);
        // A reciprocal of zero or below has no spacing; NAN makes ResultNumber leave the d cell
        // empty.
        reflections.Rows.push_back({ResultNumber(reciprocal > 0.0 ? 1.0 / reciprocal : NAN),
                                    ResultNumber(reciprocal), crossings});
    }
    return {composition, reflections};
}

const std::vector<std::string> IlliteColumns{"t_nm", "expandability_percent", "treatment", "tn",
                                             "n"};

// The inputs are parsed from the window's texts, and Tn and N are computed again instead of being
// read from their labels, which keeps full precision. Only the whole part of the expandability
// enters the calculation, while its cell repeats the text as typed.
TResultTable IlliteTable(const TIlliteModel& model) {
    const std::optional<double> T = ParseRealField(model.TLabel);
    const std::optional<double> S = ParseRealField(model.perc_S_Edit.Text);
    std::optional<double> tn, n;
    if (T && S)
        if (const auto layers = IlliteLayers(*T, static_cast<int>(*S), model.GlyBtn)) {
            tn = layers->Tn;
            n = layers->N;
        }
    // The figures only while the window shows them.
    if (model.Tn_Label.empty()) tn = n = std::nullopt;
    return {IlliteColumns,
            {{ResultNumber(T), S ? model.perc_S_Edit.Text : "",
              model.GlyBtn ? "ethylene-glycol saturated" : "K-exchanged, heated", ResultNumber(tn),
              ResultNumber(n)}}};
}

} // namespace dorvane
