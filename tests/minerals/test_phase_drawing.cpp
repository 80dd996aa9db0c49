#include "MarksFixture.h"
#include "minerals/ReferenceMarksDrawing.h"

#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::test;

namespace {

// A chart whose database holds one mineral (number 0) with the given lines.
struct PhaseDrawing : ::testing::Test {
    TChart w = MarksChart();
    RecordingCanvas canvas{800, 400};

    void SetLines(std::initializer_list<TMineralLine> lines) {
        if (w.MineralDatabase.Count() == 0) w.MineralDatabase.AddMineral().Name = "Testite";
        TMineralEntry& m = w.MineralDatabase.Items(1);
        m.Reflections = {};
        size_t s = 0;
        for (const TMineralLine& line : lines)
            m.Reflections[s++] = line;
    }
    // The spacing whose line falls on point i.
    double DAtPoint(int i) const { return w.AngleToD(w.Start2Theta + i * w.Step); }
};

} // namespace

TEST_F(PhaseDrawing, LinesOnTheFirstOrLastVisiblePointAreLeftOutOnesAPointInsideAreDrawn) {
    w.ShowWindow(10.0, 20.0, 500); // points 400 .. 900
    ASSERT_EQ(w.FirstPoint, 400);
    ASSERT_EQ(w.LastPoint, 900);
    SetLines({{DAtPoint(400), 100},
              {DAtPoint(401), 100},
              {DAtPoint(899), 100},
              {DAtPoint(900), 100},
              {0.5, 100}}); // below half the wavelength: no angle at all
    w.Phases.AddPhase(0);
    DrawPhases(w.Phases, w.MineralDatabase, w, canvas, false, true, 1);
    EXPECT_EQ(Columns(canvas), (std::vector<int>{w.PointToX(401), w.PointToX(899)}));
}

TEST_F(PhaseDrawing, AnEmptySlotAmongTheLinesIsSkippedNotTakenAsTheEnd) {
    SetLines({{DAtPoint(300), 40}, {0, 0}, {DAtPoint(600), 40}});
    w.Phases.AddPhase(0);
    DrawPhases(w.Phases, w.MineralDatabase, w, canvas, false, true, 1);
    EXPECT_EQ(Columns(canvas), (std::vector<int>{w.PointToX(300), w.PointToX(600)}));
}

TEST_F(PhaseDrawing, ALineOfHalfIntensityReachesHalfThePlotAtAnyZoom) {
    // Off the grid: the line stands at its own angle, as the axis's ticks do, not at the
    // point nearest to it.
    SetLines({{w.AngleToD(12.009), 50}});
    w.Phases.AddPhase(0);
    w.Phases.Style[1] = 5;
    for (int visibleMax : {1000, 333, 80}) {
        SCOPED_TRACE(visibleMax);
        w.ShowWindow(10.0, 20.0, visibleMax);
        canvas.Clear();
        DrawPhases(w.Phases, w.MineralDatabase, w, canvas, false, true, 1);
        const auto top = TopRowByColumn(canvas);
        ASSERT_EQ(top.size(), 1u);
        const double at = w.LeftBand + (12.009 - w.VisibleMin2Theta) / 10.0 * (w.PlotWidth - 1);
        EXPECT_NEAR(top.begin()->first, at, 0.5 + 1e-9);
        EXPECT_EQ(top.begin()->second, w.TopBand + w.PlotHeight / 2);
        const CanvasOp op = canvas.OpsOfKind("LineTo").front();
        EXPECT_EQ(op.Points[0].Y, w.IntensityToY(0));
    }
}

TEST_F(PhaseDrawing, EachPhaseUsesItsSlotsColourAndStyle) {
    SetLines({{DAtPoint(300), 100}});
    w.Phases.AddPhase(0);
    w.Phases.AddPhase(0);
    w.Phases.Style[2] = 3; // dashes of 12 with gaps of 12
    DrawPhases(w.Phases, w.MineralDatabase, w, canvas, false, true, 1);
    const auto ops = canvas.OpsOfKind("LineTo");
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops.front().Pen.Color, clBlue);
    EXPECT_EQ(ops.front().Points[1].Y - ops.front().Points[0].Y, -6); // style 1: dash 6
    const CanvasOp* teal = nullptr;
    for (const CanvasOp& op : ops)
        if (op.Pen.Color == clTeal && teal == nullptr) teal = &op;
    ASSERT_NE(teal, nullptr);
    EXPECT_EQ(teal->Points[1].Y - teal->Points[0].Y, -12);
}

TEST_F(PhaseDrawing, PrintingInMonochromeIsBlackAndThreePrintUnitsWide) {
    SetLines({{DAtPoint(300), 100}});
    w.Phases.AddPhase(0);
    w.Phases.Color[1] = clFuchsia;
    for (bool inColor : {false, true}) {
        SCOPED_TRACE(inColor);
        canvas.Clear();
        DrawPhases(w.Phases, w.MineralDatabase, w, canvas, true, inColor, 1);
        const int x = w.PointToX(300);
        EXPECT_EQ(Columns(canvas), (std::vector<int>{x - 1, x, x + 1}));
        for (const CanvasOp& op : canvas.OpsOfKind("LineTo"))
            EXPECT_EQ(op.Pen.Color, inColor ? clFuchsia : clBlack);
    }
}

TEST_F(PhaseDrawing, APhaseOfAMineralNumberNotInTheDatabaseIsSkipped) {
    SetLines({{DAtPoint(300), 100}});
    w.Phases.AddPhase(7); // say from a work file of a run with more user minerals
    w.Phases.AddPhase(0);
    DrawPhases(w.Phases, w.MineralDatabase, w, canvas, false, true, 1);
    EXPECT_EQ(Columns(canvas), (std::vector<int>{w.PointToX(300)}));
}
