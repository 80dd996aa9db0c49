#pragma once
// The drawing of the simple chart: a filled face, a left and bottom axis and a series of values
// stretched over the width.

#include "platform/Canvas.h"

namespace dorvane {

// Fills the width x height face with the button face, solid brush.
void ClearChart(TCanvas& canvas, int width, int height);

// The left and bottom axes with the current pen.
void DrawChartAxes(TCanvas& canvas, int width, int height);

// data[0..count-1] from the left to the right edge, scaled so that yMax is at the top (yMax 0:
// the greatest value, at least 0). Values above yMax are held one pixel above the top. Fewer
// than two values, or nothing above 0 to scale to, draw nothing.
void PlotSeries(TCanvas& canvas, int width, int height, const double* data, int count, double yMax);

} // namespace dorvane
