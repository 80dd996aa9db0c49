#pragma once
// Measuring and drawing one description on any canvas: the screen, picture files, the printer
// and the overlay that shows a moving description as a red outline.

#include "platform/Canvas.h"
#include "state/Description.h"
#include "state/ProgramState.h"

#include <optional>

namespace dorvane {

struct TTextBox {
    int32_t Width = 0;
    int32_t Height = 0;
};

// Whether the point a moving description is held by (its text's anchor, where the pointer is)
// lies on the plot: off it in any direction, the description is dropped when let go.
bool HeldInsideThePlot(const TChartView& w, const TDescription& d);

// The height of one text line in the canvas's current font.
int32_t LineHeightOf(TCanvas& canvas);

// The size of d's text block (0 × 0 when hidden); the canvas font becomes d's font.
TTextBox MeasureDescription(const TDescription& d, TCanvas& canvas);

// The lines top-down, the first with its top-left corner at (x, y), in the canvas font.
void DrawDescriptionText(const TDescription& d, TCanvas& canvas, int x, int y);

// d as laid out by view. normal: the painting of the chart (a moving description shows
// nothing there); otherwise the overlay's outline. Returns what the drawing found of a moving
// description for DraggedOutside: true when its block lies off the plot, false when the outline
// was drawn, nothing otherwise.
std::optional<bool> DrawDescription(const TProgramState& state, const TChartView& view,
                                    const TDescription& d, TCanvas& canvas, bool normal,
                                    bool printing);

// Every description in list order, as the chart painting draws them. Returns whether a moving
// one was found off the plot.
bool DrawDescriptions(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                      bool printing);
// The outline of the last description while it moves (overlay repaint), on the screen's layout;
// what DrawDescription found of it.
std::optional<bool> DrawMovingDescription(const TProgramState& state, TCanvas& canvas);

} // namespace dorvane
