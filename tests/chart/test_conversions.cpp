#include "chart/Chart.h"
#include "core/Radiation.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

// A plot 501 x 300 pixels under a 15-pixel top band, 1001 visible points, top at 1000 counts.
TChart ExampleChart() {
    TChart c;
    c.LeftBand = 15;
    c.TopBand = 15;
    c.PlotWidth = 501;
    c.PlotHeight = 300;
    c.FirstPoint = 0;
    c.VisiblePoints = 1001;
    c.LastPoint = 1000;
    c.VisibleMax = 1000;
    c.Start2Theta = 2.0;
    c.Step = 0.02;
    return c;
}

TEST(ChartConversions, PointsMapToColumnsAndBack) {
    const TChart c = ExampleChart();
    EXPECT_EQ(c.PointToX(0), 15);
    EXPECT_EQ(c.PointToX(500), 15 + 250);
    EXPECT_EQ(c.PointToX(1000), 15 + 500);
    EXPECT_EQ(c.XToPoint(15 + 250), 500);
    // Half a column rounds to the even point: (1/500) * 1000 = 2, (0.5/500)*1000 = 1.
    EXPECT_EQ(c.XToPoint(16), 2);
    EXPECT_EQ(c.PointToX(1), 15 + 0); // 0.5 rounds to even 0
    EXPECT_EQ(c.PointToX(3), 15 + 2); // 1.5 rounds to even 2
}

TEST(ChartConversions, IntensitiesMapToRowsAndBack) {
    const TChart c = ExampleChart();
    struct Case {
        double v;
        int y;
    };
    for (const Case& t : {Case{0, 315}, Case{1000, 15}, Case{500, 165}, Case{2000, -285}})
        EXPECT_EQ(c.IntensityToY(t.v), t.y) << t.v;
    EXPECT_EQ(c.YToIntensity(15), 1000);
    EXPECT_EQ(c.YToIntensity(314), 0);
    EXPECT_EQ(c.YToIntensity(164), 502); // not an exact inverse: 150/299 * 1000 = 501.67
}

TEST(ChartConversions, AnglesSnapToTheNearestGridPoint) {
    const TChart c = ExampleChart();
    EXPECT_EQ(c.AngleToX(12.0), c.PointToX(500));
    EXPECT_EQ(c.AngleToX(12.009), c.PointToX(500));
    EXPECT_EQ(c.AngleToX(12.011), c.PointToX(501));
    EXPECT_DOUBLE_EQ(c.XToAngle(15 + 250), 12.0);
}

TEST(ChartConversions, DSpacingUsesTheChartsWavelength) {
    // d = λ / (2 sin θ), worked by hand for each lamp.
    const struct {
        double Wavelength, TwoTheta, D;
    } cases[] = {
        {1.5418, 20.0, 4.439436},  // Cu
        {1.93728, 20.0, 5.578175}, // Fe
        {1.79021, 8.0, 12.831856}, // Co
        {1.5418, 5.2, 16.994030},  // the glycolated smectite's 001
    };
    for (const auto& k : cases) {
        TChart c;
        c.Wavelength = k.Wavelength;
        EXPECT_NEAR(c.AngleToD(k.TwoTheta), k.D, 1e-6) << k.Wavelength << " " << k.TwoTheta;
        EXPECT_NEAR(c.DToAngle(k.D), k.TwoTheta, 1e-5) << k.Wavelength << " " << k.D;
    }
}

TEST(ChartConversions, ZeroDivisorsGiveTheEdgeNotGarbage) {
    TChart c = ExampleChart();
    c.VisiblePoints = 1;
    c.PlotWidth = 1;
    c.PlotHeight = 1;
    c.VisibleMax = 0;
    c.Step = 0.0;
    EXPECT_EQ(c.PointToX(7), 15);
    EXPECT_EQ(c.XToPoint(40), 0);
    EXPECT_EQ(c.IntensityToY(500), 16);
    EXPECT_EQ(c.YToIntensity(3), 0);
    EXPECT_EQ(c.AngleToX(10.0), 15);
    EXPECT_DOUBLE_EQ(c.XToAngle(40), 2.0);
}

} // namespace
} // namespace dorvane
