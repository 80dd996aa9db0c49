// The keyboard's read-out cursor: moving it, zooming about it, and Enter at it doing what the
// mouse does for the command that waits. A pattern of 200 points on a plot 514 columns wide (one
// point every 2.6 columns), a peak of 400 over a base of 100 at point 100.

#include "InteractionFixture.h"

#include "interaction/ArmCommands.h"
#include "interaction/Descriptions.h"
#include "interaction/ReadOutCursor.h"

namespace dorvane {
namespace {

using test::RecordingCanvas;

class Cursor : public test::InteractionTest {
  protected:
    void SetUp() override {
        InteractionTest::SetUp();
        AddPattern(Triangle(200, 100, 100, 10, 400));
    }
    bool Key(TChartKey key, bool shift = false) { return ChartKey(state, host, key, shift); }
    int32_t At() const { return state.Interaction.CursorPoint; }
};

TEST_F(Cursor, ArrowsShowAndMoveItHomeAndEndAndEscHideIt) {
    EXPECT_EQ(At(), -1);
    ASSERT_TRUE(Key(TChartKey::Right)); // it appears in the middle of the view
    EXPECT_EQ(At(), 99);
    EXPECT_EQ(host.StatusText[ReadOutPanel], "2th: 3.98   d: 22.20   counts: 460");
    // The cursor is drawn with the chart: a dotted blue line over the plot.
    RecordingCanvas screen(544, 300);
    DrawReadOutCursor(state, screen);
    const auto lines = screen.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points[0].X, X(99));
    EXPECT_EQ(lines[0].Pen.Color, clBlue);

    EXPECT_TRUE(Key(TChartKey::Right));
    EXPECT_EQ(At(), 100);
    EXPECT_EQ(host.StatusText[ReadOutPanel], "2th: 4.00   d: 22.09   counts: 500");
    EXPECT_TRUE(Key(TChartKey::Left, /*shift=*/true));
    EXPECT_EQ(At(), 90);
    EXPECT_TRUE(Key(TChartKey::Home));
    EXPECT_EQ(At(), 0);
    EXPECT_TRUE(Key(TChartKey::Left)); // stays on the pattern
    EXPECT_EQ(At(), 0);
    EXPECT_TRUE(Key(TChartKey::End));
    EXPECT_EQ(At(), 199);

