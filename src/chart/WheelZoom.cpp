#include "chart/WheelZoom.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

bool UsableView(const TChart& w) {
    return w.PointCount >= 2 && w.Step > 0.0 && w.PlotWidth > 1 && w.VisiblePoints >= 2;
}

// Shows points first .. first + span.
bool ShowPoints(TChart& w, int32_t first, int32_t span) {
    span = std::clamp(span, 1, w.PointCount - 1);
    first = std::clamp(first, 0, w.PointCount - 1 - span);
    if (first == w.FirstPoint && first + span == w.LastPoint) return false;
    w.FirstPoint = first;
    w.LastPoint = first + span;
    w.VisiblePoints = span + 1;
    w.VisibleMin2Theta = w.Start2Theta + first * w.Step;
    w.VisibleMax2Theta = w.Start2Theta + w.LastPoint * w.Step;
    return true;
}

} // namespace

bool WheelZoom(TChart& w, int32_t x, double notches) {
    if (!UsableView(w) || notches == 0.0 || !std::isfinite(notches)) return false;
    const int32_t span = w.VisiblePoints - 1;
    const int32_t minSpan = std::min(MinWheelPoints - 1, w.PointCount - 1);
    int32_t wanted = Round(span * std::pow(WheelZoomFactor, notches));
    // A narrow window still moves by a point per notch.
    if (notches > 0 && wanted >= span) wanted = span - 1;
    if (notches < 0 && wanted <= span) wanted = span + 1;
    wanted = std::clamp(wanted, minSpan, w.PointCount - 1);

    const double fraction =
        std::clamp((static_cast<double>(x) - w.LeftBand) / (w.PlotWidth - 1.0), 0.0, 1.0);
    const double anchor = w.FirstPoint + fraction * span;
    return ShowPoints(w, Round(anchor - fraction * wanted), wanted);
}

bool WheelPan(TChart& w, double notches) {
    if (!UsableView(w) || notches == 0.0 || !std::isfinite(notches)) return false;
    const int32_t span = w.VisiblePoints - 1;
    int32_t shift = Round(notches * WheelPanFraction * span);
    if (shift == 0) shift = notches > 0 ? 1 : -1;
    return ShowPoints(w, w.FirstPoint - shift, span);
}

} // namespace dorvane
