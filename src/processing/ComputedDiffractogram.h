#pragma once
// A pattern the program made itself (a simulated curve kept) joins the open patterns.

#include "core/Diffractogram.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <memory>

namespace dorvane {

// Appends a pattern the program made on the open patterns' grid, drawn where pattern `like`
// (0-based) is drawn, as the current pattern. False, with a message when fifteen are open.
bool AddComputedDiffractogram(TProgramState& state, TUiHost& host,
                              std::unique_ptr<TDiffractogram> pattern, int like);

// Diffractograms from `first` (0-based) on are being closed: a simulated curve drawn over one of
// them goes with it (both curves, when it is the first one's), so that it never shows over, or is
// kept as, a pattern opened later in its place.
void ForgetSimulatedCurvesFrom(TProgramState& state, int first);

} // namespace dorvane
