#include "app/SubsystemWiring.h"

#include "minerals/ReferenceMarksDrawing.h"
#include "processing/CutOff.h"

namespace dorvane {

namespace {

bool IsSeries(const TProgramState& s, int32_t i) {
    return i >= 1 && i <= s.Wykres.DLines.Count;
}

bool IsPhase(const TProgramState& s, int32_t p) {
    return p >= 1 && p <= s.Wykres.Phases.Count;
}

} // namespace

void ConnectReferenceMarks(TInteractionConsumers& c) {
    c.DLineCount = [](const TProgramState& s) { return s.Wykres.DLines.Count; };
    c.AddDLine = [](TProgramState& s, double d) { s.Wykres.DLines.AddDLine(d); };
    c.RemoveDLine = [](TProgramState& s, int32_t i) { s.Wykres.DLines.RemoveDLine(i); };
    c.DLineBaseD = [](const TProgramState& s, int32_t i) {
        return IsSeries(s, i) ? s.Wykres.DLines.BaseD[i] : 0.0;
    };
    c.SetDLineBaseD = [](TProgramState& s, int32_t i, double d) {
        if (IsSeries(s, i)) s.Wykres.DLines.BaseD[i] = d;
    };
    c.SetDLineDragged = [](TProgramState& s, int32_t i, bool dragged) {
        if (IsSeries(s, i)) s.Wykres.DLines.Dragged[i] = dragged;
    };
    c.DLineColour = [](TProgramState& s, int32_t i) -> TColor* {
        return IsSeries(s, i) ? &s.Wykres.DLines.Colour[i] : nullptr;
    };
    c.DLineStyle = [](TProgramState& s, int32_t i) -> int32_t* {
        return IsSeries(s, i) ? &s.Wykres.DLines.Style[i] : nullptr;
    };
    c.HitDLine = [](const TProgramState& s, int x) {
        const TSeriesLineHit h = HitDLine(s.Wykres, x);
        return TDLineHit{h.Series, h.Order};
    };

    c.HitPhaseLine = [](const TProgramState& s, int x) { return HitPhaseLine(s.Wykres, x); };
    c.RemovePhase = [](TProgramState& s, int32_t p) { s.Wykres.Phases.RemovePhase(p); };
    c.PhaseColour = [](TProgramState& s, int32_t p) -> TColor* {
        return IsPhase(s, p) ? &s.Wykres.Phases.Colour[p] : nullptr;
    };
    c.PhaseStyle = [](TProgramState& s, int32_t p) -> int32_t* {
        return IsPhase(s, p) ? &s.Wykres.Phases.Style[p] : nullptr;
    };
    c.PhaseName = [](const TProgramState& s, int32_t p) {
        if (!IsPhase(s, p)) return std::string();
        const TOpisMineralu* m = s.Wykres.MineralBase.MineralByNumber(s.Wykres.Phases.MineralNo[p]);
        return m ? m->Name : std::string();
    };

    c.CutOff = CutOffCurrent;
}

void RemoveAllDLinesAndPhases(TProgramState& state) {
    state.Wykres.DLines.RemoveAll();
    state.Wykres.Phases.RemoveAll();
    // The count the interaction falls back on when nothing is connected.
    state.DLineCount = 0;
}

std::vector<TRefLineMark> RefLineMarks(const TProgramState& state) {
    std::vector<TRefLineMark> marks;
    for (int i = 0; i < state.DescriptionCount; ++i) {
        const TOpis* d = state.Descriptions[i].get();
        if (d && d->Kind == okRefLine) marks.push_back({d->AnchorX, d->LineColor, d->LineStyle});
    }
    return marks;
}

} // namespace dorvane
