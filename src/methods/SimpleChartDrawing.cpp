/*
 * Draws the simple chart in layers on a canvas: ClearChart has to come first, since its fill
 * covers whatever axes or series are already there.
 */
#include "methods/SimpleChartDrawing.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

void ClearChart(TCanvas& canvas, int width, int height) {
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(Rect(0, 0, width, height));
}

void DrawChartAxes(TCanvas& canvas, int width, int height) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, height - 1);
    canvas.LineTo(width - 1, height - 1);
}

void PlotSeries(TCanvas& canvas, int width, int height, const double* data, int count,
                double yMax) {
    if (count < 2) return;
    if (yMax == 0.0) {
        for (int k = 0; k < count; ++k)
            if (data[k] > yMax) yMax = data[k];
    }
    if (!(yMax > 0.0) || !std::isfinite(yMax)) return;
    const int H = height;
    const auto y = [&](double v) {
        // The clamp comes before rounding so that a value far beyond yMax still fits an int.
        const int row = H - Round(std::clamp((H - 1) * v / yMax, -1.0e6, 1.0e6)) + 1;
        return std::max(row, -1);
    };
    canvas.MoveTo(0, y(data[0]));
    int prevX = 0;
    for (int k = 0; k < count; ++k) {
        const int x = Round(static_cast<double>(k) / (count - 1) * (width - 1));
        // With more values than columns, only the first value to reach a column is drawn. Five
        // values over 101 pixels land on 0, 25, 50, 75 and 100.
        if (x != prevX) {
            canvas.LineTo(x, y(data[k]));
            prevX = x;
        }
    }
}

} // namespace dorvane
