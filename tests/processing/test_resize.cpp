// The resize window: rows, the bars' positions per row and their change rules, the ceiling
// and keep-fitted flag, the edit check, Multiply and Close.

#include "ProcessingFixture.h"

#include "core/Numbers.h"
#include "processing/ResizeModel.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvane {
namespace {

using test::AddPattern;
using test::RecordingProcessingHost;

TEST(ResizeRows, RowToPattern) {
    struct Case {
        int Row, Count, Diffractogram;
    } cases[] = {
        {14, 3, 0},  {13, 3, 1},     {12, 3, 2},   {11, 3, -1}, {0, 3, -1},
        {0, 15, 14}, {NoRow, 3, -1}, {15, 15, -1}, {14, 1, -1}, // a single pattern cannot be chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiffractogramOfRow(c.Row, c.Count), c.Diffractogram)
            << c.Row << " of " << c.Count;
}

TEST(ResizeRows, EmptyRowsFirstThenTheLastOpenedOnTop) {
    TProgramState s;
    test::SetGrid(s);
    for (const char* name : {"first", "second", "third"})
        AddPattern(s, name, 1000, 0);
    const auto rows = ResizeRowNames(s);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(rows[r], "empty") << r;
    EXPECT_EQ(rows[12], "third");
    EXPECT_EQ(rows[13], "second");
    EXPECT_EQ(rows[14], "first");
}

TEST(ResizeEditCheck, AcceptsNumbersInsideThePatternAndTheFactorRange) {
    TChart w;
    w.Start2Theta = 2.0;
    w.Step = 0.02;
    w.End2Theta = 40.0;
    struct Case {
        const char* Kat;
        const char* Faktor;
        bool Accepted;
        int32_t From;
    } cases[] = {
        {"30.00", "5", true, 1400}, {"2", "1", true, 0},        {"40", "999", true, 1900},
        {"30", "0.99", true, 1400}, {" 30 ", "+2", true, 1400}, {"30", "0.5", false, 0},
        {"30", "1000", false, 0},   {"1.99", "5", false, 0},    {"40.01", "5", false, 0},
        {"", "5", false, 0},        {"30", "", false, 0},       {"3O", "5", false, 0},
        {"30,5", "5", false, 0},    {"inf", "5", false, 0},     {"30", "nan", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = CheckMultiplyTexts(c.Kat, c.Faktor, w);
        ASSERT_EQ(v.has_value(), c.Accepted) << c.Kat << " / " << c.Faktor;
        if (v) {
            EXPECT_EQ(v->From, c.From) << c.Kat;
        }
    }
    EXPECT_DOUBLE_EQ(CheckMultiplyTexts("30.00", "5", w)->Factor, 5.0);
}

// Three patterns of maximum 1000 stacked at 0, 200 and 400: FullMax 1470, G 4410.
class ResizeWindow : public ::testing::Test {
  public: // the table of zero spans arranges the state through lambdas
    TProgramState state;
    RecordingProcessingHost host;
    TResizeModel model{state, host};

    void SetUp() override {
        test::SetGrid(state);
        AddPattern(state, "A", 1000, 0);
        AddPattern(state, "B", 1000, 200);
        AddPattern(state, "C", 1000, 400);
        test::FitView(state);
    }
    // The three patterns as SetUp left them, for one more case of a table.
    void Restack() {
        for (auto& d : state.Diffractograms)
            d.reset();
        state.DiffractogramCount = 0;
        SetUp();
    }
    TDiffractogram& D(int j) { return *state.Diffractograms[j]; }
    static int RowOf(int j) { return ResizeRowCount - 1 - j; }
};

TEST_F(ResizeWindow, OpensWithNoRowChosenAndBothBarsDisabled) {
    model.Open();
    EXPECT_EQ(model.G, 4410);
    EXPECT_TRUE(model.KeepFitted);
    EXPECT_TRUE(model.RowsEnabled);
    EXPECT_FALSE(host.MainWindowEnabled);
    model.ChooseRow(RowOf(1));
    EXPECT_TRUE(model.OffsetBar.Enabled);
    model.Close();

    model.Open();
    EXPECT_EQ(model.Row, NoRow);
    EXPECT_FALSE(model.OffsetBar.Enabled);
    EXPECT_FALSE(model.ScaleBar.Enabled);
    EXPECT_FALSE(model.MultEnabled);
}

TEST_F(ResizeWindow, BarsPerRow) {
    struct Case {
        int Diffractogram;
        bool OffsetEnabled;
        int OffsetPosition;
        int ScalePosition;
    } cases[] = {
        {0, false, 0, 77}, // 100 - Round(1000 / 4410 × 100)
        {1, true, 50, 76}, // halfway between its neighbours; 1000 / (4410 - 200)
        {2, true, 80, 75}, // 200 above the one below, of its 1000; 1000 / (4410 - 400)
    };
    for (const Case& c : cases) {
        Restack();
        TResizeModel m{state, host};
        m.Open();
        m.ChooseRow(RowOf(c.Diffractogram));
        EXPECT_EQ(m.OffsetBar.Enabled, c.OffsetEnabled) << c.Diffractogram;
        EXPECT_EQ(m.OffsetBar.Position, c.OffsetPosition) << c.Diffractogram;
        EXPECT_TRUE(m.ScaleBar.Enabled) << c.Diffractogram;
        EXPECT_EQ(m.ScaleBar.Position, c.ScalePosition) << c.Diffractogram;
    }
}

TEST_F(ResizeWindow, ChoosingARowSnapsTheValuesToTheBarsSteps) {
    model.Open();
    model.ChooseRow(RowOf(1));
    // Offset bar 0 -> 50 gives back 200; scale bar 0 -> 76 gives 0.24 × 4210 / 1000.
    EXPECT_EQ(D(1).Offset, 200);
    EXPECT_DOUBLE_EQ(D(1).Scale, 0.24 * 4210 / 1000);
    // FullMax follows the new values of all three patterns.
    const int32_t fullMax = state.Chart.FullMax;
    ComputeFullMax(state, 3);
    EXPECT_EQ(state.Chart.FullMax, fullMax);
}

TEST_F(ResizeWindow, EmptyRowOrSinglePatternDisablesEverything) {
    model.Open();
    model.ChooseRow(RowOf(1));
    model.ChooseRow(0); // "empty"
    EXPECT_FALSE(model.OffsetBar.Enabled);
    EXPECT_FALSE(model.ScaleBar.Enabled);
    EXPECT_FALSE(model.MultEnabled);

    TProgramState one;
    RecordingProcessingHost oneHost;
    test::SetGrid(one);
    AddPattern(one, "only", 1000, 0);
    test::FitView(one);
    TResizeModel single{one, oneHost};
    single.Open();
    EXPECT_FALSE(single.RowsEnabled);
    single.ChooseRow(RowOf(0));
    single.SetKat("30");
    single.SetFaktor("5");
    EXPECT_FALSE(single.ScaleBar.Enabled);
    EXPECT_FALSE(single.MultEnabled);
}

TEST_F(ResizeWindow, OffsetBarMovesACurveBetweenItsNeighbours) {
    struct Case {
        int Diffractogram;
        int Position;
        int32_t Offset;
    } cases[] = {
        {2, 100, 200},              // top curve at the bottom: on the curve below
        {2, 0, 1200},               // at the top: that curve's offset plus its maximum
        {2, 50, 700},  {1, 100, 0}, // a middle curve reaches the lower neighbour
        {1, 0, 400},                // and the upper one
        {1, 25, 300},
    };
    for (const Case& c : cases) {
        Restack();
        TResizeModel m{state, host};
        m.Open();
        m.ChooseRow(RowOf(c.Diffractogram));
        m.MoveOffsetBar(c.Position);
        EXPECT_EQ(D(c.Diffractogram).Offset, c.Offset) << c.Diffractogram << " at " << c.Position;
    }
}

TEST_F(ResizeWindow, ScaleBarStretchesUpToTheCeilingAndFlattensAtTheBottom) {
    model.Open();
    model.ChooseRow(RowOf(0));
    model.MoveScaleBar(0);
    EXPECT_DOUBLE_EQ(D(0).Scale, 4410.0 / 1000);
    model.MoveScaleBar(100);
    EXPECT_EQ(D(0).Scale, 0.0);
    model.ChooseRow(RowOf(2));
    model.MoveScaleBar(0);
    EXPECT_DOUBLE_EQ(D(2).Scale, (4410.0 - 400) / 1000); // its maximum reaches G
}

TEST_F(ResizeWindow, KeepFittedFollowsFullMaxOnlyWhenTheChartWasNotZoomed) {
    model.Open();
    model.ChooseRow(RowOf(2));
    model.MoveOffsetBar(0); // the top curve up to 1200
    EXPECT_EQ(D(2).Offset, 1200);
    EXPECT_EQ(state.Chart.FullMax, Round(Round(1000 * D(2).Scale + 1200) * 1.05));
    EXPECT_EQ(state.Chart.VisibleMax, state.Chart.FullMax);
    EXPECT_GT(host.FullRepaints, 0);

    model.Close();
    state.Chart.VisibleMax = 800; // zoomed vertically
    model.Open();
    EXPECT_FALSE(model.KeepFitted);
    model.ChooseRow(RowOf(2));
    model.MoveOffsetBar(100);
    EXPECT_EQ(state.Chart.VisibleMax, 800);
}

TEST_F(ResizeWindow, AnUnchangedOrDisabledBarDoesNothing) {
    model.Open();
    model.ChooseRow(RowOf(0));
    const int repaints = host.FullRepaints;
    model.MoveOffsetBar(10); // disabled for the first pattern
    model.MoveScaleBar(model.ScaleBar.Position);
    EXPECT_EQ(D(0).Offset, 0);
    EXPECT_EQ(host.FullRepaints, repaints);
}

TEST_F(ResizeWindow, RowFillsTheEditsAndMultiplyTakesThem) {
    D(1).MultiplyFrom = 100;
    D(1).MultiplyFactor = 2.5;
    model.Open();
    model.ChooseRow(RowOf(1));
    EXPECT_EQ(model.Kat, "4.00");
    EXPECT_EQ(model.Faktor, "2.5");
    EXPECT_TRUE(model.MultEnabled);

    model.SetKat("30.00");
    model.SetFaktor("5");
    ASSERT_TRUE(model.MultEnabled);
    model.Multiply();
    EXPECT_EQ(D(1).MultiplyFrom, 1400);
    EXPECT_EQ(D(1).MultiplyFactor, 5.0);

    model.SetFaktor("1000");
    EXPECT_FALSE(model.MultEnabled);
    model.Multiply(); // the button is disabled
    EXPECT_EQ(D(1).MultiplyFactor, 5.0);
}

TEST_F(ResizeWindow, CloseEmptiesTheEditsAndEnablesTheMainWindow) {
    model.Open();
    model.ChooseRow(RowOf(1));
    model.Close();
    EXPECT_EQ(model.Kat, "");
    EXPECT_EQ(model.Faktor, "");
    EXPECT_FALSE(model.MultEnabled);
    EXPECT_TRUE(host.MainWindowEnabled);
}

// Curves moved onto each other, an all-zero pattern or a zero ceiling: a bar whose span is
// zero is disabled, nothing is changed by choosing the row, and no value becomes NaN.
TEST_F(ResizeWindow, ZeroSpansDisableTheirBar) {
    struct Case {
        const char* What;
        int Diffractogram;
        std::function<void(ResizeWindow&)> Arrange;
        bool OffsetEnabled;
        bool ScaleEnabled;
    } cases[] = {
        {"neighbours on one offset", 1,
         [](ResizeWindow& t) { t.D(0).Offset = t.D(2).Offset = 300; }, false, true},
        {"all-zero curve below the top one", 2, [](ResizeWindow& t) { t.D(1).MaxCount = 0; }, false,
         true},
        {"all-zero pattern itself", 1, [](ResizeWindow& t) { t.D(1).MaxCount = 0; }, true, false},
        {"no room under the ceiling", 2,
         [](ResizeWindow& t) { t.D(2).Offset = 3 * t.state.Chart.FullMax; }, true, false},
        {"zero ceiling", 0, [](ResizeWindow& t) { t.state.Chart.FullMax = 0; }, false, false},
    };
    for (const Case& c : cases) {
        Restack();
        c.Arrange(*this);
        const TDiffractogram before = D(c.Diffractogram);
        TResizeModel m{state, host};
        m.Open();
        m.ChooseRow(RowOf(c.Diffractogram));
        EXPECT_EQ(m.OffsetBar.Enabled, c.OffsetEnabled) << c.What;
        EXPECT_EQ(m.ScaleBar.Enabled, c.ScaleEnabled) << c.What;
        if (!c.OffsetEnabled) {
            EXPECT_EQ(D(c.Diffractogram).Offset, before.Offset) << c.What;
        }
        if (!c.ScaleEnabled) {
            EXPECT_EQ(D(c.Diffractogram).Scale, before.Scale) << c.What;
        }
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(std::isfinite(D(j).Scale)) << c.What;
    }
}

TEST(ResizeRules, ScaleOfAnAllZeroPatternIsLeftAlone) {
    TProgramState s;
    test::SetGrid(s);
    AddPattern(s, "zero", 0, 0);
    EXPECT_FALSE(ScaleAtPosition(s, 0, 1000, 0).has_value());
    EXPECT_EQ(BarPosition(5, 0), 0); // an infinite part shows at the top, never NaN
    EXPECT_EQ(BarPosition(0, 0), 100);
}

// The multiplied tail is drawn only while its first point lies inside the view after its
// first point; zoomed into the tail it shows at its plain height.
TEST_F(ResizeWindow, TheMultipliedTailIsDrawnOnlyInsideTheView) {
    model.Open();
    model.ChooseRow(RowOf(0));
    model.SetKat("30.00");
    model.SetFaktor("5");
    model.Multiply();

    TChart& w = state.Chart;
    w.LeftBand = 0;
    w.TopBand = 0;
    w.PlotHeight = 1000;
    w.VisibleMax = 10000;
    const TDiffractogram& d = D(0); // flat at 1000
    auto lastY = [&](int first, int last) {
        w.FirstPoint = first;
        w.LastPoint = last;
        w.VisiblePoints = last - first + 1;
        w.PlotWidth = w.VisiblePoints;
        test::RecordingCanvas canvas(4000, 2000);
        w.DrawCurve(canvas, d.SmoothedCounts, d.Offset, d.Scale, d.MultiplyFactor, d.MultiplyFrom);
        return canvas.OpsOfKind("Polyline").back().Points.back().Y;
    };
    const double scale = d.Scale;
    EXPECT_EQ(lastY(0, 1900), w.IntensityToY(Round(1000 * scale * 5)));
    EXPECT_EQ(lastY(1400, 1900), w.IntensityToY(Round(1000 * scale)));
    EXPECT_EQ(lastY(1500, 1900), w.IntensityToY(Round(1000 * scale)));
    EXPECT_EQ(lastY(0, 1300), w.IntensityToY(Round(1000 * scale)));
}

// The main window's FullMax, so keep-fitted follows what the chart shows.
TEST_F(ResizeWindow, MovingABarComputesTheMainWindowsFullMax) {
    test::RecordingUiHost ui;
    TResizeModel m{state, ui};
    m.Open();
    m.ChooseRow(RowOf(2));
    m.MoveOffsetBar(0);
    EXPECT_EQ(state.Chart.FullMax, Round(Round(1000 * D(2).Scale + 1200) * 1.05));
    EXPECT_EQ(state.Chart.VisibleMax, state.Chart.FullMax);
}

} // namespace
} // namespace dorvane
