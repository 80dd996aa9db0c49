#include "MarksFixture.h"
#include "minerals/LineStyleModel.h"
#include "minerals/UsedLinesDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dorvane;
using namespace dorvane::test;

TEST(UsedLinesDrawing, RowsArePhasesThenSeriesThenReferenceLines) {
    TChart w = MarksChart();
    w.MineralDatabase.AddMineral().Name = "Quartz";
    w.MineralDatabase.AddMineral().Name = "Calcite";
    w.Phases.AddPhase(1);
    w.Phases.AddPhase(0);
    w.Phases.AddPhase(5); // no such mineral: no row
    w.DLines.AddDLine(10.0);
    const std::vector<TRefLineMark> refs = {{w.DToAngle(3.343), clPurple, 9}};

    const auto rows = UsedLinesRows(w, refs);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Text, "Calcite");
    EXPECT_EQ(rows[0].Color, clBlue);
    EXPECT_EQ(rows[1].Text, "Quartz");
    EXPECT_EQ(rows[1].Style, 2);
    EXPECT_EQ(rows[2].Text, "10.00A phase");
    EXPECT_EQ(rows[2].Color, clGreen);
    EXPECT_EQ(rows[2].Style, 5);
    EXPECT_EQ(rows[3].Text, "3.34A ref. line");
    EXPECT_EQ(rows[3].Color, clPurple);
    EXPECT_EQ(rows[3].Style, 9);
}

TEST(UsedLinesDrawing, ListsOnlyReferenceLinesOfTheDescriptionsInListOrder) {
    TProgramState state;
    const uint8_t kinds[] = {okRefLine, okPeak, okRefLine, okLabel};
    for (uint8_t kind : kinds) {
        auto d = std::make_unique<TDescription>(kind);
        d->AnchorX = 5.0 + state.DescriptionCount;
        d->LineColor = clRed;
        d->LineStyle = 3 + state.DescriptionCount;
        state.Descriptions[state.DescriptionCount++] = std::move(d);
    }
    const std::vector<TRefLineMark> marks = RefLineMarks(state);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_DOUBLE_EQ(marks[0].AnchorX, 5.0);
    EXPECT_EQ(marks[0].LineStyle, 3);
    EXPECT_DOUBLE_EQ(marks[1].AnchorX, 7.0);
    EXPECT_EQ(marks[1].LineColor, clRed);
}

TEST(UsedLinesDrawing, EachRowHasItsTextAtSixTenthsAndItsSampleLineToTheLeftEdge) {
    TChart w = MarksChart();
    RecordingCanvas canvas{217, 169};
    canvas.Heights["COS"] = 14;
    const std::vector<TUsedLineRow> rows = {{"Quartz", clBlue, 5}, {"14.00A phase", clRed, 5}};
    DrawUsedLines(w, canvas, 217, 169, rows);

    ASSERT_FALSE(canvas.Ops.empty());
    EXPECT_EQ(canvas.Ops.front().Kind, "FillRect");
    EXPECT_EQ(canvas.Ops.front().R, Rect(0, 0, 217, 169));
    const auto texts = canvas.OpsOfKind("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Points[0], (TPoint{130, 14}));
    std::vector<CanvasOp> row1; // style 5: unbroken, in dashes of 12 pixels
    for (const CanvasOp& op : canvas.OpsOfKind("LineTo"))
        if (op.Points[0].Y == 21) row1.push_back(op);
    ASSERT_EQ(row1.size(), 10u);
    EXPECT_EQ(row1.front().Points[0], (TPoint{115, 21}));
    EXPECT_EQ(row1.back().Points[1], (TPoint{0, 21}));
    for (size_t i = 1; i < row1.size(); ++i)
        EXPECT_EQ(row1[i].Points[0], row1[i - 1].Points[1]);
    EXPECT_EQ(row1.front().Pen.Color, clRed);
}

TEST(LineStyleModel, AClickChoosesTheStyleOfItsColumnAndTheRightmostColumnIsTen) {
    const int width = 297; // columns of 29.6 pixels
    const struct {
        int X, Style;
    } cases[] = {{0, 1},    {29, 1},   {30, 2},   {150, 6}, {266, 9},
                 {267, 10}, {296, 10}, {400, 10}, {-5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(StyleAtX(c.X, width), c.Style) << c.X;
}

TEST(LineStyleModel, OnlyTheLeftButtonChangesTheTargetCell) {
    int32_t cell = 4;
    TLineStyleModel picker;
    picker.StyleTarget = &cell;
    EXPECT_FALSE(picker.Press(false, 10, 297));
    EXPECT_EQ(cell, 4);
    EXPECT_TRUE(picker.Press(true, 296, 297));
    EXPECT_EQ(cell, 10);
}

TEST(LineStyleModel, TheArrowKeysStepToTheNeighbouringStyleAndStopAtTheEnds) {
    const struct {
        int32_t From;
        int Delta;
        int32_t To;
        bool Repaint;
    } cases[] = {
        {4, 1, 5, true}, {4, -1, 3, true}, {10, 1, 10, false}, {1, -1, 1, false}, {0, 1, 1, true}};
    for (const auto& c : cases) {
        int32_t cell = c.From;
        TLineStyleModel picker;
        picker.StyleTarget = &cell;
        EXPECT_EQ(picker.Step(c.Delta), c.Repaint) << c.From << " " << c.Delta;
        EXPECT_EQ(cell, c.To) << c.From << " " << c.Delta;
    }
    TLineStyleModel idle;
    EXPECT_FALSE(idle.Step(1));
}

TEST(LineStyleModel, DrawsTheTenStylesAndOutlinesTheCurrentOneInRed) {
    TChart w;
    RecordingCanvas canvas{297, 233};
    int32_t cell = 3;
    TLineStyleModel picker;
    picker.StyleTarget = &cell;
    picker.Paint(w, canvas, 297, 233);

    const auto top = TopRowByColumn(canvas);
    std::vector<int> expected;
    for (int i = 1; i <= 10; ++i)
        expected.push_back(static_cast<int>(std::lround((i - 0.5) * 29.6)));
    EXPECT_EQ(Columns(canvas), expected);
    for (const auto& [x, y] : top)
        EXPECT_GE(y, 23);
    const auto lines = canvas.OpsOfKind("LineTo");
    EXPECT_EQ(lines.front().Points[0].Y, 210);
    EXPECT_EQ(lines.front().Pen.Color, clBlack);

    const auto outline = canvas.OpsOfKind("Rectangle");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].R, Rect(59, 0, 89, 232));
    EXPECT_EQ(outline[0].Pen.Color, clRed);
    EXPECT_EQ(outline[0].Pen.Style, TPenStyle::psDash);
    EXPECT_EQ(outline[0].Brush.Style, TBrushStyle::bsClear);
}
