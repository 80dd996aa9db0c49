#include "minerals/LineStyleModel.h"

#include "core/Numbers.h"

#include <algorithm>

namespace dorvane {

double StyleColumnWidth(int width) {
    return (width - 1) / static_cast<double>(LineStyleCount);
}

int32_t StyleAtX(int x, int width) {
    const double w = StyleColumnWidth(width);
    if (w <= 0) return 1;
    return std::clamp(Trunc(x / w) + 1, 1, LineStyleCount);
}

bool TLineStyleModel::Press(bool leftButton, int x, int width) {
    if (!leftButton) return false;
    if (StyleTarget != nullptr) *StyleTarget = StyleAtX(x, width);
    return true;
}

bool TLineStyleModel::Step(int delta) {
    if (StyleTarget == nullptr) return false;
    const int32_t next = std::clamp(CurrentStyle() + delta, 1, LineStyleCount);
    if (next == *StyleTarget) return false;
    *StyleTarget = next;
    return true;
}

void TLineStyleModel::Paint(TChart& chart, TCanvas& canvas, int width, int height) const {
    canvas.FillRect(Rect(0, 0, width, height));
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    const double w = StyleColumnWidth(width);
    for (int i = 1; i <= LineStyleCount; ++i) {
        canvas.MoveTo(Round((i - 0.5) * w), Round(0.9 * height));
        chart.DrawStyledLine(canvas, Round(0.1 * height), true, i, 1);
    }

    const int32_t s = CurrentStyle();
    if (s < 1 || s > LineStyleCount) return; // a damaged work file's style has no column
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = TPenStyle::psDash;
    const TBrush brush = canvas.Brush;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(Rect(Round(w * (s - 1)), 0, Round(w * s), height - 1));
    canvas.Brush = brush;
    canvas.Pen.Style = TPenStyle::psSolid;
}

} // namespace dorvane
