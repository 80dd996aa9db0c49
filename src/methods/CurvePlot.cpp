#include "methods/CurvePlot.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {
// Far-off values are held a long way outside the surface, so the row arithmetic cannot overflow.
int ScaledRow(double pixels) {
    return Round(std::clamp(pixels, -1.0e6, 1.0e6));
}
} // namespace

int SizeCurveBuffer(TCurveBuffer& curve, int n) {
    n = std::clamp(n, 0, MaxLongPoints);
    if (curve.CurveBuffer.size() < static_cast<size_t>(n)) curve.CurveBuffer.resize(n, 0.0);
    return n;
}

void PlotCurveBuffer(TCanvas& canvas, int width, int height, const TCurveBuffer& curve,
                     int pointCount) {
    const int W = width;
    const int H = height;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(Rect(0, 0, W, H));
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, H - 1);
    canvas.LineTo(W - 1, H - 1);

    const double top = curve.CurveMax;
    pointCount = std::clamp(pointCount, 0, static_cast<int>(curve.CurveBuffer.size()));
    if (pointCount == 0 || !(top > 0.0) || !std::isfinite(top)) return;
    const auto& v = curve.CurveBuffer;
    canvas.MoveTo(0, H - ScaledRow(H * v[0] / top));
    int prevX = 0;
    for (int k = 0; k < pointCount; ++k) {
        const int x = Round(static_cast<double>(k) / pointCount * W);
        if (x != prevX) {
            canvas.LineTo(x, H - ScaledRow((H - 1) * v[k] / top) + 1);
            prevX = x;
        }
    }
}

void ShowCentredMessage(TCanvas& canvas, int width, int height, const std::string& text) {
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBtnFace;
    const int x = width / 2 - canvas.TextWidth(text) / 2;
    const int y = height / 2 - canvas.TextHeight(text) / 2;
    canvas.TextOut(x, y, text);
}

} // namespace dorvane