    EXPECT_TRUE(Key(TChartKey::Escape));
    EXPECT_EQ(At(), -1);
    EXPECT_EQ(host.StatusText[ReadOutPanel], EmptyReadOut);
    screen.Clear();
    DrawReadOutCursor(state, screen);
    EXPECT_TRUE(screen.Ops.empty());
    EXPECT_FALSE(Key(TChartKey::Escape)); // Esc is Unzoom's again
}

// Zoomed out, a step is one pixel column: several points at a time.
TEST_F(Cursor, AStepIsAPointOrAColumnWhicheverIsMore) {
    state = TProgramState();
    host.State = &state;
    AddPattern(std::vector<int32_t>(2000, 100)); // 2000 points on 514 columns
    const TChart& w = state.Chart;
    Key(TChartKey::Home);
    Key(TChartKey::Right);
    EXPECT_GT(At(), 1);
    EXPECT_EQ(w.PointToX(At()), w.PointToX(0) + 1);
    EXPECT_NE(w.PointToX(At() - 1), w.PointToX(At()));
}

TEST_F(Cursor, PlusAndMinusZoomAboutItAndItsEdgeMovesTheView) {
    TChart& w = state.Chart;
    Key(TChartKey::Right);
    Key(TChartKey::Left, true);
    Key(TChartKey::Left, true);
    ASSERT_EQ(At(), 79);
    const int x = X(79);
    EXPECT_TRUE(Key(TChartKey::Plus));
    EXPECT_LT(w.VisiblePoints, 200);
    EXPECT_EQ(At(), 79);
    EXPECT_NEAR(X(79), x, 2); // the cursor's angle stays where it was
    while (w.VisiblePoints > 26)
        Key(TChartKey::Plus);
    EXPECT_EQ(w.VisiblePoints, 26);

    // At the view's right end the next step moves the view on.
    Key(TChartKey::End);
    const int32_t last = w.LastPoint;
    EXPECT_EQ(At(), last);
    Key(TChartKey::Right);
    EXPECT_GT(w.LastPoint, last);
    EXPECT_EQ(At(), last + 1);
    Key(TChartKey::PageDown); // a tenth of the view on
    EXPECT_GT(w.FirstPoint, last + 1 - 26 + 1);

    EXPECT_TRUE(Key(TChartKey::Minus));
    EXPECT_GT(w.VisiblePoints, 26);
}

// Peak param from the keyboard: Enter at one end of the band, the arrows to the other, Enter;
// a third Enter puts the label down above the curve at the cursor.
TEST_F(Cursor, EnterMeasuresABandAndPutsTheLabelDown) {
    state.Interaction.Options.area = true;
    Peakparam1Click(state, host);
    Key(TChartKey::Home);
    for (int i = 0; i < 8; ++i)
        Key(TChartKey::Right, true); // point 80
    ASSERT_EQ(At(), 80);
    EXPECT_TRUE(Key(TChartKey::Enter));
    EXPECT_TRUE(state.Interaction.SelectionBandActive);
    for (int i = 0; i < 4; ++i)
        Key(TChartKey::Right, true);
    ASSERT_EQ(At(), 120);
    EXPECT_EQ(state.Interaction.BandEndX, X(120)); // the band follows the cursor
    EXPECT_TRUE(Key(TChartKey::Enter));

    const TPeakSelection& sel = state.Interaction.PeakSelection;
    EXPECT_EQ(sel.SelectionFirst, 80);
    EXPECT_EQ(sel.SelectionLast, 120);
    EXPECT_EQ(sel.PeakArea, 80);
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_TRUE(Last().Hidden);
    EXPECT_TRUE(state.Interaction.MeasuredAwaitingClick);

    EXPECT_EQ(At(), 100); // the cursor on the maximum, where the label goes
    EXPECT_TRUE(Key(TChartKey::Enter));
    EXPECT_FALSE(Last().Hidden);
    EXPECT_FALSE(Last().Moving);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    // The peak reaches the top of the plot: its label stands right of the top, inside the plot.
    const TChart& w = state.Chart;
    EXPECT_EQ(Last().Alignment, AlignRightOfX);
    EXPECT_GT(w.AngleToX(Last().TextX), X(100));
    EXPECT_GE(w.IntensityToY(Last().TextY) - 2 * 13, w.TopBand);
    EXPECT_EQ(Last().Lines, (std::vector<std::string>{"d: 22.09", "area: 80"}));
}

TEST_F(Cursor, EnterPutsAPointDescriptionOnTheCurve) {
    Pointparam1Click(state, host);
    Key(TChartKey::Right); // 99, on the peak's flank
    EXPECT_TRUE(Key(TChartKey::Enter));
    ASSERT_EQ(state.DescriptionCount, 1);
    const TDescription& d = Last();
    EXPECT_EQ(d.Kind, okPoint);
    EXPECT_FALSE(d.Moving);
    EXPECT_DOUBLE_EQ(d.AnchorX, 3.98);
    EXPECT_NEAR(d.AnchorY, 460, 10); // the tick on the curve
    EXPECT_GT(d.TextY, d.AnchorY);   // the text above it
    EXPECT_FALSE(state.Interaction.PointParamMode);
}

TEST_F(Cursor, EscDropsABandStartedAtItAndLabelTypingKeepsItsKeys) {
    Peakparam1Click(state, host);
    Key(TChartKey::Right);
    Key(TChartKey::Enter);
    ASSERT_TRUE(state.Interaction.SelectionBandActive);
    EXPECT_TRUE(Key(TChartKey::Escape));
    EXPECT_FALSE(state.Interaction.SelectionBandActive);
    EXPECT_TRUE(state.Interaction.PeakParamMode); // still armed
    EXPECT_EQ(state.DescriptionCount, 0);

    // Stop method ends a band started at the cursor, as it ends the command.
    Key(TChartKey::Enter);
    ASSERT_TRUE(state.Interaction.SelectionBandActive);
    Stopmethod1Click(state, host);
    EXPECT_FALSE(state.Interaction.SelectionBandActive);
    EXPECT_FALSE(GestureInProgress(state.Interaction));

    Label1Click(state, host);
    for (TChartKey k : {TChartKey::Enter, TChartKey::Escape, TChartKey::Plus, TChartKey::Left})
        EXPECT_FALSE(Key(k));
}

// With nothing waiting, Enter is not the cursor's; with nothing open no key is.
TEST_F(Cursor, KeysWithNothingToDo) {
    EXPECT_FALSE(Key(TChartKey::Enter));
    TProgramState empty;
    test::InteractionHost other;
    EXPECT_FALSE(ChartKey(empty, other, TChartKey::Right));
    EXPECT_FALSE(ChartKey(empty, other, TChartKey::Plus));
}

} // namespace
} // namespace dorvane
