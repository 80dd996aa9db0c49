#pragma once
// The mouse wheel over the chart: zoom the 2θ range about the pointer, or pan it. The window
// stays on whole grid points inside the pattern; the intensity at the top is left as the last
// zoom band or Unzoom set it.

#include "chart/Chart.h"

namespace dorvane {

// A plain drag must span more than 25 points to zoom; the wheel stops at the same width.
constexpr int32_t MinWheelPoints = 26;
// One notch shows 4/5 of the range (in) or 5/4 of it (out).
constexpr double WheelZoomFactor = 0.8;
// One notch of panning moves the window by a tenth of its width.
constexpr double WheelPanFraction = 0.1;

// notches > 0 zoom in, < 0 out, keeping the angle under pixel column x where it is. Returns
// whether the window changed.
bool WheelZoom(TChart& w, int32_t x, double notches);
// notches > 0 move the window towards lower angles, < 0 towards higher ones.
bool WheelPan(TChart& w, double notches);

} // namespace dorvane
