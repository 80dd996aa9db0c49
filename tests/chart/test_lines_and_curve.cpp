#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using test::RecordingCanvas;

struct Seg {
    TPoint From, To;
    friend bool operator==(const Seg&, const Seg&) = default;
};

std::ostream& operator<<(std::ostream& os, const Seg& s) {
    return os << "(" << s.From.X << "," << s.From.Y << ")->(" << s.To.X << "," << s.To.Y << ")";
}

std::vector<Seg> Segments(const RecordingCanvas& canvas) {
    std::vector<Seg> out;
    for (const auto& op : canvas.OpsOfKind("LineTo"))
        out.push_back({op.Points.at(0), op.Points.at(1)});
    return out;
}

std::vector<Seg> StyledLine(TPoint from, int limit, bool vertical, int style, int width) {
    RecordingCanvas canvas;
    canvas.MoveTo(from.X, from.Y);
    TChart().DrawStyledLine(canvas, limit, vertical, style, width);
    return Segments(canvas);
}

Seg Up(int x, int from, int to) {
    return {{x, from}, {x, to}};
}

TEST(ChartStyledLine, SolidStyleIsUnbrokenInDashesOfTwelveWidths) {
    for (int width : {1, 3}) {
        const auto segs = StyledLine({50, 300}, 100, true, 5, width);
        const int half = width / 2;
        for (int j = -half; j <= half; ++j) {
            int y = 300;
            for (const Seg& s : segs) {
                if (s.From.X != 50 + j) continue;
                EXPECT_EQ(s.From.Y, y) << "width " << width << " column " << 50 + j;
                EXPECT_EQ(s.To.Y, std::max(y - 12 * width, 100)) << "width " << width;
                y = s.To.Y;
            }
            EXPECT_EQ(y, 100) << "width " << width << " column " << 50 + j;
        }
        EXPECT_EQ(segs.size(), width == 1 ? 17u : 18u); // 200/12 -> 17 dashes; 200/36 -> 6 x 3
    }
}

TEST(ChartStyledLine, DashesAndGapsFollowThePattern) {
    const std::vector<Seg> style3 = {Up(50, 300, 288), Up(50, 276, 264), Up(50, 252, 240),
                                     Up(50, 228, 216), Up(50, 204, 192), Up(50, 180, 168),
                                     Up(50, 156, 144), Up(50, 132, 120), Up(50, 108, 100)};
    EXPECT_EQ(StyledLine({50, 300}, 100, true, 3, 1), style3);

    // Style 6 (6, 2, 2, 2) leftwards at width 2: a band three rows high, dash 12, gap 4, dash 4.
    const std::vector<Seg> style6 = {
        {{100, 40}, {88, 40}}, {{100, 41}, {88, 41}}, {{100, 39}, {88, 39}},
        {{84, 40}, {80, 40}},  {{84, 41}, {80, 41}},  {{84, 39}, {80, 39}},
        {{76, 40}, {70, 40}},  {{76, 41}, {70, 41}},  {{76, 39}, {70, 39}},
    };
    EXPECT_EQ(StyledLine({100, 40}, 70, false, 6, 2), style6);
}

// What a styled line covers, read from its segments: for each fixed row or column, one
// character per pixel from the start towards the limit, '#' drawn and '.' not. A segment from
// r to e covers e + 1 .. r, as a line leaves out its end pixel.
std::map<int, std::string> Coverage(const std::vector<Seg>& segs, bool vertical, int start,
                                    int limit) {
    std::map<int, std::string> lines;
    for (const Seg& s : segs) {
        const int fixed = vertical ? s.From.X : s.From.Y;
        const int from = vertical ? s.From.Y : s.From.X;
        const int to = vertical ? s.To.Y : s.To.X;
        EXPECT_EQ(fixed, vertical ? s.To.X : s.To.Y) << s << " is not straight";
        EXPECT_LE(to, from) << s << " runs away from the limit";
        EXPECT_GE(to, limit) << s << " passes the limit";
        std::string& line = lines.try_emplace(fixed, start - limit, '.').first->second;
        for (int p = std::max(to + 1, limit + 1); p <= std::min(from, start); ++p)
            line[start - p] = '#';
    }
    return lines;
}

