#pragma once
// The smoothing degree of all open patterns: raw or a moving average over 3, 5, 7 or 9 points.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <array>

namespace dorvane {

constexpr int SmoothDegreeCount = 5;
// The smoothing window's items; item k is the half-width k.
inline constexpr std::array<const char*, SmoothDegreeCount> SmoothDegreeCaptions = {
    "raw diffractogram", "average 3 values", "average 5 values", "average 7 values",
    "average 9 values"};

// Sets SmoothHalfWidth (clamped to 0..4) and recomputes SmoothedCounts of every open
// diffractogram, first to last. Counts stay as they are. Load work uses it too.
void SmoothAll(TProgramState& state, int halfWidth);

// Showing the window: disables the main window. Returns the item to select, the current
// degree (Close all and Load work change it while the window is hidden).
int SmoothShow(const TProgramState& state, TUiHost& host);

// The window's OK with the selected item: smooth everything (also when nothing changed),
// enable the main window, then the resize handling repaints the chart.
void SmoothOk(TProgramState& state, TUiHost& host, int selectedItem);

// The window's Cancel: nothing is recomputed. Returns the item to select again.
int SmoothCancel(const TProgramState& state, TUiHost& host);

} // namespace dorvane
