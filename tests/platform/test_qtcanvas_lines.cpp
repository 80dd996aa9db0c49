// Lines on the Qt canvas: end points left unpainted, exact Bresenham pixels, pen styles,
// and long lines cut to the surface.

#include "ImageProbe.h"

#include "platform/qt/PixelRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace dorvane::test {
namespace {

using Pixels = std::set<std::pair<int, int>>;

struct LineCase {
    const char* Name;
    TPoint From;
    TPoint To;
};

const LineCase LineCases[] = {
    {"right", {3, 5}, {20, 5}},       {"left", {20, 5}, {3, 5}},
    {"down", {7, 2}, {7, 25}},        {"up", {7, 25}, {7, 2}},
    {"down-right", {2, 2}, {12, 12}}, {"up-left", {12, 12}, {2, 2}},
    {"down-left", {15, 3}, {5, 13}},  {"up-right", {5, 13}, {15, 3}},
    {"shallow", {1, 1}, {30, 9}},     {"steep back", {22, 28}, {17, 1}},
};

class LineToTest : public ::testing::TestWithParam<LineCase> {};

// Every pixel of a line lies within half a pixel of the ideal line along the minor axis, the
// start point is painted, the end point is not, and there is one pixel per major step.
TEST_P(LineToTest, PaintsBresenhamPixelsWithoutTheEndPoint) {
    const LineCase c = GetParam();
    ImageProbe probe;
    probe.Canvas().MoveTo(c.From.X, c.From.Y);
    probe.Canvas().LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(probe.Canvas().PenPos, c.To);
    const Pixels painted = probe.Painted();

    const int dx = c.To.X - c.From.X;
    const int dy = c.To.Y - c.From.Y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(static_cast<int>(painted.size()), steps);
    EXPECT_TRUE(painted.count({c.From.X, c.From.Y}));
    EXPECT_FALSE(painted.count({c.To.X, c.To.Y}));
    for (int i = 0; i < steps; ++i) {
        const double x = c.From.X + dx * double(i) / steps;
        const double y = c.From.Y + dy * double(i) / steps;
        // Ties of the rounding go either way.
        const bool found = painted.count({int(std::floor(x + 0.5)), int(std::floor(y + 0.5))}) ||
                           painted.count({int(std::ceil(x - 0.5)), int(std::ceil(y - 0.5))});
        EXPECT_TRUE(found) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, LineToTest, ::testing::ValuesIn(LineCases),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return name;
                         });

TEST(QtCanvasLines, PolylineJointsArePaintedOnceAndTheLastPointNot) {
    const std::vector<TPoint> points{{2, 2}, {20, 2}, {20, 15}, {5, 25}};
    ImageProbe probe;
    probe.Canvas().Polyline(points);
    const Pixels painted = probe.Painted();
    EXPECT_TRUE(painted.count({20, 2}));
    EXPECT_TRUE(painted.count({20, 15}));
    EXPECT_FALSE(painted.count({5, 25}));
    EXPECT_EQ(painted.size(), 18u + 13u + 15u);
}

// A wide image and thousands of points, as a diffractogram on screen.
TEST(QtCanvasLines, LongPolylineEqualsItsSegmentsDrawnWithLineTo) {
    std::mt19937 random(7);
    std::vector<TPoint> points;
    for (int i = 0; i < 4000; ++i)
        points.push_back({i / 5, 20 + int(random() % 160)});
    ImageProbe one(800, 200);
    one.Canvas().Polyline(points);
    ImageProbe many(800, 200);
    many.Canvas().MoveTo(points[0].X, points[0].Y);
    for (size_t i = 1; i < points.size(); ++i)
        many.Canvas().LineTo(points[i].X, points[i].Y);
    EXPECT_EQ(one.Finished(), many.Finished());
}

// Images that cannot be written word by word go through the paint engine; both paths agree.
TEST(QtCanvasLines, EveryImageFormatGetsTheSamePixels) {
    const std::vector<TPoint> points{{1, 1}, {38, 7}, {4, 28}, {30, 20}};
    ImageProbe direct(40, 30, QImage::Format_RGB32);
    ImageProbe engine(40, 30, QImage::Format_RGB888);
    for (ImageProbe* probe : {&direct, &engine}) {
        probe->Canvas().Pen.Color = clRed;
        probe->Canvas().Polyline(points);
        probe->Canvas().Pen.Mode = TPenMode::pmNotXor;
        probe->Canvas().MoveTo(0, 10);
        probe->Canvas().LineTo(40, 12);
    }
    EXPECT_EQ(direct.Finished(), engine.Finished().convertToFormat(QImage::Format_RGB32));
}

TEST(QtCanvasLines, PenStylesAndWidths) {
    {
        ImageProbe probe;
        probe.Canvas().Pen.Style = TPenStyle::psClear;
        probe.Canvas().MoveTo(0, 5);
        probe.Canvas().LineTo(30, 5);
        EXPECT_EQ(probe.Canvas().PenPos, (TPoint{30, 5}));
        EXPECT_TRUE(probe.Painted().empty());
    }
    for (TPenStyle style : {TPenStyle::psDash, TPenStyle::psDot}) {
        ImageProbe probe;
        probe.Canvas().Pen.Style = style;
        probe.Canvas().MoveTo(0, 5);
        probe.Canvas().LineTo(30, 5);
        const Pixels painted = probe.Painted();
        EXPECT_TRUE(painted.count({0, 5}));
        EXPECT_GT(painted.size(), 8u);
        EXPECT_LT(painted.size(), 25u) << "gaps expected";
    }
    {
        ImageProbe probe;
        probe.Canvas().Pen.Width = 3;
        probe.Canvas().MoveTo(5, 10);
        probe.Canvas().LineTo(30, 10);
        const TRect box = probe.PaintedBox();
        EXPECT_EQ(box.Top, 9);
        EXPECT_EQ(box.Bottom, 12);
        EXPECT_LE(std::abs(box.Left - 5), 2);
    }
}

TEST(QtCanvasLines, LinesReachingFarOutsideAreCutToTheSurface) {
    ImageProbe probe;
    probe.Canvas().MoveTo(-2000000000, 5);
    probe.Canvas().LineTo(2000000000, 5);
    probe.Canvas().MoveTo(7, 2000000000);
    probe.Canvas().LineTo(7, -2000000000);
    const Pixels painted = probe.Painted();
    EXPECT_EQ(painted.size(), 40u + 30u - 1u);
}

// Starting the walk where the line enters the bounds gives the pixels (and the dash phase) of
// the whole walk.
TEST(PixelRaster, CutWalkMatchesTheWholeWalk) {
    std::mt19937 random(3);
    const TRect everything{-1000, -1000, 1000, 1000};
    const TRect window{-20, -10, 30, 25};
    for (int n = 0; n < 500; ++n) {
        const TPoint a{int(random() % 1600) - 800, int(random() % 1600) - 800};
        const TPoint b{int(random() % 1600) - 800, int(random() % 1600) - 800};
        PixelPattern wholePattern(TPenStyle::psDash);
        PixelPattern cutPattern(TPenStyle::psDash);
        std::vector<TPoint> whole, cut;
        AppendLinePixels(a, b, everything, wholePattern, whole);
        AppendLinePixels(a, b, window, cutPattern, cut);
        std::vector<TPoint> expected;
        for (TPoint p : whole)
            if (p.X >= window.Left && p.X < window.Right && p.Y >= window.Top &&
                p.Y < window.Bottom)
                expected.push_back(p);
        ASSERT_EQ(cut, expected) << a.X << "," << a.Y << " -> " << b.X << "," << b.Y;
        // The pattern carries on identically into the next segment.
        EXPECT_EQ(wholePattern.Next(), cutPattern.Next());
    }
}

} // namespace
} // namespace dorvane::test
