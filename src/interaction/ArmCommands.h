#pragma once
// The menu commands that arm a gesture on the chart, the two collections' finishing choices,
// and the windows of the descriptions' settings and of the reflection order.

#include "platform/UiHost.h"
#include "state/ProgramState.h"
#include "state/WindowNames.h"

#include <string>

namespace dorvane {

namespace hint {
inline const std::string Label = "Ctrl - Click a position of the label";
inline const std::string PointParam = "Ctrl - click to settle the description";
inline const std::string ReferenceLine = "Ctrl + mouse to settle the description";
inline const std::string PeakParam = "Ctrl + mouse to select an area";
inline const std::string SmectiteMct = "Ctrl + mouse to select a reflection around 16.9A";
inline const std::string IlliteMct = "Ctrl + mouse to select a reflection around 10, 5, 3.33 or 2A";
inline const std::string CutOff = "Ctrl + mouse to select a range";
inline const std::string Series = "Ctrl + mouse to select a point or a range";
inline const std::string Bwa = "Ctrl + mouse to select a 001 reflection";
inline const std::string Ordering = "Select reflections and choose 'I/S ordering' again";
inline const std::string Mering = "Select positions and choose 'Mering's method' again";
// After a label, legend or series is put down: how to move or remove it later. Alt + drag is
// often taken by the window manager, so the middle button does the same.
inline const std::string MoveOrRemove = "Middle-drag moves it, off the chart removes it";
} // namespace hint

void Label1Click(TProgramState& state, TUiHost& host);
void Pointparam1Click(TProgramState& state, TUiHost& host);
void Referenceline1Click(TProgramState& state, TUiHost& host);
void Peakparam1Click(TProgramState& state, TUiHost& host);
void SmectiteMCT1Click(TProgramState& state, TUiHost& host);
void IlliteMCT1Click(TProgramState& state, TUiHost& host);
void Cutoff1Click(TProgramState& state, TUiHost& host);
void BWAanalysis1Click(TProgramState& state, TUiHost& host);
// Arms Series and opens the reflection-order window.
void SeriesClick(TProgramState& state, TUiHost& host);
// The first choice starts a collection, the next one finishes it.
void OrderingClick(TProgramState& state, TUiHost& host);
void Mering1Click(TProgramState& state, TUiHost& host);

// Description › Details: the description-options window, main window disabled.
void Description1Click(TProgramState& state, TUiHost& host);
// Its OK: every description keeps at least its d-spacing.
void DetailsWindowOk(TProgramState& state, TUiHost& host, TDescriptionOptions chosen);
// Its Cancel and Esc: the options stay as they were.
void DetailsWindowCancel(TProgramState& state, TUiHost& host);

// The reflection-order window: the order its edit box gives (1..9), 0 when OK is refused.
int ReflectionOrderOf(const std::string& editText);
void SeriesOrderOk(TProgramState& state, TUiHost& host);
void SeriesOrderCancel(TProgramState& state, TUiHost& host);

} // namespace dorvane
