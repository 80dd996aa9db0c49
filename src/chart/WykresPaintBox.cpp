#include "chart/WykresPaintBox.h"

#include "core/Dyfraktogram.h"
#include "core/Numbers.h"
#include "core/Radiation.h"

#include <algorithm>
#include <limits>

namespace dorvane {

namespace {

// Round(base) + offset without overflow on saturated values.
int32_t RoundPlus(double v, int32_t offset) {
    return SaturateToInt32(static_cast<int64_t>(Round(v)) + offset);
}

} // namespace

// A zero divisor only occurs on a view or layout the callers never paint with; the guards
// give the nearest edge instead of a division by zero.

int32_t TWykresPaintBox::PointToX(int32_t i) const {
    if (VisiblePoints == 1) return LeftBand;
    const double fraction = (static_cast<double>(i) - FirstPoint) / (VisiblePoints - 1.0);
    return RoundPlus(fraction * (PlotWidth - 1.0), LeftBand);
}

int32_t TWykresPaintBox::XToPoint(int32_t x) const {
    if (PlotWidth == 1) return FirstPoint;
    const double fraction = (static_cast<double>(x) - LeftBand) / (PlotWidth - 1.0);
    return RoundPlus(fraction * (VisiblePoints - 1.0), FirstPoint);
}

int32_t TWykresPaintBox::IntensityToY(double v) const {
    const int64_t bottom = static_cast<int64_t>(PlotHeight) + TopBand;
    if (VisibleMax == 0) return SaturateToInt32(bottom);
    return SaturateToInt32(bottom - Round(v / VisibleMax * PlotHeight));
}

int32_t TWykresPaintBox::YToIntensity(int32_t y) const {
    if (PlotHeight == 1) return 0;
    const double rowsUp = static_cast<double>(PlotHeight) + TopBand - y - 1.0;
    return Round(rowsUp / (PlotHeight - 1.0) * VisibleMax);
}

int32_t TWykresPaintBox::AngleToX(double a) const {
    if (Step == 0.0) return LeftBand;
    return PointToX(Round((a - Start2Theta) / Step));
}

double TWykresPaintBox::XToAngle(int32_t x) const {
    return XToPoint(x) * Step + Start2Theta;
}

double TWykresPaintBox::AngleToD(double a) const {
    return dorvane::AngleToD(a, Wavelength);
}

double TWykresPaintBox::DToAngle(double d) const {
    return dorvane::DToAngle(d, Wavelength);
}

void TWykresPaintBox::DrawCurve(TCanvas& canvas, const int32_t* values, int32_t offset,
                                double scale, double factor, int32_t from) {
    if (values == nullptr) return;
    // Never read outside the intensity arrays, whatever view a work file left behind.
    const int32_t first = std::max(FirstPoint, 0);
    const int32_t last = std::min(LastPoint, CountSlots - 1);
    if (last < first) return;

    const int32_t top = IntensityToY(VisibleMax);
    auto yOf = [&](int32_t i, double m) {
        const int32_t y = IntensityToY(Round(values[i] * scale * m + offset));
        return std::max(y, top);
    };

    CurveVertices.clear();
    double m = 1.0;
    int32_t xLast = PointToX(first);
    CurveVertices.push_back({xLast, yOf(first, m)});
    for (int32_t i = first + 1; i <= last; ++i) {
        const int32_t x = PointToX(i);
        if (x == xLast && i != from) continue; // one vertex per pixel column
        if (i == from) {
            CurveVertices.push_back({x, yOf(i - 1, m)});
            m = factor;
        }
        CurveVertices.push_back({x, yOf(i, m)});
        xLast = x;
    }
    if (CurveVertices.size() > 1) canvas.Polyline(CurveVertices);
    canvas.MoveTo(CurveVertices.back().X, CurveVertices.back().Y);
}

namespace {

// Round(span / step) + 1 points, kept small enough that the point arithmetic cannot overflow.
int32_t PointsInSpan(double span, double step) {
    if (step == 0.0) return 1;
    return std::clamp(Round(span / step), 0, std::numeric_limits<int32_t>::max() / 2) + 1;
}

int32_t PointIndexOf(double angle, double start, double step) {
    if (step == 0.0) return 0;
    return std::clamp(Round((angle - start) / step), std::numeric_limits<int32_t>::min() / 2,
                      std::numeric_limits<int32_t>::max() / 2);
}

} // namespace

void TWykresPaintBox::ZoomToBand(int32_t x1, int32_t x2, int32_t y) {
    if (Step == 0.0) return;
    // Both ends snap to whole multiples of the step counted from 0°, not from Start2Theta.
    const double lo = Round(XToAngle(x1) / Step) * Step;
    const double hi = Round(XToAngle(x2) / Step) * Step;
    // A band along the bottom row would make the top intensity 0 and every later
    // intensity conversion divide by it.
    const int32_t top = std::max(YToIntensity(y), 1);

    VisibleMin2Theta = lo;
    VisibleMax2Theta = hi;
    VisibleMax = top;
    VisiblePoints = PointsInSpan(hi - lo, Step);
    FirstPoint = PointIndexOf(lo, Start2Theta, Step);
    LastPoint = FirstPoint + VisiblePoints - 1;
}

void TWykresPaintBox::ShowWholePattern() {
    VisibleMax2Theta = End2Theta;
    VisibleMin2Theta = Start2Theta;
    VisiblePoints = PointsInSpan(End2Theta - Start2Theta, Step);
    VisibleMax = FullMax;
    FirstPoint = 0;
    LastPoint = VisiblePoints - 1;
}

void TWykresPaintBox::ShowWindow(double min2Theta, double max2Theta, int32_t maxIntensity) {
    VisibleMax2Theta = max2Theta;
    VisibleMin2Theta = min2Theta;
    VisiblePoints = PointsInSpan(max2Theta - min2Theta, Step);
    VisibleMax = maxIntensity;
    FirstPoint = PointIndexOf(VisibleMin2Theta, Start2Theta, Step);
    LastPoint = FirstPoint + VisiblePoints - 1;
}

} // namespace dorvane
