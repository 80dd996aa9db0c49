#pragma once
// What the measurement, the gestures and the popup commands hand to the other subsystems: the
// d-line series and phases, Cut off, the clay methods' windows and lists, the line-style
// window. Each is a replaceable function; an empty one does the least that keeps the state
// consistent (see Consumers.cpp), so the interaction works before a subsystem is wired in.

#include "platform/Color.h"
#include "platform/UiHost.h"

#include <cstdint>
#include <functional>
#include <string>

namespace dorvane {

struct TProgramState;

// A hit on a d-line series: its 1-based number (0 = none) and the order of the line hit.
struct TDLineHit {
    int32_t Series = 0;
    int32_t Order = 0;
};

struct TInteractionConsumers {
    // d-line series (1-based numbers).
    std::function<int32_t(const TProgramState&)> DLineCount;
    std::function<void(TProgramState&, double d)> AddDLine;
    std::function<void(TProgramState&, int32_t i)> RemoveDLine;
    std::function<double(const TProgramState&, int32_t i)> DLineBaseD;
    std::function<void(TProgramState&, int32_t i, double d)> SetDLineBaseD;
    std::function<void(TProgramState&, int32_t i, bool dragged)> SetDLineDragged;
    std::function<TColor*(TProgramState&, int32_t i)> DLineColour;
    std::function<int32_t*(TProgramState&, int32_t i)> DLineStyle;
    // The d-line under pixel column x, with the order of the line that was hit.
    std::function<TDLineHit(const TProgramState&, int x)> HitDLine;

    // Phases (1-based numbers).
    std::function<int32_t(const TProgramState&, int x)> HitPhaseLine;
    std::function<void(TProgramState&, int32_t p)> RemovePhase;
    std::function<TColor*(TProgramState&, int32_t p)> PhaseColour;
    std::function<int32_t*(TProgramState&, int32_t p)> PhaseStyle;
    std::function<std::string(const TProgramState&, int32_t p)> PhaseName;

    // Change style: the line-style window edits the given style cell; it disables the main
    // window while shown.
    std::function<void(TProgramState&, UiHost&, int32_t* styleCell)> ShowLineStyleWindow;

    // Cut off of the current diffractogram's points first..last; slope is the background
    // line's slope of the measurement.
    std::function<void(TProgramState&, int32_t first, int32_t last, double slope)> CutOff;

    // BWA analysis: the LpG2 window on the peak in PeakSelection, main window disabled.
    std::function<void(TProgramState&, UiHost&)> OpenBwaAnalysis;

    // The I/S ordering collection: emptied by the first choice of the command; Append returns
    // false when the list is full; Finish opens the LpG2 window's Reichweite page.
    std::function<void(TProgramState&)> ResetOrderingList;
    std::function<bool(TProgramState&, double twoTheta, int32_t area)> AppendToOrderingList;
    std::function<void(TProgramState&, UiHost&)> FinishOrdering;

    // Méring's collection of 1/d values, the same way; Finish shows the Mering window.
    std::function<void(TProgramState&)> ResetMeringList;
    std::function<bool(TProgramState&, double inverseD)> AppendToMeringList;
    std::function<void(TProgramState&, UiHost&)> FinishMering;

    // Illite MCT: the thickness for the Illite window's TLabel, and the window itself after
    // the description is placed (heated: check "K-exchanged, heated" and disable
    // "Ethylene-glycol saturated").
    std::function<void(TProgramState&, const std::string& thickness)> SetIlliteThickness;
    std::function<void(TProgramState&, UiHost&, bool heated)> ShowIlliteWindow;
};

// Calls of the consumers with their fallbacks.
namespace consumer {
int32_t DLineCount(const TProgramState& s);
void AddDLine(TProgramState& s, double d);
void RemoveDLine(TProgramState& s, int32_t i);
double DLineBaseD(const TProgramState& s, int32_t i);
void SetDLineBaseD(TProgramState& s, int32_t i, double d);
void SetDLineDragged(TProgramState& s, int32_t i, bool dragged);
TColor* DLineColour(TProgramState& s, int32_t i);
int32_t* DLineStyle(TProgramState& s, int32_t i);
TDLineHit HitDLine(const TProgramState& s, int x);
int32_t HitPhaseLine(const TProgramState& s, int x);
void RemovePhase(TProgramState& s, int32_t p);
TColor* PhaseColour(TProgramState& s, int32_t p);
int32_t* PhaseStyle(TProgramState& s, int32_t p);
std::string PhaseName(const TProgramState& s, int32_t p);
void ShowLineStyleWindow(TProgramState& s, UiHost& host, int32_t* styleCell);
void CutOff(TProgramState& s, int32_t first, int32_t last, double slope);
void OpenBwaAnalysis(TProgramState& s, UiHost& host);
void ResetOrderingList(TProgramState& s);
bool AppendToOrderingList(TProgramState& s, double twoTheta, int32_t area);
void FinishOrdering(TProgramState& s, UiHost& host);
void ResetMeringList(TProgramState& s);
bool AppendToMeringList(TProgramState& s, double inverseD);
void FinishMering(TProgramState& s, UiHost& host);
void SetIlliteThickness(TProgramState& s, const std::string& thickness);
void ShowIlliteWindow(TProgramState& s, UiHost& host, bool heated);
} // namespace consumer

} // namespace dorvane
