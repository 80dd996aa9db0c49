// The curve of one diffractogram: its vertices by pixel column, and their drawing.

#include "chart/Chart.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dorvane {

namespace {

// One value of a column on its way to a vertex: At orders the samples as the data does (2 j for
// point j, 2 from - 1 for the step up at the multiplier's first point, which precedes it).
struct TSample {
    int64_t At = 0;
    int32_t Row = 0;
};

// The column where the multiplier starts: its points before `from` plain, the step up at `from`
// from the value before it, the points from `from` on multiplied, in the data's order.
template <class RowOf, class Push>
void StepColumn(std::span<const int32_t> values, int32_t x, int32_t i, int32_t end, int32_t from,
                const RowOf& rowOf, double factor, const Push& push) {
    TSample picks[6];
    int n = 0;
    auto scan = [&](int32_t a, int32_t b, double m) {
        int32_t lo = a, hi = a;
        for (int32_t j = a + 1; j <= b; ++j) {
            if (values[j] < values[lo]) lo = j;
            if (values[j] > values[hi]) hi = j;
        }
        picks[n++] = {2 * static_cast<int64_t>(lo), rowOf(values[lo], m)};
        if (hi != lo) picks[n++] = {2 * static_cast<int64_t>(hi), rowOf(values[hi], m)};
    };
    const TSample step{2 * static_cast<int64_t>(from) - 1, rowOf(values[from - 1], 1.0)};
    picks[n++] = step;
    if (from > i) scan(i, from - 1, 1.0);
    scan(from, end, factor);
    const TSample firstSample =
        from > i ? TSample{2 * static_cast<int64_t>(i), rowOf(values[i], 1.0)} : step;
    const TSample lastSample{2 * static_cast<int64_t>(end), rowOf(values[end], factor)};
    TSample highest = picks[0], lowest = picks[0]; // on the screen: smallest, largest row
    for (int k = 1; k < n; ++k) {
        if (picks[k].Row < highest.Row) highest = picks[k];
        if (picks[k].Row > lowest.Row) lowest = picks[k];
    }
    // First, the two extremes and last, in the data's order, each once.
    TSample chosen[4] = {firstSample, highest, lowest, lastSample};
    std::sort(std::begin(chosen), std::end(chosen),
              [](const TSample& a, const TSample& b) { return a.At < b.At; });
    int64_t previous = -2;
    for (const TSample& s : chosen) {
        if (s.At == previous) continue;
        previous = s.At;
        push(x, s.Row);
    }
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
    // The vertex buffer of DrawCurve, and the lists of a painting's curves.
    std::vector<TPoint> CurveVertices;
    std::vector<std::vector<TPoint>> CurveLists;
};

TChartView::TChartView() : scratch_(std::make_shared<TCurveScratch>()) {}

std::vector<std::vector<TPoint>>& TChartView::CurveLists(size_t count) const {
    std::vector<std::vector<TPoint>>& lists = scratch_->CurveLists;
    if (lists.size() < count) lists.resize(count);
    return lists;
}

void TChartView::CurveVertices(std::span<const int32_t> values, int32_t offset, double scale,
                               double factor, int32_t from, std::vector<TPoint>& out) const {
    out.clear();
    if (values.empty()) return;
    // Never read outside the intensity arrays, whatever view a work file left behind.
    const int32_t first = std::max(FirstPoint, 0);
    const int32_t last =
        static_cast<int32_t>(std::min<int64_t>(LastPoint, static_cast<int64_t>(values.size()) - 1));
    if (last < first) return;

    const int32_t top = IntensityToY(VisibleMax);
    auto rowOf = [&](int32_t v, double m) {
        return std::max(IntensityToY(Round(v * scale * m + offset)), top);
    };
    // The tail multiplier starts at `from` only when that lies right of the first visible point.
    const bool multiplied = from > first && from <= last;

    auto push = [&](int32_t x, int32_t y) {
        const TPoint p{x, y};
        if (out.empty() || out.back() != p) out.push_back(p);
    };
    for (const TColumnPoints& column : ColumnsOf(first, last)) {
        const int32_t x = column.X, i = column.First, end = column.Last;
        if (multiplied && i <= from && from <= end) {
            StepColumn(values, x, i, end, from, rowOf, factor, push);
            continue;
        }
        const double m = multiplied && i >= from ? factor : 1.0;
        const int32_t rowFirst = rowOf(values[i], m);
        push(x, rowFirst);
        if (end == i) continue;
        // The rows of the column's lowest and highest counts are its lowest and highest rows
        // (the mapping is monotonic), so the inner loop is a plain minimum and maximum. Every
        // vertex of a column lies on one pixel column: whichever extreme comes first in the data,
        // the line covers the same pixels, so it runs to the nearer one first.
        int32_t lo = values[i], hi = values[i];
        for (int32_t j = i + 1; j <= end; ++j) {
            lo = std::min(lo, values[j]);
            hi = std::max(hi, values[j]);
        }
        if (lo < hi) {
            int32_t a = rowOf(hi, m), b = rowOf(lo, m);
            if (std::abs(rowFirst - b) < std::abs(rowFirst - a)) std::swap(a, b);
            push(x, a);
            push(x, b);
        }
        push(x, rowOf(values[end], m));
    }
}

void TChartView::DrawCurve(TCanvas& canvas, std::span<const int32_t> values, int32_t offset,
                           double scale, double factor, int32_t from) const {
    std::vector<TPoint>& vertices = scratch_->CurveVertices;
    CurveVertices(values, offset, scale, factor, from, vertices);
    DrawCurveVertices(canvas, vertices);
}

void TChartView::DrawCurveVertices(TCanvas& canvas, const std::vector<TPoint>& vertices) {
    if (vertices.empty()) return;
    if (vertices.size() > 1) canvas.Polyline(vertices);
    canvas.MoveTo(vertices.back().X, vertices.back().Y);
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

} // namespace dorvane
