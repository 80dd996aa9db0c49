#pragma once
// Painting of the whole chart on any canvas, and the two repaints of the screen.

#include "chart/Chart.h"
#include "platform/Canvas.h"
#include "state/ProgramState.h"

namespace dorvane {

// What a painting of the chart laid out on its canvas, and what it found there.
struct TChartPainting {
    TChartLayout Layout;
    // A moving description lies off the plot (its release removes it).
    bool MovingDescriptionOffPlot = false;
};

// Everything on the canvas: axes, reference marks, curves, descriptions, frame, laid out for
// this canvas. printing switches to paper margins and line widths. The state is only read.
TChartPainting PaintChart(const TProgramState& state, TCanvas& canvas, bool printing);

// The full repaint's picture on the screen's off-screen canvas: white, then the chart when
// anything is open. The caller copies it to the screen. What the painting laid out becomes the
// chart's layout (state.Chart), through which the mouse reads positions until the next full
// repaint, and a moving description it found off the plot counts as dragged outside.
void PaintOffscreen(TProgramState& state, TCanvas& canvas);

// A picture file's (printing false: white, then the chart when anything is open) or a printer
// page's painting, with its own layout; the state is only read.
void PaintPicture(const TProgramState& state, TCanvas& canvas, bool printing);

// The overlay repaint on the screen's canvas, on the screen's layout: the moving objects and the
// bands in not-xor mode, so that drawing the same state twice restores the screen. Whether the
// moving description's outline lies off the plot sets DraggedOutside.
void PaintOverlay(TProgramState& state, TCanvas& canvas);

} // namespace dorvane
