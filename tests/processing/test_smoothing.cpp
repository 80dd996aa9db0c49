// The moving average of the drawn values, and the smoothing degree applied to every open pattern
// by the smoothing window's OK and Cancel.

#include "ProcessingFixture.h"

#include "core/Numbers.h"
#include "processing/SmoothModel.h"
#include "processing/Smoothing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace dorvane {
namespace {

using test::AddPattern;
using test::RecordingProcessingHost;

class Smoothing : public ::testing::Test {
  protected:
    TProgramState state;
    RecordingProcessingHost host;

    void SetUp() override {
        test::SetGrid(state, 2.0, 0.02, 10);
        // Three different patterns, so a smoothing of the wrong one shows.
        for (int p = 0; p < 3; ++p)
            AddPattern(state, "p" + std::to_string(p), 100, 0,
                       [p](int i) { return (i * i * (p + 1)) % 17; });
    }

    TCounts Expected(int p, int k) const {
        TDiffractogram copy = *state.Diffractograms[p];
        ApplySmoothing(copy, k, state.Chart.PointCount);
        return copy.SmoothedCounts;
    }
};

TEST_F(Smoothing, OkSmoothsEveryPatternAndKeepsCounts) {
    std::array<TCounts, 3> counts;
    for (int p = 0; p < 3; ++p)
        counts[p] = state.Diffractograms[p]->Counts;

    host.MainWindowEnabled = false;
    SmoothOk(state, host, 2); // "average 5 values"

    EXPECT_EQ(state.SmoothHalfWidth, 2);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(state.Diffractograms[p]->SmoothedCounts, Expected(p, 2)) << p;
        EXPECT_EQ(state.Diffractograms[p]->Counts, counts[p]) << p;
    }
    // Point 2 of the first pattern: Round((0 + 1 + 4 + 9 + 16) / 5) = Round(6.0).
    EXPECT_EQ(state.Diffractograms[0]->SmoothedCounts[2], 6);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(host.FullRepaints, 1);
}

TEST_F(Smoothing, OkRecomputesEvenWhenTheDegreeStaysTheSame) {
    state.Diffractograms[1]->SmoothedCounts[4] = -999; // e.g. left by an earlier change
    SmoothOk(state, host, 0);
    EXPECT_EQ(state.Diffractograms[1]->SmoothedCounts, Expected(1, 0));
    EXPECT_EQ(host.FullRepaints, 1);
}

TEST_F(Smoothing, CancelRecomputesNothingAndGivesBackThePreviousDegree) {
    SmoothOk(state, host, 1);
    state.Diffractograms[0]->SmoothedCounts[4] = -999;
    host.MainWindowEnabled = false;

    EXPECT_EQ(SmoothCancel(state, host), 1);

    EXPECT_EQ(state.SmoothHalfWidth, 1);
    EXPECT_EQ(state.Diffractograms[0]->SmoothedCounts[4], -999);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(host.FullRepaints, 1); // only the OK's resize repaints
}

TEST_F(Smoothing, ShowDisablesTheMainWindowAndSelectsTheCurrentDegree) {
    state.SmoothHalfWidth = 3; // as a loaded work file leaves it
    EXPECT_EQ(SmoothShow(state, host), 3);
    EXPECT_FALSE(host.MainWindowEnabled);
}

TEST_F(Smoothing, ADegreeOutsideTheItemsIsKeptToThem) {
    SmoothAll(state, 7);
    EXPECT_EQ(state.SmoothHalfWidth, 4);
    SmoothAll(state, -1); // no item selected
    EXPECT_EQ(state.SmoothHalfWidth, 0);
}

// The moving average itself, on patterns of a few points.
TDiffractogram WithCounts(std::initializer_list<int32_t> counts) {
    TDiffractogram d;
    int i = 0;
    for (int32_t c : counts)
        d.Counts[i++] = c;
    std::fill(d.SmoothedCounts.begin(), d.SmoothedCounts.end(),
              -7); // anything ApplySmoothing must overwrite or leave alone
    return d;
}

TEST(MovingAverage, AveragesInsideAndCopiesTheEnds) {
    TDiffractogram d = WithCounts({10, 20, 30, 40, 50, 60, 70, 80, 90, 1000});
    ApplySmoothing(d, 2, 10);
    EXPECT_EQ(d.SmoothedCounts[0], 10);
    EXPECT_EQ(d.SmoothedCounts[1], 20);
    EXPECT_EQ(d.SmoothedCounts[2], 30);
    EXPECT_EQ(d.SmoothedCounts[7], Round((60 + 70 + 80 + 90 + 1000) / 5.0));
    EXPECT_EQ(d.SmoothedCounts[8], 90);
    EXPECT_EQ(d.SmoothedCounts[9], 1000);
    EXPECT_EQ(d.SmoothedCounts[10], -7); // slots from n on are not touched
}

TEST(MovingAverage, RoundsTheMean) {
    TDiffractogram a = WithCounts({1, 2, 2});
    ApplySmoothing(a, 1, 3);
    EXPECT_EQ(a.SmoothedCounts[1], 2); // Round(5/3)
    TDiffractogram b = WithCounts({1, 2, 4, 3, 2});
    ApplySmoothing(b, 2, 5);
    EXPECT_EQ(b.SmoothedCounts[2], 2); // Round(12/5)
}

TEST(MovingAverage, RawCopiesAndShortPatternsStayInBounds) {
    TDiffractogram d = WithCounts({5, 6, 7});
    ApplySmoothing(d, 0, 3);
    EXPECT_EQ(d.SmoothedCounts[2], 7);
    EXPECT_EQ(d.SmoothedCounts[3], -7);
    TDiffractogram e = WithCounts({5, 6});
    ApplySmoothing(e, 4, 2); // wider than the pattern: only copies, no reads outside 0..n-1
    EXPECT_EQ(e.SmoothedCounts[0], 5);
    EXPECT_EQ(e.SmoothedCounts[1], 6);
    EXPECT_EQ(e.SmoothedCounts[2], -7);
}

TEST(MovingAverage, HugeCountsDoNotOverflowTheSum) {
    TDiffractogram d = WithCounts({2000000000, 2000000000, 2000000000});
    ApplySmoothing(d, 1, 3);
    EXPECT_EQ(d.SmoothedCounts[1], 2000000000);
}

} // namespace
} // namespace dorvane
