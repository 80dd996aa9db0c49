#include "chart/Chart.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

// 4001 points from 2.005° in steps of 0.02, one column per point: XToPoint(x) = x - 15.
class ChartZoom : public ::testing::Test {
  protected:
    void SetUp() override {
        c.LeftBand = 15;
        c.TopBand = 15;
        c.PlotWidth = 4001;
        c.PlotHeight = 301;
        c.Start2Theta = 2.005;
        c.Step = 0.02;
        c.PointCount = 4001;
        c.End2Theta = 2.005 + 4000 * 0.02;
        c.FullMax = 1050;
        c.ShowWholeDiffractogram();
    }

    void ExpectView(double min, double max, int first, int points, int top) {
        EXPECT_NEAR(c.VisibleMin2Theta, min, 1e-9);
        EXPECT_NEAR(c.VisibleMax2Theta, max, 1e-9);
        EXPECT_EQ(c.FirstPoint, first);
        EXPECT_EQ(c.VisiblePoints, points);
        EXPECT_EQ(c.LastPoint, first + points - 1);
        EXPECT_EQ(c.VisibleMax, top);
    }

    TChart c;
};

TEST_F(ChartZoom, WholePatternFromTheGrid) {
    ExpectView(2.005, 82.005, 0, 4001, 1050);
}

TEST_F(ChartZoom, BandEndsSnapToMultiplesOfTheStepFromZero) {
    // Point 400 lies at 10.005°: Round(500.25) x 0.02 = 10.00, FirstPoint Round(399.75) = 400.
    // Row 165 is 150 of 300 rows up: 525 counts.
    c.ZoomToBand(15 + 400, 15 + 900, 165);
    ExpectView(10.00, 20.00, 400, 501, 525);
    EXPECT_LT(c.VisibleMin2Theta, c.Start2Theta + c.FirstPoint * c.Step);
}

TEST_F(ChartZoom, ZoomsNestAndTheWholePatternComesBack) {
    c.ZoomToBand(15 + 400, 15 + 900, 165);
    // Now 501 points over 4001 columns: column 800 is point 400 + 100.
    c.ZoomToBand(15 + 800, 15 + 1600, 15);
    ExpectView(12.00, 14.00, 500, 101, 525);
    c.ShowWholeDiffractogram();
    ExpectView(2.005, 82.005, 0, 4001, 1050);
}

TEST_F(ChartZoom, StoredWindowIsShownAsIs) {
    c.ZoomToBand(15 + 400, 15 + 900, 165);
    c.ShowWindow(5.0, 15.0, 777);
    ExpectView(5.0, 15.0, 150, 501, 777); // Round(149.75)
}

TEST_F(ChartZoom, BandOnTheBottomRowKeepsAPositiveTop) {
    c.ZoomToBand(15 + 400, 15 + 900, 15 + 300);
    EXPECT_EQ(c.VisibleMax, 1);
    EXPECT_EQ(c.IntensityToY(1), 15);
}

TEST_F(ChartZoom, NoGridLeavesTheViewAlone) {
    c.Step = 0.0;
    c.ZoomToBand(15 + 400, 15 + 900, 165);
    ExpectView(2.005, 82.005, 0, 4001, 1050);
    c.ShowWholeDiffractogram();
    EXPECT_EQ(c.VisiblePoints, 1);
    EXPECT_EQ(c.LastPoint, 0);
}

} // namespace
} // namespace dorvane