TEST(ChartStyledLine, EveryStyleDrawsItsDashPattern) {
    // The ten styles as the line-style picker offers them, one character per unit of the line
    // width, dash first, then gap, alternating.
    const char* const patterns[] = {
        "######..",                         // 1: 6, 2
        "##..##..",                         // 2: 2, 2, 2, 2
        "############............",         // 3: 12, 12
        "############....",                 // 4: 12, 4
        "############",                     // 5: solid
        "######..##..",                     // 6: 6, 2, 2, 2
        "############....####....",         // 7: 12, 4, 4, 4
        "############....####....####....", // 8: 12, 4, 4, 4, 4, 4
        "########..##..##..",               // 9: 8, 2, 2, 2, 2, 2
        "########..########..##..",         // 10: 8, 2, 8, 2, 2, 2
    };
    const int start = 300, limit = 100, fixed = 50;
    for (int style = 1; style <= 10; ++style)
        for (const bool vertical : {true, false})
            for (int width : {1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << "style " << style << (vertical ? " up" : " left")
                                                << " width " << width);
                std::string expected;
                while (expected.size() < static_cast<size_t>(start - limit))
                    for (const char c : std::string(patterns[style - 1]))
                        expected.append(width, c);
                expected.resize(start - limit);

                const TPoint from = vertical ? TPoint{fixed, start} : TPoint{start, fixed};
                const auto lines = Coverage(StyledLine(from, limit, vertical, style, width),
                                            vertical, start, limit);
                // A band of 2 × (width div 2) + 1 lines, each with the whole pattern.
                std::map<int, std::string> band;
                for (int j = -(width / 2); j <= width / 2; ++j)
                    band[fixed + j] = expected;
                EXPECT_EQ(lines, band);
            }
}

