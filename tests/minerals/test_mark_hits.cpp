#include "MarksFixture.h"
#include "minerals/ReferenceMarksDrawing.h"

#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::test;

namespace {

struct MarkHits : ::testing::Test {
    TChart w = MarksChart();
    int ColumnOf(double d) const { return w.AngleToX(w.DToAngle(d)); }
};

} // namespace

TEST_F(MarkHits, ADLineIsHitWithinOnePixelAndReportsItsOrder) {
    w.DLines.AddDLine(14.0);
    const int x = ColumnOf(14.0 / 3);
    for (int dx : {-1, 0, 1}) {
        const TSeriesLineHit hit = HitDLine(w, x + dx);
        EXPECT_EQ(hit.Series, 1) << dx;
        EXPECT_EQ(hit.Order, 3) << dx;
    }
    EXPECT_EQ(HitDLine(w, x + 2).Series, 0);
    EXPECT_EQ(HitDLine(w, x - 2).Series, 0);
}

TEST_F(MarkHits, OnlyTwentyOrdersAndOnlyVisibleOnesCanBeHit) {
    w.DLines.AddDLine(100.0); // orders 1 .. 33 lie in the window
    EXPECT_EQ(HitDLine(w, ColumnOf(100.0 / 20)).Order, 20);
    EXPECT_EQ(HitDLine(w, ColumnOf(100.0 / 25)).Series, 0);

    w.ShowWindow(10.0, 20.0, 1000);
    w.DLines.RemoveAll();
    w.DLines.AddDLine(14.0); // order 1 at 6.3° lies left of the window
    EXPECT_EQ(HitDLine(w, ColumnOf(14.0)).Series, 0);
    EXPECT_EQ(HitDLine(w, ColumnOf(7.0)).Order, 2);
}

TEST_F(MarkHits, TheFirstSeriesWinsWhereTwoShareALine) {
    w.DLines.AddDLine(20.0);
    w.DLines.AddDLine(10.0);
    const TSeriesLineHit hit = HitDLine(w, ColumnOf(10.0));
    EXPECT_EQ(hit.Series, 1);
    EXPECT_EQ(hit.Order, 2);
}

TEST_F(MarkHits, APhaseIsHitAtAnyOfItsLinesInTheWindow) {
    TMineralEntry& a = w.MineralDatabase.AddMineral();
    a.Reflections[0] = {4.26, 35};
    TMineralEntry& b = w.MineralDatabase.AddMineral();
    b.Reflections[3] = {7.0, 10}; // a line in any slot counts
    b.Reflections[4] = {0.6, 10}; // no angle
    w.Phases.AddPhase(0);
    w.Phases.AddPhase(1);

    EXPECT_EQ(HitPhaseLine(w, ColumnOf(4.26)), 1);
    EXPECT_EQ(HitPhaseLine(w, ColumnOf(7.0) + 1), 2);
    EXPECT_EQ(HitPhaseLine(w, ColumnOf(7.0) + 2), 0);
    w.ShowWindow(2.0, 15.0, 1000); // 4.26 Å lies at 20.8°
    EXPECT_EQ(HitPhaseLine(w, ColumnOf(4.26)), 0);
}

TEST_F(MarkHits, DraggingMovesTheGrabbedOrderUnderThePointer) {
    w.DLines.AddDLine(14.0);
    w.DLines.Dragged[1] = true;
    const int x = 300;
    EXPECT_FALSE(DragDLineTo(w, 1, 2, x, 100));
    EXPECT_DOUBLE_EQ(w.DLines.BaseD[1], w.AngleToD(w.XToAngle(x)) * 2);
    EXPECT_EQ(ColumnOf(w.DLines.BaseD[1] / 2), x);
}

TEST_F(MarkHits, ADragCountsAsOutsideLeftOfThePlotAboveThirtyAngstromOrOffThePlot) {
    w.DLines.AddDLine(14.0);
    struct Case {
        int X, Y;
        bool Outside;
    } cases[] = {
        {w.LeftBand, 100, true},     // left of the plot: 40 Å
        {w.LeftBand + 1, 100, true}, // 2θ 2.02° is 43.7 Å
        {400, 100, false},
        {w.LeftBand + w.PlotWidth + 1, 100, true},
        {400, w.TopBand - 1, true},
        {400, w.TopBand + w.PlotHeight + 1, true},
        {400, w.TopBand + w.PlotHeight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y);
        EXPECT_EQ(DragDLineTo(w, 1, 1, c.X, c.Y), c.Outside);
    }
    DragDLineTo(w, 1, 1, w.LeftBand, 100);
    EXPECT_DOUBLE_EQ(w.DLines.BaseD[1], 40.0);
}

TEST_F(MarkHits, ReleasingOutsideRemovesTheSeriesInsideKeepsIt) {
    w.DLines.AddDLine(14.0);
    w.DLines.AddDLine(10.0);
    w.DLines.Dragged[1] = true;
    ReleaseDLine(w, 1, false);
    EXPECT_EQ(w.DLines.Count, 2);
    EXPECT_FALSE(w.DLines.Dragged[1]);

    w.DLines.Dragged[1] = true;
    ReleaseDLine(w, 1, true);
    ASSERT_EQ(w.DLines.Count, 1);
    EXPECT_DOUBLE_EQ(w.DLines.BaseD[1], 10.0);
    EXPECT_FALSE(w.DLines.Dragged[1]);
}

TEST(SeriesFromASelection, TheSpacingIsTheOrderTimesTheReflectionsD) {
    TChart w = MarksChart();
    EXPECT_DOUBLE_EQ(SeriesBaseD(w, 17.7, 2), 2 * w.AngleToD(17.7));
}
