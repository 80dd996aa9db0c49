#pragma once
// The mouse wheel on the chart: zoom about the pointer, or pan with Shift held.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

namespace dorvane {

// notches: the wheel's turn, positive away from the user (120 eighths of a degree a notch).
// pan: Shift was held, or the wheel turned sideways. Does nothing while nothing is open or a
// band or a drag holds the mouse, so a gesture always ends where it began.
void ChartMouseWheel(TProgramState& state, TUiHost& host, int x, int y, double notches, bool pan);

} // namespace dorvane
