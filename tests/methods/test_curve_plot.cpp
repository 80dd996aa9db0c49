// The small plots of the LpG2 window: a curve buffer over its axes and a centred message.

#include "methods/CurvePlot.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvane {
namespace {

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
