#pragma once
// Painting of the whole chart on any canvas, and the two repaints of the screen.

#include "platform/Canvas.h"
#include "state/ProgramState.h"

namespace dorvane {

// Everything on the canvas: axes, reference marks, curves, descriptions, frame. printing
// switches to paper margins and line widths.
void PaintChart(TProgramState& state, TCanvas& canvas, bool printing);

// The full repaint's picture on the off-screen canvas: white, then the chart when anything is
// open. The caller copies it to the screen.
void PaintOffscreen(TProgramState& state, TCanvas& canvas);

// A picture file's (printing false) or a printer page's painting: as PaintOffscreen or
// PaintChart on that canvas, but the chart keeps the layout of the screen's last painting, which
// the mouse reads positions through.
void PaintPicture(TProgramState& state, TCanvas& canvas, bool printing);

// The overlay repaint on the screen's canvas: the moving objects and the bands in not-xor
// mode, so that drawing the same state twice restores the screen.
void PaintOverlay(TProgramState& state, TCanvas& canvas);

} // namespace dorvane