TEST(ChartStyledLine, FirstDashIsDrawnFromAtOrPastTheLimit) {
    // Clamped to the limit, even when that runs the other way; nothing after it.
    const struct {
        const char* What;
        TPoint From;
        int Limit;
        bool Vertical;
        std::vector<Seg> Expected;
    } cases[] = {
        {"at the limit", {50, 100}, 100, true, {Up(50, 100, 100)}},
        {"below the limit, upwards", {50, 90}, 100, true, {Up(50, 90, 100)}},
        {"left of the limit, leftwards", {60, 40}, 80, false, {{{60, 40}, {80, 40}}}},
        {"one pixel before the limit", {50, 101}, 100, true, {Up(50, 101, 100)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyledLine(c.From, c.Limit, c.Vertical, 3, 1), c.Expected) << c.What;
}

TEST(ChartStyledLine, DegenerateInputsStillEnd) {
    EXPECT_EQ(StyledLine({50, 130}, 100, true, 0, 1), StyledLine({50, 130}, 100, true, 5, 1));
    EXPECT_EQ(StyledLine({50, 130}, 100, true, 11, 0), StyledLine({50, 130}, 100, true, 5, 1));
}

TEST(ChartFrame, LeftBottomThenRightTop) {
    RecordingCanvas canvas;
    TChart().DrawFrame(canvas, Rect(10, 20, 110, 220));
    const std::vector<Seg> expected = {{{10, 20}, {10, 220}},
                                       {{10, 220}, {110, 220}},
                                       {{110, 220}, {110, 20}},
                                       {{110, 20}, {10, 20}}};
    EXPECT_EQ(Segments(canvas), expected);
}

// Rows: IntensityToY(v) = 110 - v for the plot rows 10..109 and VisibleMax 100.
struct CurveCase {
    const char* name;
    int first, visiblePoints, plotWidth;
    double scale;
    int offset;
    double factor;
    int from;
    std::vector<TPoint> vertices;
};

TEST(ChartCurve, ColumnsFirstAndLastPointsWithTheMultiplierStepInsideTheWindow) {
    // Five points over three columns: x = 10, 10, 11, 12, 12: each column through its first
    // and last point.
    // Four points over four columns: x = 10, 11, 12, 13 for points 1..4.
    const CurveCase cases[] = {
        {"plain", 0, 5, 3, 1.0, 0, 1.0, 0, {{10, 100}, {10, 90}, {11, 80}, {12, 70}, {12, 60}}},
        {"scale and offset",
         0,
         5,
         3,
         2.0,
         5,
         1.0,
         0,
         {{10, 85}, {10, 65}, {11, 45}, {12, 25}, {12, 10}}},
        {"raised to the top row",
         0,
         5,
         3,
         3.0,
         0,
         1.0,
         0,
         {{10, 80}, {10, 50}, {11, 20}, {12, 10}}},
        {"from on a skipped column",
         0,
         5,
         3,
         1.0,
         0,
         2.0,
         4,
         {{10, 100}, {10, 90}, {11, 80}, {12, 70}, {12, 10}}},
        {"from inside",
         0,
         5,
         3,
         1.0,
         0,
         0.5,
         2,
         {{10, 100}, {10, 90}, {11, 90}, {11, 95}, {12, 90}, {12, 85}}},
        {"from at the first point",
         1,
         4,
         4,
         1.0,
         0,
         2.0,
         1,
         {{10, 90}, {11, 80}, {12, 70}, {13, 60}}},
        {"from left of the window",
         1,
         4,
         4,
         1.0,
         0,
         2.0,
         0,
         {{10, 90}, {11, 80}, {12, 70}, {13, 60}}},
        {"from right of the window",
         1,
         4,
         4,
         1.0,
         0,
         2.0,
         5,
         {{10, 90}, {11, 80}, {12, 70}, {13, 60}}},
        {"from after the first point",
         1,
         4,
         4,
         1.0,
         0,
         2.0,
         2,
         {{10, 90}, {11, 90}, {11, 50}, {12, 30}, {13, 10}}},
    };
    const int32_t values[] = {10, 20, 30, 40, 50, 60};
    for (const CurveCase& t : cases) {
        TChart c;
        c.LeftBand = 10;
        c.TopBand = 10;
        c.PlotHeight = 100;
        c.VisibleMax = 100;
        c.FirstPoint = t.first;
        c.VisiblePoints = t.visiblePoints;
        c.LastPoint = t.first + t.visiblePoints - 1;
        c.PlotWidth = t.plotWidth;
        RecordingCanvas canvas;
        c.DrawCurve(canvas, values, t.offset, t.scale, t.factor, t.from);
        ASSERT_EQ(canvas.Ops.size(), 1u) << t.name;
        EXPECT_EQ(canvas.Ops[0].Kind, "Polyline") << t.name;
        EXPECT_EQ(canvas.Ops[0].Points, t.vertices) << t.name;
        EXPECT_EQ(canvas.PenPos, t.vertices.back()) << t.name;
    }
}

TEST(ChartCurve, WholePatternOnANarrowPlotHasOneVertexPerColumn) {
    std::array<int32_t, CountSlots> values{};
    TChart c;
    c.LeftBand = 15;
    c.TopBand = 15;
    c.PlotHeight = 300;
    c.PlotWidth = 500;
    c.VisibleMax = 100;
    c.FirstPoint = 0;
    c.VisiblePoints = CountSlots;
    c.LastPoint = CountSlots - 1;
    RecordingCanvas canvas;
    for (int pass = 0; pass < 2; ++pass) { // the reused vertex buffer starts afresh
        canvas.Clear();
        c.DrawCurve(canvas, values, 0, 1.0, 1.0, 0);
        const auto lines = canvas.OpsOfKind("Polyline");
        ASSERT_EQ(lines.size(), 1u);
        const auto& pts = lines[0].Points;
        ASSERT_EQ(pts.size(), 500u);
        for (size_t i = 0; i < pts.size(); ++i)
            ASSERT_EQ(pts[i], (TPoint{static_cast<int>(15 + i), 315}));
    }
}

TEST(ChartCurve, ViewOutsideTheArraysReadsOnlyItsSlots) {
    std::array<int32_t, CountSlots> values{};
    values.front() = 7;
    TChart c;
    c.PlotHeight = 100;
    c.PlotWidth = 100;
    c.VisibleMax = 100;
    c.FirstPoint = -5;
    c.VisiblePoints = CountSlots + 100;
    c.LastPoint = c.FirstPoint + c.VisiblePoints - 1;
    RecordingCanvas canvas;
    c.DrawCurve(canvas, values, 0, 1.0, 1.0, 0);
    ASSERT_EQ(canvas.OpsOfKind("Polyline").size(), 1u);
    EXPECT_EQ(canvas.OpsOfKind("Polyline")[0].Points.front().Y, 100 - 7);
}

// A long pattern squeezed into few columns: each column runs through its first point, its
// lowest and highest values (the nearer one first) and its last point, so a one-point peak or
// dip between samples still shows; a flat column is one vertex.
TEST(ChartCurve, LongPatternsRunThroughEachColumnsExtremes) {
    std::vector<int32_t> values(8001, 20);
    values[5000] = 90; // column 16 (points 4889..5777): a peak and a dip
    values[5003] = 5;
    TChart c;
    c.LeftBand = 10;
    c.TopBand = 10;
    c.PlotHeight = 100;
    c.VisibleMax = 100;
    c.PlotWidth = 10;
    c.FirstPoint = 0;
    c.VisiblePoints = 8001;
    c.LastPoint = 8000;
    struct Case {
        const char* name;
        double factor;
        int32_t from;
        std::vector<TPoint> vertices;
    };
    const std::vector<TPoint> head = {{10, 90}, {11, 90}, {12, 90},  {13, 90}, {14, 90},
                                      {15, 90}, {16, 90}, {16, 105}, {16, 20}, {16, 90}};
    auto with = [&](std::vector<TPoint> tail) {
        std::vector<TPoint> all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] = {
        {"peak and dip", 1.0, 0, with({{17, 90}, {18, 90}, {19, 90}})},
        // From point 6000 on (inside column 17, points 5778..6666) twice as high.
        {"tail multiplied", 2.0, 6000, with({{17, 90}, {17, 70}, {18, 70}, {19, 70}})},
        // From the first point of column 18 on: the step up starts at the last plain value.
        {"tail from a column's first point", 2.0, 6667,
         with({{17, 90}, {18, 90}, {18, 70}, {19, 70}})},
    };
    for (const Case& t : cases) {
        RecordingCanvas canvas;
        c.DrawCurve(canvas, values, 0, 1.0, t.factor, t.from);
        const auto lines = canvas.OpsOfKind("Polyline");
        ASSERT_EQ(lines.size(), 1u) << t.name;
        EXPECT_EQ(lines[0].Points, t.vertices) << t.name;
        EXPECT_EQ(canvas.PenPos, t.vertices.back()) << t.name;
    }
}

// Zoomed in until every point has a column of its own, a long pattern is drawn exactly as the
// same points of a short one, multiplier step included.
TEST(ChartCurve, LongPatternsZoomedInDrawLikeShortOnes) {
    std::vector<int32_t> longValues(20000);
    for (size_t i = 0; i < longValues.size(); ++i)
        longValues[i] = static_cast<int32_t>((i * 37) % 101);
    std::vector<int32_t> shortValues(longValues.begin(), longValues.begin() + CountSlots);
    for (const int32_t first : {0, 1000, 3900}) {
        TChart c;
        c.LeftBand = 15;
        c.TopBand = 15;
        c.PlotHeight = 300;
        c.VisibleMax = 100;
        c.PlotWidth = 250;
        c.FirstPoint = first;
        c.VisiblePoints = 101;
        c.LastPoint = first + 100;
        RecordingCanvas a, b;
        c.DrawCurve(a, longValues, 7, 1.5, 3.0, first + 40);
        c.DrawCurve(b, shortValues, 7, 1.5, 3.0, first + 40);
        EXPECT_EQ(a.OpsOfKind("Polyline")[0].Points, b.OpsOfKind("Polyline")[0].Points) << first;
    }
}

namespace peaks {

// The pixel column and row of a point, written out from the chart's mapping rather than taken
// from it.
int ColumnOf(int i, int first, int visible, int width, int left) {
    return static_cast<int>(
               std::nearbyint(static_cast<double>(i - first) / (visible - 1) * (width - 1))) +
           left;
}
int RowOf(double v, int visibleMax, int height, int top) {
    const int row = height + top - static_cast<int>(std::nearbyint(v / visibleMax * height));
    return std::max(row, top);
}

} // namespace peaks

// One-point peaks at every offset within a column, on short and long patterns and zoomed
// views: at each column the curve spans exactly the rows of the column's points, enters at its
// first point's row and leaves at its last's, so no top is lost and the line between columns
// is that of the full data. With at most one point per column there is one vertex per point.
TEST(ChartCurve, NarrowPeaksAtEveryOffsetKeepTheirTops) {
    struct View {
        int points, first, visible, width;
    };
    const View views[] = {
        {4001, 0, 4001, 750},   // the default picture: about 5.3 points per column
        {4001, 0, 4001, 1905},  // a wide screen: one or two per column
        {4001, 1000, 300, 749}, // zoomed in: one point per column
        {20000, 0, 20000, 613}, // a long scan
        {65536, 0, 65536, 1900},
    };
    for (const View& v : views) {
        TChart c;
        c.LeftBand = 15;
        c.TopBand = 15;
        c.PlotHeight = 500;
        c.VisibleMax = 1200;
        c.PlotWidth = v.width;
        c.FirstPoint = v.first;
        c.VisiblePoints = v.visible;
        c.LastPoint = v.first + v.visible - 1;
        // Every point of one column a little right of the middle, and the first of the next.
        const int middle = v.first + v.visible / 2;
        const int x0 = peaks::ColumnOf(middle, v.first, v.visible, v.width, 15);
        int a = middle;
        while (peaks::ColumnOf(a - 1, v.first, v.visible, v.width, 15) == x0)
            --a;
        int b = middle;
        while (peaks::ColumnOf(b + 1, v.first, v.visible, v.width, 15) <= x0 + 1)
            ++b;
        for (int peak = a; peak <= b; ++peak) {
            std::vector<int32_t> values(v.points);
            for (int i = 0; i < v.points; ++i)
                values[i] = 100 + (i * 7) % 13; // a little noise, so columns differ
            values[peak] = 1000;
            RecordingCanvas canvas;
            c.DrawCurve(canvas, values, 0, 1.0, 1.0, 0);
            const auto lines = canvas.OpsOfKind("Polyline");
            ASSERT_EQ(lines.size(), 1u);
            const auto& pts = lines[0].Points;

            // The brute force: every visible point's pixel.
            struct Span {
                int first = 0, last = 0, low = 0, high = 0, count = 0;
            };
            std::vector<Span> columns(15 + v.width);
            for (int i = v.first; i <= v.first + v.visible - 1; ++i) {
                const int x = peaks::ColumnOf(i, v.first, v.visible, v.width, 15);
                const int y = peaks::RowOf(values[i], 1200, 500, 15);
                Span& s = columns[x];
                if (s.count++ == 0) s.first = s.low = s.high = y;
                s.last = y;
                s.low = std::max(s.low, y);
                s.high = std::min(s.high, y);
            }
            std::vector<std::vector<int>> drawn(15 + v.width);
            for (size_t k = 0; k < pts.size(); ++k) {
                if (k > 0) {
                    ASSERT_GE(pts[k].X, pts[k - 1].X) << "vertices go left to right";
                }
                drawn[pts[k].X].push_back(pts[k].Y);
            }
            bool onePerColumn = true;
            for (int x = 0; x < 15 + v.width; ++x) {
                const Span& s = columns[x];
                const std::vector<int>& rows = drawn[x];
                ASSERT_EQ(rows.empty(), s.count == 0) << "column " << x;
                if (s.count == 0) continue;
                EXPECT_EQ(rows.front(), s.first) << "column " << x;
                EXPECT_EQ(rows.back(), s.last) << "column " << x;
                EXPECT_EQ(*std::min_element(rows.begin(), rows.end()), s.high) << "column " << x;
                EXPECT_EQ(*std::max_element(rows.begin(), rows.end()), s.low) << "column " << x;
                EXPECT_LE(rows.size(), 4u);
                onePerColumn = onePerColumn && s.count == 1;
            }
            const int peakX = peaks::ColumnOf(peak, v.first, v.visible, v.width, 15);
            EXPECT_EQ(*std::min_element(drawn[peakX].begin(), drawn[peakX].end()),
                      peaks::RowOf(1000, 1200, 500, 15))
                << v.points << " points, peak at " << peak;
            if (onePerColumn) {
                EXPECT_EQ(pts.size(), static_cast<size_t>(v.visible));
            }
        }
    }
}

} // namespace
} // namespace dorvane
