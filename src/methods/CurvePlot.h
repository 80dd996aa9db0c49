#pragma once
// The curve shown on the Lp, Structure factor and Reichweite pages: one value per pattern point,
// drawn scaled to CurveMax.

#include "core/Diffractogram.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace dorvane {

struct TCurveBuffer {
    std::vector<double> CurveBuffer = std::vector<double>(CountSlots);
    double CurveMax = 0.0; // the value drawn at the top edge
};

// Makes room for n values (at least CountSlots) and returns how many may be written.
int SizeCurveBuffer(TCurveBuffer& curve, int n);

// Fills a width x height surface with the button face, draws the left and bottom axes and the
// curve over points 0..pointCount-1, one vertex per pixel column (the first point of a column
// wins). Values above CurveMax run off the top. Without a positive, finite CurveMax only the
// axes are drawn.
void PlotCurveBuffer(TCanvas& canvas, int width, int height, const TCurveBuffer& curve,
                     int pointCount);

// Writes text centred on a width x height surface, on the button face.
void ShowCentredMessage(TCanvas& canvas, int width, int height, const std::string& text);

} // namespace dorvane
