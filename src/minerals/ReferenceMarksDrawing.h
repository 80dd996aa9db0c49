#pragma once
// Drawing of the d-line series and the phases on the chart, the hit tests of phase and d-line
// marks under the pointer, and the d-line drag.

#include "chart/Chart.h"

#include <cstdint>

namespace dorvane {

struct TDiffractogram;

// What DrawDLines needs beyond the series and the view.
struct TDLinePaint {
    // The current (last opened) diffractogram: the orders rise to twice its drawn height.
    // Without one they reach the top of the plot.
    const TDiffractogram* Current = nullptr;
    // The dragged series lies outside the plot and is not drawn.
    bool DraggedOutside = false;
    bool InColor = true; // the print setup's Colors choice; read only when printing
    int PrintScale = 1;
};

// The orders of every series whose Dragged flag equals draggedOnly, from the first order at or
// above the left edge of the window to the last one left of its right edge.
void DrawDLines(const TDLines& series, const TChartView& view, TCanvas& canvas, bool draggedOnly,
                bool printing, const TDLinePaint& paint);

// Every line of every phase as a vertical styled line at its angle, snapped to the point grid,
// its height the line's intensity in percent of the plot height. The phases' minerals come
// from minerals. Lines without a diffraction angle at the view's wavelength are left out.
void DrawPhases(const TPhases& phases, const TMineralDatabase& minerals, const TChartView& view,
                TCanvas& canvas, bool printing, bool inColor, int printScale);

struct TSeriesLineHit {
    int32_t Series = 0; // 1-based series number, 0 = none
    int32_t Order = 0;  // the order under the pointer (1..20)
};

// The first series, and within it the first of orders 1..20, drawn less than 2 pixels from
// column x inside the visible window.
TSeriesLineHit HitDLine(const TChart& chart, int32_t x);
// The first phase with a line less than 2 pixels from column x inside the visible window;
// 1-based, 0 = none.
int32_t HitPhaseLine(const TChart& chart, int32_t x);

// Moves series i, grabbed at its order-th line, so that this line follows the pointer at
// (x, y). Left of the plot the spacing becomes 40 Å. Returns whether the series now counts as
// outside the plot (spacing above 30 Å or the pointer outside), so that its release removes it.
bool DragDLineTo(TChart& chart, int32_t i, int32_t order, int32_t x, int32_t y);
// Ends the drag of series i; a series released outside the plot is removed.
void ReleaseDLine(TChart& chart, int32_t i, bool draggedOutside);

// The first-order spacing of the reflection of the given order at 2θ.
double SeriesBaseD(const TChart& chart, double twoTheta, int32_t order);

} // namespace dorvane
