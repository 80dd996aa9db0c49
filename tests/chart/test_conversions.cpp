#include "chart/Chart.h"
#include "core/Numbers.h"
#include "core/Radiation.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(ChartConversions, AnglesStandAtTheirOwnColumnColumnsReadTheirGridPoint) {
    TChart c = ExampleChart();
    EXPECT_EQ(c.AngleToX(12.0), c.PointToX(500));
    EXPECT_DOUBLE_EQ(c.XToAngle(15 + 250), 12.0);
    // Zoomed in to 51 points, ten columns apart: an angle between two points lies between
    // their columns; a column reads the point nearest to it.
    c.FirstPoint = 475;
    c.VisiblePoints = 51;
    c.LastPoint = 525;
    EXPECT_EQ(c.PointToX(500), 15 + 250);
    EXPECT_EQ(c.PointToX(501), 15 + 260);
    EXPECT_EQ(c.AngleToX(12.01), 15 + 255);
    EXPECT_EQ(c.AngleToX(12.002), 15 + 251);
    EXPECT_DOUBLE_EQ(c.XToAngle(15 + 254), 12.0);
    EXPECT_DOUBLE_EQ(c.XToAngle(15 + 256), 12.02);
    EXPECT_DOUBLE_EQ(c.PixelAngle(15 + 255), 12.01);
}

// The square-root and logarithmic views, worked by hand on a plot of 300 rows under the top
// band, top at 10000 counts: sqrt(2500) is half of sqrt(10000); log10(1 + 99) is half of
// log10(1 + 10000) to within 1e-5. The linear view is as ever.
TEST(ChartConversions, IntensityViewsPlaceCountsByTheirRootOrLogarithm) {
    TChart c = ExampleChart();
    c.VisibleMax = 10000;
    struct Case {
        TIntensityView view;
        double v;
        int y;
    };
    const Case cases[] = {
        {TIntensityView::Linear, 2500, 315 - 75},      {TIntensityView::Linear, 10000, 15},
        {TIntensityView::SquareRoot, 2500, 315 - 150}, {TIntensityView::SquareRoot, 100, 315 - 30},
        {TIntensityView::SquareRoot, 10000, 15},       {TIntensityView::SquareRoot, 0, 315},
        {TIntensityView::SquareRoot, -100, 315 + 30},  {TIntensityView::Logarithmic, 99, 315 - 150},
        {TIntensityView::Logarithmic, 9, 315 - 75},    {TIntensityView::Logarithmic, 0, 315},
        {TIntensityView::Logarithmic, 10000, 15},      {TIntensityView::Logarithmic, -9, 315 + 75},
    };
    for (const Case& t : cases) {
        c.IntensityView = t.view;
        EXPECT_EQ(c.IntensityToY(t.v), t.y) << static_cast<int>(t.view) << ": " << t.v;
    }
    // Back from rows: the top row is the top, the last row 0, and a row reads the counts whose
    // view height it has (row 165 is 149 rows up of 299).
    for (TIntensityView view : {TIntensityView::SquareRoot, TIntensityView::Logarithmic}) {
        c.IntensityView = view;
        EXPECT_EQ(c.YToIntensity(15), 10000);
        EXPECT_EQ(c.YToIntensity(314), 0);
    }
    c.IntensityView = TIntensityView::SquareRoot;
    EXPECT_EQ(c.YToIntensity(165), Round(std::pow(149.0 / 299 * 100, 2)));
    c.IntensityView = TIntensityView::Logarithmic;
    EXPECT_EQ(c.YToIntensity(165), Round(std::pow(10.0, 149.0 / 299 * std::log10(10001.0)) - 1));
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
