// Background removal: the 1/sin θ shape, the bars' rule, Remove's subtraction and what opening
// and closing the window do to the list.

#include "ProcessingFixture.h"

#include "processing/BackgroundModel.h"
#include "processing/Smoothing.h"
#include "state/CutOff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dorvane {
namespace {

using test::AddPattern;
using test::RecordingProcessingHost;

TEST(BackgroundShape, FallsOffAsOneOverSinTheta) {
    struct Case {
        double TwoTheta;
        int32_t Shape;
    } cases[] = {{2.0, 885}, {2.02, 876}, {10.0, 177}, {30.0, 60}, {40.0, 45}};
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundShape(0, c.TwoTheta, 0.02), c.Shape) << c.TwoTheta;
    // Point i lies at i × step + start.
    EXPECT_EQ(BackgroundShape(1400, 2.0, 0.02), 60);
}

TEST(BackgroundShape, APatternStartingAtZeroSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(BackgroundShape(0, 0.0, 0.02), std::numeric_limits<int32_t>::max());
    TDiffractogram p, b;
    p.MaxCount = 1000;
    b.MaxCount = BackgroundShape(0, 0.0, 0.02);
    ApplyBackgroundBars(p, b, {50, 0});
    EXPECT_TRUE(std::isfinite(b.Scale));
}

TEST(BackgroundBars, OffsetAndScaleFromThePositions) {
    TDiffractogram p, b;
    p.MaxCount = 1000;
    b.MaxCount = 885;
    struct Case {
        TBackgroundBars Bars;
        int32_t Offset;
        double Scale;
    } cases[] = {
        {{50, 100}, 100, 0.0}, // the starting positions: 10 % of P's maximum
        {{0, 100}, 200, 0.0},  // top: 20 %
        {{100, 100}, 0, 0.0},  // bottom: no constant
        {{100, 0}, 0, 8.85},   // 10 × 885 / 1000
        {{100, 50}, 0, 4.425}, // half of it
        {{-5, 130}, 200, 0.0}, // kept to 0..100
    };
    for (const Case& c : cases) {
        ApplyBackgroundBars(p, b, c.Bars);
        EXPECT_EQ(b.Offset, c.Offset) << c.Bars.OffsetPosition;
        EXPECT_DOUBLE_EQ(b.Scale, c.Scale) << c.Bars.ScalePosition;
    }
}

TEST(BackgroundBars, AnAllZeroPatternGetsNoTwoThetaPart) {
    TDiffractogram p, b;
    b.MaxCount = 885;
    ApplyBackgroundBars(p, b, {0, 0});
    EXPECT_EQ(b.Offset, 0);
    EXPECT_EQ(b.Scale, 0.0);
}

