#include "chart/Chart.h"

#include "core/Diffractogram.h"
#include "core/Numbers.h"
#include "core/Radiation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

int32_t TChartView::PointToX(int32_t i) const {
    if (VisiblePoints == 1) return LeftBand;
    const double fraction = (static_cast<double>(i) - FirstPoint) / (VisiblePoints - 1.0);
    return RoundPlus(fraction * (PlotWidth - 1.0), LeftBand);
}

int32_t TChartView::XToPoint(int32_t x) const {
    if (PlotWidth == 1) return FirstPoint;
    const double fraction = (static_cast<double>(x) - LeftBand) / (PlotWidth - 1.0);
    return RoundPlus(fraction * (VisiblePoints - 1.0), FirstPoint);
}

double TChartView::ViewHeight(double v) const {
    switch (IntensityView) {
    case TIntensityView::SquareRoot:
        return std::copysign(std::sqrt(std::abs(v)), v);
    case TIntensityView::Logarithmic:
        return std::copysign(std::log10(1.0 + std::abs(v)), v);
    case TIntensityView::Linear:
        break;
    }
    return v;
}

double TChartView::CountsOfHeight(double h) const {
    switch (IntensityView) {
    case TIntensityView::SquareRoot:
        return std::copysign(h * h, h);
    case TIntensityView::Logarithmic:
        return std::copysign(std::pow(10.0, std::abs(h)) - 1.0, h);
    case TIntensityView::Linear:
        break;
    }
    return h;
}

int32_t TChartView::IntensityToY(double v) const {
    const int64_t bottom = static_cast<int64_t>(PlotHeight) + TopBand;
    if (VisibleMax == 0) return SaturateToInt32(bottom);
    if (IntensityView == TIntensityView::Linear)
        return SaturateToInt32(bottom - Round(v / VisibleMax * PlotHeight));
    return SaturateToInt32(bottom - Round(ViewHeight(v) / ViewHeight(VisibleMax) * PlotHeight));
}

int32_t TChartView::YToIntensity(int32_t y) const {
    if (PlotHeight == 1) return 0;
    const double rowsUp = static_cast<double>(PlotHeight) + TopBand - y - 1.0;
    if (IntensityView == TIntensityView::Linear)
        return Round(rowsUp / (PlotHeight - 1.0) * VisibleMax);
    return Round(CountsOfHeight(rowsUp / (PlotHeight - 1.0) * ViewHeight(VisibleMax)));
}

// At the angle itself, between grid points where it falls between them; a grid point's angle
// gives that point's column.
int32_t TChartView::AngleToX(double a) const {
    if (Step == 0.0 || VisiblePoints == 1) return LeftBand;
    const double points = (a - Start2Theta) / Step - FirstPoint;
    return RoundPlus(points / (VisiblePoints - 1.0) * (PlotWidth - 1.0), LeftBand);
}

double TChartView::PixelAngle(double x) const {
    if (PlotWidth == 1) return FirstPoint * Step + Start2Theta;
    const double points = (x - LeftBand) / (PlotWidth - 1.0) * (VisiblePoints - 1.0);
    return (FirstPoint + points) * Step + Start2Theta;
}

double TChartView::ReadOutAngle(int32_t x) const {
    // The steps the angle axis labels with, coarsest first, down to the read-out's decimals.
    static constexpr double Steps[] = {100, 50, 10, 5, 1, 0.5, 0.1, 0.05, 0.01};
    const double centre = PixelAngle(x);
    const double a = PixelAngle(x - 0.5), b = PixelAngle(x + 0.5);
    const double lo = std::min(a, b), hi = std::max(a, b);
    for (const double step : Steps) {
        // The multiple nearest the centre, if the column holds one (a hair's slack for the
        // rounding of the multiples themselves).
        const double k = std::nearbyint(centre / step);
        const double m = k * step;
        if (m >= lo - 1e-9 && m <= hi + 1e-9) return m;
    }
    return centre;
}

double TChartView::XToAngle(int32_t x) const {
    return XToPoint(x) * Step + Start2Theta;
}

double TChartView::AngleToD(double a) const {
    return dorvane::AngleToD(a, Wavelength);
}

double TChartView::DToAngle(double d) const {
    return dorvane::DToAngle(d, Wavelength);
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

void TChartView::ZoomToBand(int32_t x1, int32_t x2, int32_t y) {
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

void TChartView::ShowEveryPoint() {
    VisibleMin2Theta = Start2Theta;
    VisibleMax2Theta = End2Theta;
    VisiblePoints = PointCount;
    VisibleMax = FullMax;
    FirstPoint = 0;
    LastPoint = PointCount - 1;
}

void TChartView::ShowWholeDiffractogram() {
    VisibleMax2Theta = End2Theta;
    VisibleMin2Theta = Start2Theta;
    VisiblePoints = PointsInSpan(End2Theta - Start2Theta, Step);
    VisibleMax = FullMax;
    FirstPoint = 0;
    LastPoint = VisiblePoints - 1;
}

void TChartView::ShowWindow(double min2Theta, double max2Theta, int32_t maxIntensity) {
    VisibleMax2Theta = max2Theta;
    VisibleMin2Theta = min2Theta;
    VisiblePoints = PointsInSpan(max2Theta - min2Theta, Step);
    VisibleMax = maxIntensity;
    FirstPoint = PointIndexOf(VisibleMin2Theta, Start2Theta, Step);
    LastPoint = FirstPoint + VisiblePoints - 1;
}

} // namespace dorvane
