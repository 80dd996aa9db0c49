#pragma once
// The chart from the keyboard: a read-out cursor that the arrow keys move over the points of
// the view, zooming about it, and Enter at it doing what a click or a Ctrl drag there would do
// for the command that waits for the mouse (Point param, Reference line, the measured label
// waiting to be put down, and the range commands: Peak param, Cut off, Series, ...).

#include "platform/Canvas.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

enum class TChartKey { Left, Right, PageUp, PageDown, Home, End, Plus, Minus, Enter, Escape };

// A key on the chart; false when it is not the cursor's (label typing takes Enter, Esc, + and -
// as it always has; Esc without a cursor or a keyboard band is left to unzoom). shift: ten
// columns at a time.
bool ChartKey(TProgramState& state, TUiHost& host, TChartKey key, bool shift = false);

// What Enter at point p (in the view) does for the command waiting for the mouse: Point param
// or Reference line puts its description there, tick on the curve; a measured label or a legend
// is put down above the curve there (beside it where the plot has no room above); a range
// command starts its band there, or ends the band started with Enter. False when nothing
// waits, the point is off the view or a label is being typed.
bool ActAtPoint(TProgramState& state, TUiHost& host, int32_t p);

// The read-out of the cursor: "2th: ...   d: ...   counts: ..." with the current pattern's
// counts there.
std::string CursorReadOutText(const TProgramState& state);

// The current pattern's counts at point i (as measured: smoothed, without its scale and offset),
// or false outside its slots.
bool CountsAt(const TProgramState& state, int32_t i, int32_t& counts);

// The cursor on the screen: a dotted blue line across the plot and a square on the current
// pattern's curve; nothing while it is hidden or off the view.
void DrawReadOutCursor(const TProgramState& state, TCanvas& canvas);

} // namespace dorvane
