#pragma once
// What every subsystem calls after it has changed the state: the title, the menus' availability,
// the chart's full height, the repaints, and the lamp chosen in the radiation window. Plain
// functions of the program's state; they reach the user only through TUiHost.

#include "platform/UiHost.h"
#include "state/ProgramState.h"
#include "state/WindowNames.h"

#include <string>

namespace dorvane {

// Status bar panels.
constexpr int LampPanel = 0;
constexpr int ReadOutPanel = 1;
constexpr int HintPanel = 2;
// The read-out panel's width: room for 2θ, d, the pointer's height and the current pattern's
// counts with one pattern open, for all but the height with several.
constexpr int ReadOutWidth = 250;
constexpr int ReadOutWidthSeveral = 200;

// The radiation window's OK: the selected lamp (TLampIndex) becomes the program's lamp.
void ApplyRadiation(TProgramState& state, TUiHost& host);
// The same without the repaint, for a caller that repaints the whole chart itself right after.
void ApplyRadiationUnpainted(TProgramState& state, TUiHost& host);

std::string MainWindowCaption(const TProgramState& state);
void UpdateTitle(TProgramState& state, TUiHost& host);
// Applies ComputeMenuState and shows the result.
void UpdateMenus(TProgramState& state, TUiHost& host);
// FullMax from the first n diffractograms.
void ComputeFullMax(TProgramState& state, int n);

// The chart back to the whole pattern, or to the working area while it is checked.
void Unzoom(TProgramState& state, TUiHost& host);
// The window's resize: a full repaint once anything is open.
void WindowResize(TProgramState& state, TUiHost& host);
// View › Linear, Square-root and Logarithmic intensity checked as the chart's view is.
void ShowIntensityView(const TProgramState& state, TUiHost& host);
// Open, Close and Close all clear the working area's check mark.
void UncheckWorkingArea(TProgramState& state, TUiHost& host);

} // namespace dorvane
