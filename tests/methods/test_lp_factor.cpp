#include "methods/CurvePlot.h"
#include "physics/LpFactor.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvane {
namespace {

struct LpCase {
    double TwoTheta;
    double Lp1, Lp2, Lp3;
};

// At 90° 2θ, cos 2θ = 0: Lp1 = 1 / (sin 45° · sin 90°) = √2, Lp3 = 1 / sin 45° = √2 and
// Lp2 = 1 / (sin 45° · sin((π/4)^0.8)) with (π/4)^0.8 = 0.824272 rad. The rest were worked out
// the same way with a calculator.
const LpCase LpCases[] = {
    {2.0, 3281.640123, 2920.919343, 114.5275886},
    {10.0, 130.1565729, 159.5590945, 22.6014517},
    {26.6, 17.46982474, 25.57217179, 7.822272789},
    {90.0, 1.414213562, 1.926576199, 1.414213562},
};

TEST(LpFactor, ThreeFormulasAgainstHandValues) {
    for (const LpCase& c : LpCases) {
        SCOPED_TRACE(c.TwoTheta);
        EXPECT_NEAR(LpFactor(c.TwoTheta, TLpOption::Lp1), c.Lp1, c.Lp1 * 1e-9);
        EXPECT_NEAR(LpFactor(c.TwoTheta, TLpOption::Lp2), c.Lp2, c.Lp2 * 1e-9);
        EXPECT_NEAR(LpFactor(c.TwoTheta, TLpOption::Lp3), c.Lp3, c.Lp3 * 1e-9);
        EXPECT_EQ(LpFactor(c.TwoTheta, TLpOption::LpNone), 0.0);
    }
}

TEST(LpFactor, OriginAndNegativeAnglesStayFinite) {
    for (TLpOption o : {TLpOption::Lp1, TLpOption::Lp2, TLpOption::Lp3}) {
        const double atFloor = LpFactor(SmallestLpTwoTheta, o);
        EXPECT_TRUE(std::isfinite(atFloor));
        EXPECT_GT(atFloor, LpFactor(1.0, o));
        EXPECT_EQ(LpFactor(0.0, o), atFloor);
        EXPECT_EQ(LpFactor(-3.0, o), atFloor);
        EXPECT_EQ(LpFactor(std::nan(""), o), atFloor);
    }
}

TEST(PointTwoTheta, FollowsTheGrid) {
    TChart chart;
    chart.Start2Theta = 2.0;
    chart.Step = 0.02;
    EXPECT_DOUBLE_EQ(PointTwoTheta(chart, 0), 2.0);
    EXPECT_DOUBLE_EQ(PointTwoTheta(chart, 150), 5.0);
}

TEST(PlotCurveBuffer, AxesThenOneVertexPerColumnWithDivisorPointCount) {
    test::RecordingCanvas canvas(10, 11);
    TCurveBuffer curve;
    curve.CurveMax = 10.0;
    for (int k = 0; k < 20; ++k)
        curve.CurveBuffer[k] = k; // climbs to 19, above the top
    PlotCurveBuffer(canvas, 10, 11, curve, 20);

    const auto fills = canvas.OpsOfKind("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].R, Rect(0, 0, 10, 11));
    EXPECT_EQ(fills[0].Brush.Color, clBtnFace);

    const auto lines = canvas.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 2u + 10u);
    EXPECT_EQ(lines[0].Points[1], (TPoint{0, 10}));
    EXPECT_EQ(lines[1].Points[1], (TPoint{9, 10}));
    // Start at H - round(H * v0 / max) = 11.
    EXPECT_EQ(lines[2].Points[0], (TPoint{0, 11}));
    // x = round(k / 20 * 10): k = 1 gives 0 (same column, skipped), k = 2 gives 1, and so on;
    // y = 11 - round(10 * v / 10) + 1.
    EXPECT_EQ(lines[2].Points[1], (TPoint{1, 10}));
    EXPECT_EQ(lines[3].Points[1], (TPoint{2, 9}));
    // k = 19: x = round(9.5) = 10 (ties to even), above the top: y = 12 - 19 = -7.
    EXPECT_EQ(lines.back().Points[1], (TPoint{10, -7}));
}

TEST(PlotCurveBuffer, WithoutAPositiveTopOnlyTheAxes) {
    for (double top : {0.0, -1.0, std::nan(""), double{INFINITY}}) {
        test::RecordingCanvas canvas(10, 11);
        TCurveBuffer curve;
        curve.CurveMax = top;
        PlotCurveBuffer(canvas, 10, 11, curve, 5);
        EXPECT_EQ(canvas.OpsOfKind("LineTo").size(), 2u) << top;
    }
}

TEST(ShowCentredMessage, TruncatedHalvesOfTheBox) {
    test::RecordingCanvas canvas(241, 225);
    canvas.Widths["Please wait"] = 61;
    canvas.Heights["Please wait"] = 13;
    ShowCentredMessage(canvas, 241, 225, "Please wait");
    const auto texts = canvas.OpsOfKind("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Points[0], (TPoint{120 - 30, 112 - 6}));
    EXPECT_EQ(texts[0].Brush.Color, clBtnFace);
}

} // namespace
} // namespace dorvane
