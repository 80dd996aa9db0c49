#include "state/Consumers.h"

#include "state/ProgramState.h"

namespace dorvane::consumer {

namespace {

const TInteractionConsumers& Of(const TProgramState& s) {
    return s.Interaction.Consumers;
}

} // namespace

int32_t DLineCount(const TProgramState& s) {
    return Of(s).DLineCount ? Of(s).DLineCount(s) : s.DLineCount;
}

void AddDLine(TProgramState& s, double d) {
    if (Of(s).AddDLine)
        Of(s).AddDLine(s, d);
    else if (s.DLineCount < MaxDLineSeries)
        ++s.DLineCount;
}

void RemoveDLine(TProgramState& s, int32_t i) {
    if (Of(s).RemoveDLine)
        Of(s).RemoveDLine(s, i);
    else if (i >= 1 && i <= s.DLineCount)
        --s.DLineCount;
}

double DLineBaseD(const TProgramState& s, int32_t i) {
    return Of(s).DLineBaseD ? Of(s).DLineBaseD(s, i) : 0.0;
}

void SetDLineBaseD(TProgramState& s, int32_t i, double d) {
    if (Of(s).SetDLineBaseD) Of(s).SetDLineBaseD(s, i, d);
}

void SetDLineDragged(TProgramState& s, int32_t i, bool dragged) {
    if (Of(s).SetDLineDragged) Of(s).SetDLineDragged(s, i, dragged);
}

TColor* DLineColour(TProgramState& s, int32_t i) {
    return Of(s).DLineColour ? Of(s).DLineColour(s, i) : nullptr;
}

int32_t* DLineStyle(TProgramState& s, int32_t i) {
    return Of(s).DLineStyle ? Of(s).DLineStyle(s, i) : nullptr;
}

TDLineHit HitDLine(const TProgramState& s, int x) {
    return Of(s).HitDLine ? Of(s).HitDLine(s, x) : TDLineHit{};
}

int32_t HitPhaseLine(const TProgramState& s, int x) {
    return Of(s).HitPhaseLine ? Of(s).HitPhaseLine(s, x) : 0;
}

void RemovePhase(TProgramState& s, int32_t p) {
    if (Of(s).RemovePhase) Of(s).RemovePhase(s, p);
}

TColor* PhaseColour(TProgramState& s, int32_t p) {
    return Of(s).PhaseColour ? Of(s).PhaseColour(s, p) : nullptr;
}

int32_t* PhaseStyle(TProgramState& s, int32_t p) {
    return Of(s).PhaseStyle ? Of(s).PhaseStyle(s, p) : nullptr;
}

std::string PhaseName(const TProgramState& s, int32_t p) {
    return Of(s).PhaseName ? Of(s).PhaseName(s, p) : std::string();
}

void ShowLineStyleWindow(TProgramState& s, UiHost& host, int32_t* styleCell) {
    if (Of(s).ShowLineStyleWindow) Of(s).ShowLineStyleWindow(s, host, styleCell);
}

void CutOff(TProgramState& s, int32_t first, int32_t last, double slope) {
    if (Of(s).CutOff) Of(s).CutOff(s, first, last, slope);
}

void OpenBwaAnalysis(TProgramState& s, UiHost& host) {
    if (Of(s).OpenBwaAnalysis) Of(s).OpenBwaAnalysis(s, host);
}

void ResetOrderingList(TProgramState& s) {
    if (Of(s).ResetOrderingList)
        Of(s).ResetOrderingList(s);
    else
        s.Interaction.OrderingCount = 0;
}

bool AppendToOrderingList(TProgramState& s, double twoTheta, int32_t area) {
    if (Of(s).AppendToOrderingList) return Of(s).AppendToOrderingList(s, twoTheta, area);
    TInteractionState& i = s.Interaction;
    if (i.OrderingCount >= MaxOrderingEntries) return false;
    i.OrderingList[i.OrderingCount++] = {twoTheta, area};
    return true;
}

void FinishOrdering(TProgramState& s, UiHost& host) {
    if (Of(s).FinishOrdering) Of(s).FinishOrdering(s, host);
}

void ResetMeringList(TProgramState& s) {
    if (Of(s).ResetMeringList)
        Of(s).ResetMeringList(s);
    else
        s.Interaction.MeringCount = 0;
}

bool AppendToMeringList(TProgramState& s, double inverseD) {
    if (Of(s).AppendToMeringList) return Of(s).AppendToMeringList(s, inverseD);
    TInteractionState& i = s.Interaction;
    if (i.MeringCount >= MaxMeringEntries) return false;
    i.MeringList[i.MeringCount++] = inverseD;
    return true;
}

void FinishMering(TProgramState& s, UiHost& host) {
    if (Of(s).FinishMering) Of(s).FinishMering(s, host);
}

void SetIlliteThickness(TProgramState& s, const std::string& thickness) {
    if (Of(s).SetIlliteThickness) Of(s).SetIlliteThickness(s, thickness);
}

void ShowIlliteWindow(TProgramState& s, UiHost& host, bool heated) {
    if (Of(s).ShowIlliteWindow) Of(s).ShowIlliteWindow(s, host, heated);
}

} // namespace dorvane::consumer
