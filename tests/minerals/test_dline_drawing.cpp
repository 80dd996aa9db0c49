#include "MarksFixture.h"
#include "minerals/ReferenceMarksDrawing.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace dorvane;
using namespace dorvane::test;

namespace {

struct DLineDrawing : ::testing::Test {
    TChart w = MarksChart();
    RecordingCanvas canvas{800, 400};
    std::unique_ptr<TDiffractogram> current = std::make_unique<TDiffractogram>();
    TDLinePaint paint;

    DLineDrawing() {
        current->Scale = 1.0;
        std::fill(current->SmoothedCounts.begin(), current->SmoothedCounts.end(), 200);
        paint.Current = current.get();
    }

    int ColumnOfOrder(double d, int n) const { return w.AngleToX(w.DToAngle(d / n)); }
};

struct OrdersCase {
    double D;
    double Min2Theta, Max2Theta;
    int FirstOrder, LastOrder;
};

} // namespace

TEST_F(DLineDrawing, DrawsTheOrdersWhoseAnglesLieInTheWindow) {
    const OrdersCase cases[] = {
        {14.0, 3.0, 30.0, 1, 4},  // 6.31°, 12.64°, 19.0°, 25.4°; the fifth is at 31.9°
        {30.0, 3.0, 30.0, 2, 10}, // the first order, 2.94°, lies left of the window
        {14.0, 8.0, 20.0, 2, 3},
    };
    for (const OrdersCase& c : cases) {
        SCOPED_TRACE(c.D);
        w.ShowWindow(c.Min2Theta, c.Max2Theta, 1000);
        w.DLines.RemoveAll();
        w.DLines.AddDLine(c.D);
        canvas.Clear();
        DrawDLines(w.DLines, w, canvas, false, false, paint);

        std::vector<int> expected;
        for (int n = c.FirstOrder; n <= c.LastOrder; ++n)
            expected.push_back(ColumnOfOrder(c.D, n));
        EXPECT_EQ(Columns(canvas), expected);
    }
}

TEST_F(DLineDrawing, AnOrderRisesToTwiceTheCurveAndIsCutAtTheTopOfThePlot) {
    w.DLines.AddDLine(14.0);
    const int x2 = ColumnOfOrder(14.0, 2);
    // The curve is 200 counts high except around the second order, where it passes half the
    // plot height.
    const int i2 = static_cast<int>(std::lround((w.DToAngle(7.0) - w.Start2Theta) / w.Step));
    current->SmoothedCounts[static_cast<size_t>(i2)] = 600;
    w.DLines.Style[1] = 5; // solid, one segment per order
    DrawDLines(w.DLines, w, canvas, false, false, paint);

    const auto top = TopRowByColumn(canvas);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top.at(ColumnOfOrder(14.0, 1)), w.IntensityToY(400));
    EXPECT_EQ(top.at(x2), w.IntensityToY(w.VisibleMax));
    const CanvasOp first = canvas.OpsOfKind("LineTo").front();
    EXPECT_EQ(first.Points[0].Y, w.IntensityToY(0) - 2);
    EXPECT_EQ(first.Pen.Color, clGreen);
}

TEST_F(DLineDrawing, TheScaleAndOffsetOfTheCurrentPatternCount) {
    current->Scale = 0.5;
    current->Offset = 50;
    w.DLines.AddDLine(14.0);
    DrawDLines(w.DLines, w, canvas, false, false, paint);
    EXPECT_EQ(TopRowByColumn(canvas).at(ColumnOfOrder(14.0, 1)), w.IntensityToY(300));
}

TEST_F(DLineDrawing, OnlyTheDraggedSeriesIsDrawnOnTheOverlayInRedAtFullHeight) {
    w.DLines.AddDLine(14.0);
    w.DLines.AddDLine(10.0);
    w.DLines.Dragged[2] = true;

    DrawDLines(w.DLines, w, canvas, false, false, paint);
    EXPECT_EQ(Columns(canvas).front(), ColumnOfOrder(14.0, 1)); // the still series only
    EXPECT_EQ(TopRowByColumn(canvas).count(ColumnOfOrder(10.0, 1)), 0u);

    canvas.Clear();
    DrawDLines(w.DLines, w, canvas, true, false, paint);
    const auto top = TopRowByColumn(canvas);
    ASSERT_EQ(top.count(ColumnOfOrder(10.0, 1)), 1u);
    EXPECT_EQ(top.at(ColumnOfOrder(10.0, 1)), w.IntensityToY(w.VisibleMax));
    EXPECT_EQ(top.count(ColumnOfOrder(14.0, 1)), 0u);
    for (const CanvasOp& op : canvas.OpsOfKind("LineTo"))
        EXPECT_EQ(op.Pen.Color, clRed);

    canvas.Clear();
    paint.DraggedOutside = true;
    DrawDLines(w.DLines, w, canvas, true, false, paint);
    EXPECT_TRUE(canvas.Ops.empty());
}

TEST_F(DLineDrawing, PrintingInMonochromeDrawsBlackBandsOfThreePrintUnits) {
    w.DLines.AddDLine(14.0);
    w.DLines.Style[1] = 5;
    paint.PrintScale = 2;
    for (bool inColor : {false, true}) {
        SCOPED_TRACE(inColor);
        paint.InColor = inColor;
        canvas.Clear();
        canvas.Pen.Width = 3; // as the printing painting leaves it
        DrawDLines(w.DLines, w, canvas, false, true, paint);
        const int x = ColumnOfOrder(14.0, 1);
        const auto top = TopRowByColumn(canvas);
        for (int dx = -3; dx <= 3; ++dx)
            EXPECT_EQ(top.count(x + dx), 1u) << dx;
        EXPECT_EQ(top.count(x + 4), 0u);
        for (const CanvasOp& op : canvas.OpsOfKind("LineTo")) {
            EXPECT_EQ(op.Pen.Color, inColor ? clGreen : clBlack);
            EXPECT_EQ(op.Pen.Width, 1);
        }
    }
}

TEST_F(DLineDrawing, SpacingsWithoutAnyOrderInTheWindowDrawNothingAndReturn) {
    const double wild[] = {0.0,   -5.0, std::nan(""), std::numeric_limits<double>::infinity(),
                           1e300, 0.5};
    for (double d : wild) {
        SCOPED_TRACE(d);
        w.DLines.RemoveAll();
        w.DLines.AddDLine(d);
        canvas.Clear();
        DrawDLines(w.DLines, w, canvas, false, false, paint);
        EXPECT_TRUE(canvas.OpsOfKind("LineTo").empty());
    }
}

TEST_F(DLineDrawing, WithoutACurrentPatternTheOrdersReachTheTop) {
    paint.Current = nullptr;
    w.DLines.AddDLine(14.0);
    DrawDLines(w.DLines, w, canvas, false, false, paint);
    for (const auto& [x, y] : TopRowByColumn(canvas))
        EXPECT_EQ(y, w.IntensityToY(w.VisibleMax));
}
