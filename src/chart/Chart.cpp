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

struct TCurveScratch {
    struct TColumnsKey {
        int32_t FirstPoint = 0, VisiblePoints = 0, PlotWidth = 0, LeftBand = 0, First = 0,
                Last = -1;
        friend bool operator==(const TColumnsKey&, const TColumnsKey&) = default;
    };
    std::vector<TChartView::TColumnPoints> Columns;
    TColumnsKey ColumnsKey;
    // The vertex buffer of DrawCurve, kept between calls so painting does not allocate.
    std::vector<TPoint> CurveVertices;
};

TChartView::TChartView() : scratch_(std::make_shared<TCurveScratch>()) {}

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

int32_t TChartView::IntensityToY(double v) const {
    const int64_t bottom = static_cast<int64_t>(PlotHeight) + TopBand;
    if (VisibleMax == 0) return SaturateToInt32(bottom);
    return SaturateToInt32(bottom - Round(v / VisibleMax * PlotHeight));
}

int32_t TChartView::YToIntensity(int32_t y) const {
    if (PlotHeight == 1) return 0;
    const double rowsUp = static_cast<double>(PlotHeight) + TopBand - y - 1.0;
    return Round(rowsUp / (PlotHeight - 1.0) * VisibleMax);
}

int32_t TChartView::AngleToX(double a) const {
    if (Step == 0.0) return LeftBand;
    return PointToX(Round((a - Start2Theta) / Step));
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

void TChartView::DrawCurve(TCanvas& canvas, std::span<const int32_t> values, int32_t offset,
                           double scale, double factor, int32_t from) const {
    std::vector<TPoint>& CurveVertices = scratch_->CurveVertices;
    if (values.empty()) return;
    // Never read outside the intensity arrays, whatever view a work file left behind.
    const int32_t first = std::max(FirstPoint, 0);
    const int32_t last =
        static_cast<int32_t>(std::min<int64_t>(LastPoint, static_cast<int64_t>(values.size()) - 1));
    if (last < first) return;

    CurveVertices.clear();
    if (values.size() > static_cast<size_t>(CountSlots)) {
        DrawCurveEnvelope(values, first, last, offset, scale, factor, from);
    } else {
        const int32_t top = IntensityToY(VisibleMax);
        auto yOf = [&](int32_t i, double m) {
            const int32_t y = IntensityToY(Round(values[i] * scale * m + offset));
            return std::max(y, top);
        };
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
    }
    if (CurveVertices.size() > 1) canvas.Polyline(CurveVertices);
    canvas.MoveTo(CurveVertices.back().X, CurveVertices.back().Y);
}

void TChartView::DrawCurveEnvelope(std::span<const int32_t> values, int32_t first, int32_t last,
                                   int32_t offset, double scale, double factor,
                                   int32_t from) const {
    std::vector<TPoint>& CurveVertices = scratch_->CurveVertices;
    const int32_t top = IntensityToY(VisibleMax);
    auto yOf = [&](int32_t v, double m) {
        return std::max(IntensityToY(Round(v * scale * m + offset)), top);
    };
    // The tail multiplier starts at `from` when that lies right of the first visible point,
    // as on a short pattern.
    const bool multiplied = from > first && from <= last;

    // The rows of the lowest and highest of values[a..b]: found on the raw counts (the mapping
    // to rows is monotonic), so the inner loop is a plain minimum and maximum.
    auto widen = [&](int32_t a, int32_t b, double m, int32_t& low, int32_t& high) {
        int32_t lo = values[a], hi = values[a];
        for (int32_t j = a + 1; j <= b; ++j) {
            lo = std::min(lo, values[j]);
            hi = std::max(hi, values[j]);
        }
        const int32_t y1 = yOf(lo, m), y2 = yOf(hi, m); // y1 >= y2 unless the scale is negative
        low = std::max({low, y1, y2});
        high = std::min({high, y1, y2});
    };

    for (const TColumnPoints& column : ColumnsOf(first, last)) {
        const int32_t x = column.X;
        const int32_t i = column.First;
        const int32_t end = column.Last;
        int32_t low = std::numeric_limits<int32_t>::min();
        int32_t high = std::numeric_limits<int32_t>::max();
        if (multiplied && i <= from && from <= end) {
            if (from == i)
                CurveVertices.push_back({x, yOf(values[i - 1], 1.0)}); // the step up starts here
            else
                widen(i, from - 1, 1.0, low, high);
            widen(from, end, factor, low, high);
        } else {
            widen(i, end, multiplied && i >= from ? factor : 1.0, low, high);
        }
        // The column runs from its lowest to its highest value, starting with the one nearer
        // to where the line comes from.
        int32_t a = high, b = low;
        if (!CurveVertices.empty() &&
            std::abs(CurveVertices.back().Y - low) < std::abs(CurveVertices.back().Y - high))
            std::swap(a, b);
        CurveVertices.push_back({x, a});
        if (b != a) CurveVertices.push_back({x, b});
    }
}

const std::vector<TChartView::TColumnPoints>& TChartView::ColumnsOf(int32_t first,
                                                                    int32_t last) const {
    std::vector<TColumnPoints>& Columns = scratch_->Columns;
    const TCurveScratch::TColumnsKey key{FirstPoint, VisiblePoints, PlotWidth,
                                         LeftBand,   first,         last};
    if (key == scratch_->ColumnsKey && !Columns.empty()) return Columns;
    Columns.clear();
    scratch_->ColumnsKey = key;
    // The last point from i on that falls into column x: guessed from the inverse of PointToX,
    // then settled with PointToX itself, so the columns are exactly those of every other
    // drawing.
    for (int32_t i = first; i <= last;) {
        const int32_t x = PointToX(i);
        int32_t j = i;
        if (PlotWidth > 1) {
            const double guess =
                FirstPoint + (x - LeftBand + 0.5) * (VisiblePoints - 1.0) / (PlotWidth - 1.0);
            j = static_cast<int32_t>(std::clamp<double>(std::floor(guess), i, last));
        }
        while (j < last && PointToX(j + 1) <= x)
            ++j;
        while (j > i && PointToX(j) > x)
            --j;
        Columns.push_back({x, i, j});
        i = j + 1;
    }
    return Columns;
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
