#pragma once
// What lies under the pointer on the chart, and the popup menu a right press composes from it.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

namespace dorvane {

// The first visible description whose text box contains (x, y); -1 for none.
int HitDescription(const TProgramState& state, TCanvas& textCanvas, int x, int y);
// The first reference-line description whose line lies within 2 pixels of x; -1 for none.
int HitRefLine(const TProgramState& state, int x);
// The first diffractogram (1-based) whose drawn curve passes within 3 pixels of (x, y); 0 for
// none.
int HitCurve(const TProgramState& state, int x, int y);

// The right press at (x, y): sets the hit results and the popup's items and opens it when
// anything was hit.
void ComposePopup(TProgramState& state, TUiHost& host, int x, int y);

} // namespace dorvane
