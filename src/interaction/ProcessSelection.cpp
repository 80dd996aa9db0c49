#include "interaction/ProcessSelection.h"

#include "core/Numbers.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "interaction/PeakMeasure.h"
#include "state/AfterChange.h"
#include "state/CutOff.h"

#include <algorithm>
#include <vector>

namespace dorvane {

namespace {

// Where the selection lies on the current diffractogram.
struct TSelectionPoints {
    int32_t F = 0;
    int32_t L = 0;
    int32_t M = 0;
    TRangeMeasure Measure;
};

void Disarm(TProgramState& state, TUiHost& host) {
    host.SetStatusText(HintPanel, "");
    state.Interaction.SelectionArmed = false;
    UpdateMenus(state, host);
}

void EnableCommand(TProgramState& state, TUiHost& host, const TCommand& name, bool on) {
    state.Menus.Enabled[name] = on;
    host.SetCommandEnabled(name, on);
}

void OutOfMemory(TProgramState& state, TUiHost& host) {
    host.MessageBox("Out of memory", "Sorry");
    Stopmethod1Click(state, host);
}

// A mark of the ordering or Méring collection; false when the handler must stop.
std::unique_ptr<TDescription> NewMark(TProgramState& state, uint8_t kind) {
    if (state.DescriptionCount >= MaxDescriptions) throw ETooManyDescriptions();
    return NewDescription(state, kind);
}

void AddOrderingMark(TProgramState& state, TUiHost& host, const TSelectionPoints& p) {
    const TChart& w = state.Chart;
    auto mark = NewMark(state, okOrderingMark);
    if (!mark) return OutOfMemory(state, host);
    mark->AnchorX = w.Start2Theta + p.M * w.Step;
    mark->RangeFirst = p.F;
    mark->RangeLast = p.L;
    mark->DiffractogramNo = state.DiffractogramCount;
    mark->Area = state.Interaction.PeakSelection.PeakArea;
    mark->Lines.clear();
    EnableCommand(state, host, Command("Ordering"), true);
    TInteractionState& s = state.Interaction;
    if (s.OrderingCount >= MaxOrderingEntries) {
        host.MessageBox(OrderingListFull, "Sorry");
        return;
    }
    s.OrderingList[s.OrderingCount++] = {mark->AnchorX, mark->Area};
    AppendDescription(state, std::move(mark));
    host.FullRepaint();
}

void AddMeringMark(TProgramState& state, TUiHost& host, const TSelectionPoints& p,
                   const int32_t* I) {
    const TChart& w = state.Chart;
    auto mark = NewMark(state, okMeringMark);
    if (!mark) return OutOfMemory(state, host);
    mark->AnchorX = mark->TextX = w.Start2Theta + p.M * w.Step;
    mark->DiffractogramNo = state.DiffractogramCount;
    // In 64 bits: counts near the int32 limits must not overflow.
    mark->AnchorY = SaturateToInt32(int64_t{w.FullMax / 100} + I[p.M]);
    mark->TextY =
        std::min(SaturateToInt32(int64_t{w.FullMax / 30} + mark->AnchorY), Round(w.FullMax * 0.95));
    mark->Alignment = AlignCentred;
    mark->Lines = {"Marked"};
    EnableCommand(state, host, Command("Mering1"), true);
    TInteractionState& s = state.Interaction;
    if (s.MeringCount >= MaxMeringEntries) {
        host.MessageBox(MeringListFull, "Sorry");
        return;
    }
    s.MeringList[s.MeringCount++] = 1.0 / w.AngleToD(mark->AnchorX);
    AppendDescription(state, std::move(mark));
    host.FullRepaint();
}

// The areas of the peaks measured earlier on this pattern that lie inside F..L: the same band
// measured again is the same peak, not one inside it, and is left out; a band measured several
// times counts once; a peak inside another one that is counted is already in that one's area.
int32_t AreaOfEarlierPeaks(const TProgramState& state, int32_t F, int32_t L) {
    struct TBand {
        int32_t First, Last, Area;
    };
    std::vector<TBand> inside;
    for (int i = 0; i < state.DescriptionCount; ++i) {
        const TDescription& d = *state.Descriptions[i];
        if (d.DiffractogramNo != state.DiffractogramCount) continue;
        if (d.RangeFirst < F || d.RangeLast > L) continue;
        if (d.RangeFirst == F && d.RangeLast == L) continue;
        const bool seen = std::any_of(inside.begin(), inside.end(), [&](const TBand& b) {
            return b.First == d.RangeFirst && b.Last == d.RangeLast;
        });
        if (!seen) inside.push_back({d.RangeFirst, d.RangeLast, d.Area});
    }
    int64_t sum = 0;
    for (const TBand& b : inside) {
        const bool withinAnother = std::any_of(inside.begin(), inside.end(), [&](const TBand& o) {
            return &o != &b && o.First <= b.First && b.Last <= o.Last;
        });
        if (!withinAnother) sum += b.Area;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void AddPeakDescription(TProgramState& state, TUiHost& host, const TSelectionPoints& p,
                        const int32_t* I) {
    TInteractionState& s = state.Interaction;
    const TChart& w = state.Chart;
    const TPeakSelection& sel = s.PeakSelection;
    // The menus keep Peak param from a full list, but not the MCT commands.
    if (state.DescriptionCount >= MaxDescriptions) {
        host.MessageBox(TooManyDescriptions, "Sorry");
        Stopmethod1Click(state, host);
        return;
    }
    s.PeakParamMode = false;
    host.SetStatusText(HintPanel, "");

    auto peak = NewDescription(state, okPeak);
    if (!peak) return OutOfMemory(state, host);
    peak->Hidden = true;
    peak->AnchorX = w.Start2Theta + p.M * w.Step;
    peak->RangeFirst = p.F;
    peak->RangeLast = p.L;
    peak->DiffractogramNo = state.DiffractogramCount;
    peak->Area = sel.PeakArea;
    peak->Wavelength = w.Wavelength;
    const double d = w.AngleToD(peak->AnchorX);

    TPeakText text;
    text.D = d;
    text.Height = sel.PeakHeight;
    text.Area = sel.PeakArea;
    text.AreaOfEarlierPeaks = AreaOfEarlierPeaks(state, p.F, p.L);
    text.IntegralWidth = sel.IntegralWidth;
    const int32_t slots = SlotCount(*state.Diffractograms[state.DiffractogramCount - 1]);
    text.Fwhm = MeasureFwhm(I, p.M, sel.PeakHeight, p.Measure.Base, w.FirstPoint,
                            std::min(w.LastPoint, slots - 1), w.Step);
    peak->Lines = PeakDescriptionLines(s.Options, text);

    // Without a net height there is no integral width, and so no thickness to show.
    const bool widthKnown = sel.IntegralWidth > 0.0;
    if (s.SmectiteMctMode) {
        s.SmectiteMctMode = false;
        if (!SmectiteMctAccepts(d)) {
            host.MessageBox(SmectiteMctRefusal, "Sorry!");
            // Still armed, so the user may select again; the hint says what to select.
            s.SmectiteMctMode = s.PeakParamMode = true;
            host.SetStatusText(HintPanel, hint::SmectiteMct);
            return;
        }
        if (widthKnown)
            peak->Lines.push_back("T: " + FormatFixed(SmectiteThickness(sel.IntegralWidth), 4, 2));
    }
    if (s.IlliteMctMode) {
        if (!IlliteMctAccepts(d)) {
            host.MessageBox(IlliteMctRefusal, "Sorry!");
            s.PeakParamMode = true;
            host.SetStatusText(HintPanel, hint::IlliteMct);
            return;
        }
        // Without a thickness the Illite window must not go on with the previous one.
        std::string t;
        if (widthKnown) {
            t = FormatFixed(IlliteThickness(sel.IntegralWidth, peak->AnchorX, w.Wavelength, d), 4,
                            2);
            peak->Lines.push_back("T: " + t);
        }
        s.IlliteThickness = t;
    }
    AppendDescription(state, std::move(peak));
    host.SetStatusText(HintPanel, SettleMeasuredHint);
    s.MeasuredAwaitingClick = true;
}

void Dispatch(TProgramState& state, TUiHost& host, const TSelectionPoints& p, const int32_t* I) {
    TInteractionState& s = state.Interaction;
    const TChart& w = state.Chart;
    const int32_t area = s.PeakSelection.PeakArea;

    if (s.SeriesMode) {
        s.SeriesMode = false;
        Disarm(state, host);
        state.Chart.DLines.AddDLine(w.AngleToD(w.Start2Theta + p.M * w.Step) * s.ReflectionOrder);
        if (state.Chart.DLines.Count >= MaxDLineCount)
            EnableCommand(state, host, Command("Series"), false);
        host.SetStatusText(HintPanel, hint::MoveOrRemove);
        host.FullRepaint();
    }
    try {
        if (s.OrderingMode) AddOrderingMark(state, host, p);
        if (s.MeringMode) AddMeringMark(state, host, p, I);
    } catch (const ETooManyDescriptions&) {
        host.MessageBox(TooManyDescriptions, "Sorry");
        Stopmethod1Click(state, host);
        return;
    }
    if (s.BwaMode && area > 0) {
        s.BwaMode = false;
        Disarm(state, host);
        s.LpG2Opening = TLpG2Opening::Bwa;
        host.ShowWindow(LpG2WindowName);
    }
    if (s.CutOffMode) {
        s.CutOffMode = false;
        Disarm(state, host);
        if (p.F != p.L) CutOffCurrent(state, p.F, p.L, p.Measure.Slope);
        UpdateMenus(state, host); // Undo can take the cut back
        host.FullRepaint();
    }
    if (s.PeakParamMode && area > 0) AddPeakDescription(state, host, p, I);
}

} // namespace

void ProcessSelection(TProgramState& state, TUiHost& host, int x1, int x2, int y) {
    TInteractionState& s = state.Interaction;
    s.SelectionBandActive = false;
    host.FullRepaint();
    if (state.DiffractogramCount == 0) return;

    const TChart& w = state.Chart;
    ProcessSelectedAngles(state, host, w.XToAngle(x1), w.XToAngle(x2), w.YToIntensity(y));
}

void ProcessSelectedAngles(TProgramState& state, TUiHost& host, double from2Theta, double to2Theta,
                           int32_t level) {
    TInteractionState& s = state.Interaction;
    if (state.DiffractogramCount == 0) return;
    const TChart& w = state.Chart;
    TPeakSelection& sel = s.PeakSelection;
    sel.SelectionFrom2Theta = from2Theta;
    sel.SelectionTo2Theta = to2Theta;
    sel.SelectionLevel = level;
    const TDiffractogram& current = *state.Diffractograms[state.DiffractogramCount - 1];
    const int32_t* I = current.SmoothedCounts.data();
    auto pointOf = [&](double angle) {
        return std::clamp(Round((angle - w.Start2Theta) / w.Step), 0, SlotCount(current) - 1);
    };

    TSelectionPoints p;
    if (sel.SelectionFrom2Theta != sel.SelectionTo2Theta) {
        p.F = pointOf(sel.SelectionFrom2Theta);
        p.L = pointOf(sel.SelectionTo2Theta);
        if (p.L < p.F) std::swap(p.F, p.L);
        p.Measure = MeasureRange(I, p.F, p.L, w.Step, sel);
        p.M = sel.PeakMaxIndex;
    } else {
        sel.PeakArea = 0;
        p.M = p.F = p.L = pointOf(sel.SelectionFrom2Theta);
        sel.PeakMaxIndex = p.M;
    }
    sel.SelectionFirst = p.F;
    sel.SelectionLast = p.L;
    Dispatch(state, host, p, I);
}

} // namespace dorvane