TEST(SubtractBackground, BelowTheBackgroundBecomesZeroElseLosesItRounded) {
    struct Case {
        double Level;
        int32_t Before;
        int32_t After;
    } cases[] = {
        {100.4, 100, 0}, {100.4, 101, 1}, {99.6, 100, 0},      {99.6, 99, 0},
        {100.0, 100, 0}, {100.0, 99, 0},  {100.0, 5000, 4900}, {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        TDiffractogram p, b;
        p.Counts[0] = c.Before;
        b.Counts[0] = 1; // shape 1, so the level is Scale + Offset
        b.Offset = 100;
        b.Scale = c.Level - 100;
        SubtractBackground(p, b, 1);
        EXPECT_EQ(p.Counts[0], c.After) << c.Level << " " << c.Before;
    }
}

// A strip detector's pattern: removal, cut off and undo reach its last points, the temporary
// background has the pattern's length.
TEST(LongPattern, BackgroundCutOffAndUndoReachTheLastPoint) {
    TProgramState state;
    RecordingProcessingHost host;
    test::SetGrid(state, 4.6, 0.0025, 30000);
    state.SmoothHalfWidth = 2;
    TDiffractogram& p = AddPattern(state, "LaB6", 1000, 0, [](int i) { return 500 + i % 7; });
    TBackgroundModel model{state, host};
    ASSERT_TRUE(model.Open());
    EXPECT_EQ(SlotCount(*model.Background()), 30000);
    model.Remove();
    EXPECT_LT(p.Counts[29999], 500 + 29999 % 7);
    EXPECT_GT(p.Counts[29999], 0);

    const TCounts removed = p.Counts;
    CutOffCurrent(state, 29000, 29990, std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(p.Counts, removed);
    UndoEdit(state.Undo, state.Diffractograms, state.DiffractogramCount, state.SmoothHalfWidth,
             state.Chart.PointCount);
    EXPECT_EQ(p.Counts, removed);
    UndoEdit(state.Undo, state.Diffractograms, state.DiffractogramCount, state.SmoothHalfWidth,
             state.Chart.PointCount);
    EXPECT_EQ(p.Counts[29999], 500 + 29999 % 7);
    EXPECT_EQ(SlotCount(p), 30000);
}

class BackgroundWindow : public ::testing::Test {
  protected:
    TProgramState state;
    RecordingProcessingHost host;
    TBackgroundModel model{state, host};

    void SetUp() override {
        test::SetGrid(state);
        AddPattern(state, "P", 1000, 0, [](int i) { return i % 300; });
    }
    TDiffractogram& P() { return *state.Diffractograms[0]; }
};

TEST_F(BackgroundWindow, OpeningAppendsTheBackgroundAsTheCurrentPattern) {
    ASSERT_TRUE(model.Open());
    EXPECT_FALSE(host.MainWindowEnabled);
    ASSERT_EQ(state.DiffractogramCount, 2);
    const TDiffractogram& b = *state.Diffractograms[1];
    EXPECT_EQ(model.Background(), &b);
    EXPECT_EQ(b.MaxCount, 885);
    EXPECT_EQ(b.Counts[1400], 60);
    EXPECT_EQ(b.SmoothedCounts, b.Counts);
    EXPECT_EQ(b.Counts[state.Chart.PointCount], 0); // beyond the grid
    EXPECT_EQ(b.Offset, 100);
    EXPECT_EQ(b.Scale, 0.0);
    EXPECT_TRUE(state.BackgroundPreview); // the chart draws it on P's level
    EXPECT_EQ(host.FullRepaints, 1);
    EXPECT_FALSE(model.Open()); // not a second time
    EXPECT_EQ(state.DiffractogramCount, 2);
}

TEST_F(BackgroundWindow, CloseLeavesThePatternAndTheListAsBefore) {
    const TDiffractogram before = P();
    model.Open();
    model.SetBars({0, 0});
    model.Close();
    EXPECT_EQ(state.DiffractogramCount, 1);
    EXPECT_EQ(state.Diffractograms[1], nullptr);
    EXPECT_EQ(P().Counts, before.Counts);
    EXPECT_EQ(P().SmoothedCounts, before.SmoothedCounts);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(model.IsOpen());
    EXPECT_FALSE(state.BackgroundPreview);
}

TEST_F(BackgroundWindow, RemoveAtTheStartingPositionsSubtractsTenPercent) {
    state.SmoothHalfWidth = 1;
    model.Open();
    const int before = host.FullRepaints;
    model.Remove();
    EXPECT_EQ(state.DiffractogramCount, 1);
    for (int i : {0, 99, 100, 101, 299, 300 + 250})
        EXPECT_EQ(P().Counts[i], std::max(i % 300 - 100, 0)) << i;
    // SmoothedCounts follow the new Counts with the current degree.
    TDiffractogram smoothed = P();
    ApplySmoothing(smoothed, 1, state.Chart.PointCount);
    EXPECT_EQ(P().SmoothedCounts, smoothed.SmoothedCounts);
    EXPECT_GT(host.FullRepaints, before); // the chart without the curve
    EXPECT_TRUE(host.MainWindowEnabled);
}

TEST_F(BackgroundWindow, RemoveWithBothBarsAtTheBottomChangesNothing) {
    const auto counts = P().Counts;
    model.Bars = {100, 100};
    model.Open();
    model.Remove();
    EXPECT_EQ(P().Counts, counts);
}

TEST_F(BackgroundWindow, TheTwoThetaPartAtTheTopPosition) {
    model.Bars = {100, 0};
    model.Open();
    const TDiffractogram& b = *model.Background();
    // 10 × shape₀² / MaxCount at the first point, shape × scale further on.
    EXPECT_DOUBLE_EQ(BackgroundAt(b, 0), 10.0 * 885 * 885 / 1000);
    EXPECT_DOUBLE_EQ(BackgroundAt(b, 1400), 60 * 8.85);
}

TEST_F(BackgroundWindow, TheBarsKeepTheirPositionsFromOneShowingToTheNext) {
    model.Open();
    model.SetBars({30, 70});
    model.Close();
    model.Open();
    EXPECT_EQ(model.Bars.OffsetPosition, 30);
    EXPECT_EQ(model.Bars.ScalePosition, 70);
    EXPECT_EQ(model.Background()->Offset, 140);
}

TEST_F(BackgroundWindow, FifteenPatternsGetTheBackgroundAsTheSixteenthEntry) {
    for (int p = 1; p < MaxDiffractograms; ++p)
        AddPattern(state, "p", 500, 0);
    ASSERT_TRUE(model.Open());
    EXPECT_EQ(state.DiffractogramCount, MaxDiffractograms + 1);
    EXPECT_EQ(model.Diffractogram(), state.Diffractograms[MaxDiffractograms - 1].get());
    EXPECT_EQ(model.Background()->Offset, 50); // 10 % of the current pattern's maximum
    model.Remove();
    EXPECT_EQ(state.DiffractogramCount, MaxDiffractograms);
    EXPECT_EQ(state.Diffractograms[MaxDiffractograms], nullptr);
    EXPECT_EQ(state.Diffractograms[MaxDiffractograms - 1]->Counts[0], 450);
    EXPECT_EQ(state.Diffractograms[0]->Counts[150], 150); // only the current one changes
}

TEST_F(BackgroundWindow, NothingOpenMeansNoBackground) {
    TProgramState empty;
    RecordingProcessingHost emptyHost;
    TBackgroundModel idle{empty, emptyHost};
    EXPECT_FALSE(idle.Open());
    EXPECT_TRUE(emptyHost.MainWindowEnabled);
    idle.Remove();
    idle.Close();
    EXPECT_EQ(empty.DiffractogramCount, 0);
}

} // namespace
} // namespace dorvane
