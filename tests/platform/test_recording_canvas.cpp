// The recording canvas the chart tests measure and inspect drawings with.

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace dorvane::test {
namespace {

TEST(RecordingCanvas, RecordsOperationsWithTheStateTheyRanWith) {
    RecordingCanvas canvas;
    canvas.MoveTo(1, 2);
    canvas.Pen.Color = clRed;
    canvas.LineTo(5, 6);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.Size = 14;
    canvas.TextOut(7, 8, "one");
    canvas.Arc({0, 0, 10, 10}, 1, 2, 3, 4);
    canvas.TextOut(9, 9, "two");

    ASSERT_EQ(canvas.Ops.size(), 4u);
    const CanvasOp& line = canvas.Ops[0];
    EXPECT_EQ(line.Kind, "LineTo");
    EXPECT_EQ(line.Points, (std::vector<TPoint>{{1, 2}, {5, 6}}));
    EXPECT_EQ(line.Pen.Color, clRed);
    EXPECT_EQ(canvas.PenPos, (TPoint{5, 6}));
    EXPECT_EQ(canvas.Ops[1].Points, (std::vector<TPoint>{{7, 8}}));
    EXPECT_EQ(canvas.Ops[1].Brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ(canvas.Ops[1].Font.Size, 14);
    EXPECT_EQ(canvas.Ops[2].R, (TRect{0, 0, 10, 10}));
    EXPECT_EQ(canvas.Ops[2].Points, (std::vector<TPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(canvas.OpsOfKind("TextOut").size(), 2u);
    canvas.Clear();
    EXPECT_TRUE(canvas.Ops.empty());
}

TEST(RecordingCanvas, MeasuresTextWithFixedMetrics) {
    RecordingCanvas canvas;
    EXPECT_EQ(canvas.TextWidth("abc"), 18);
    EXPECT_EQ(canvas.TextWidth("°2θ"), 18); // code points, not bytes
    EXPECT_EQ(canvas.TextHeight("x"), 13);
    canvas.Widths["abc"] = 40;
    canvas.Heights["big"] = 30;
    canvas.CharWidth = 5;
    EXPECT_EQ(canvas.TextWidth("abc"), 40);
    EXPECT_EQ(canvas.TextWidth("abcd"), 20);
    EXPECT_EQ(canvas.TextHeight("big"), 30);
}

TEST(RecordingCanvas, ClipRectIsTheClipOrTheWholeSurface) {
    RecordingCanvas canvas(300, 200);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 300, 200}));
    canvas.SetClip({10, 20, 30, 40});
    EXPECT_EQ(canvas.ClipRect(), (TRect{10, 20, 30, 40}));
    canvas.ClearClip();
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 300, 200}));
    EXPECT_EQ(canvas.OpsOfKind("SetClip").at(0).R, (TRect{10, 20, 30, 40}));
    EXPECT_EQ(canvas.Ops.back().Kind, "ClearClip");
}

} // namespace
} // namespace dorvane::test
