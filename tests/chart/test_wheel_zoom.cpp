// The mouse wheel's zoom about the pointer and its panning, and the colors of new curves.

#include "chart/CurveColors.h"
#include "chart/WheelZoom.h"

#include <gtest/gtest.h>

#include <set>

namespace dorvane {
namespace {

// 1001 points from 2° in steps of 0.02 on a plot of 1001 columns from x = 15.
class Wheel : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LeftBand = 15;
        w.PlotWidth = 1001;
        w.PlotHeight = 301;
        w.Start2Theta = 2.0;
        w.Step = 0.02;
        w.PointCount = 1001;
        w.End2Theta = 22.0;
        w.FullMax = 1050;
        w.ShowWholeDiffractogram();
        w.VisibleMax = 600; // as a zoom band left it
    }
    int X(double fraction) const { return 15 + static_cast<int>(fraction * 1000 + 0.5); }
    // The window is made of whole grid points and keeps the top intensity.
    void ExpectConsistent() const {
        EXPECT_EQ(w.LastPoint, w.FirstPoint + w.VisiblePoints - 1);
        EXPECT_GE(w.FirstPoint, 0);
        EXPECT_LE(w.LastPoint, w.PointCount - 1);
        EXPECT_DOUBLE_EQ(w.VisibleMin2Theta, w.Start2Theta + w.FirstPoint * w.Step);
        EXPECT_DOUBLE_EQ(w.VisibleMax2Theta, w.Start2Theta + w.LastPoint * w.Step);
        EXPECT_EQ(w.VisibleMax, 600);
    }
    TChart w;
};

TEST_F(Wheel, ZoomKeepsTheAngleUnderThePointer) {
    struct Case {
        double Fraction; // of the plot's width where the pointer is
        int First, Last;
    } cases[] = {
        {0.0, 0, 800},    // the left edge stays
        {1.0, 200, 1000}, // the right edge stays
        {0.25, 50, 850},  // point 250 stays a quarter in
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(WheelZoom(w, X(c.Fraction), 1.0));
        EXPECT_EQ(w.FirstPoint, c.First) << c.Fraction;
        EXPECT_EQ(w.LastPoint, c.Last) << c.Fraction;
        ExpectConsistent();
    }
}

TEST_F(Wheel, ZoomStopsAtTwentySixPointsAndAtTheWholePattern) {
    for (int i = 0; i < 60; ++i)
        WheelZoom(w, X(0.5), 1.0);
    EXPECT_EQ(w.VisiblePoints, MinWheelPoints);
    EXPECT_FALSE(WheelZoom(w, X(0.5), 1.0));
    ExpectConsistent();
    // Narrow windows still widen by at least a point per notch.
    const int narrow = w.VisiblePoints;
    ASSERT_TRUE(WheelZoom(w, X(0.5), -0.1));
    EXPECT_GT(w.VisiblePoints, narrow);
    for (int i = 0; i < 60; ++i)
        WheelZoom(w, X(0.9), -1.0);
    EXPECT_EQ(w.FirstPoint, 0);
    EXPECT_EQ(w.LastPoint, 1000);
    EXPECT_FALSE(WheelZoom(w, X(0.5), -1.0));
    ExpectConsistent();
}

TEST_F(Wheel, OutwardZoomNearAnEdgeStaysInsideThePattern) {
    w.ShowWindow(2.0, 6.0, 600); // points 0..200
    ASSERT_TRUE(WheelZoom(w, X(0.9), -1.0));
    EXPECT_EQ(w.FirstPoint, 0);
    EXPECT_EQ(w.LastPoint, 250);
    ExpectConsistent();
}

TEST_F(Wheel, PanMovesByATenthAndStopsAtTheEnds) {
    w.ShowWindow(10.0, 14.0, 600); // points 400..600
    ASSERT_TRUE(WheelPan(w, 1.0));
    EXPECT_EQ(w.FirstPoint, 380);
    ASSERT_TRUE(WheelPan(w, -2.0));
    EXPECT_EQ(w.FirstPoint, 420);
    EXPECT_EQ(w.VisiblePoints, 201);
    for (int i = 0; i < 20; ++i)
        WheelPan(w, -1.0);
    EXPECT_EQ(w.LastPoint, 1000);
    EXPECT_FALSE(WheelPan(w, -1.0));
    ExpectConsistent();
    EXPECT_FALSE(WheelPan(w, 0.0));
}

TEST_F(Wheel, NoViewNoChange) {
    TChart empty;
    EXPECT_FALSE(WheelZoom(empty, 100, 1.0));
    EXPECT_FALSE(WheelPan(empty, 1.0));
}

TEST(CurveColors, BlackUnlessColouredThenDistinctForAPaletteRound) {
    EXPECT_EQ(NewCurveColor(false, 3), clBlack);
    std::set<TColor> seen;
    for (int p = 0; p < static_cast<int>(CurvePalette.size()); ++p)
        seen.insert(NewCurveColor(true, p));
    EXPECT_EQ(seen.size(), CurvePalette.size());
    EXPECT_NE(NewCurveColor(true, 0), clBlack); // the first pattern is colored too
    EXPECT_EQ(NewCurveColor(true, 14), NewCurveColor(true, 0));
}

} // namespace
} // namespace dorvane
