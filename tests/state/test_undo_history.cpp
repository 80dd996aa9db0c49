#include "state/UndoHistory.h"

#include "physics/LBCorrection.h"
#include "processing/BackgroundModel.h"
#include "processing/Smoothing.h"
#include "state/CutOff.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace dorvane {
namespace {

constexpr int Points = 1901; // 2° to 40° in steps of 0.02
constexpr int HalfWidth = 2;

// Open patterns as the main window holds them, each with a peak on a falling background so that
// every edit changes something, and a history beside them.
struct UndoFixture : ::testing::Test {
    UndoFixture() {
        chart.Start2Theta = 2.0;
        chart.Step = 0.02;
        chart.PointCount = Points;
        chart.End2Theta = 40.0;
    }

    TDiffractogram& Open(double peakAt = 300) {
        auto d = std::make_unique<TDiffractogram>();
        for (int i = 0; i < Points; ++i)
            d->Counts[i] = static_cast<int32_t>(
                2000.0 / (1.0 + i * 0.01) + 8000.0 * std::exp(-std::pow((i - peakAt) / 15.0, 2)));
        d->MaxCount = *std::max_element(d->Counts.begin(), d->Counts.begin() + Points);
        d->Scale = 1.0;
        d->MultiplyFactor = 1.0;
        ApplySmoothing(*d, HalfWidth, Points);
        TDiffractogram& opened = *d;
        list[count++] = std::move(d);
        return opened;
    }

    TDiffractogram* Undo(int halfWidth = HalfWidth) {
        return UndoEdit(history, list, count, halfWidth, Points);
    }

    TChart chart;
    std::array<std::unique_ptr<TDiffractogram>, MaxDiffractograms + 1> list;
    int count = 0;
    TUndoHistory history;
};

// The edits as the program runs them, each on the given pattern.
void CutOffEdit(TDiffractogram& d, const TChart&) {
    ASSERT_TRUE(CutOff(d, 270, 330));
}

void RemoveEdit(TDiffractogram& d, const TChart& chart) {
    TDiffractogram b;
    for (int i = 0; i < Points; ++i)
        b.Counts[i] = BackgroundShape(i, chart.Start2Theta, chart.Step);
    b.MaxCount = b.Counts[0];
    ApplyBackgroundBars(d, b, TBackgroundBars{30, 60});
    SubtractBackground(d, b, Points);
    ApplySmoothing(d, HalfWidth, Points);
}

void CorrectLBEdit(TDiffractogram& d, const TChart& chart) {
    ASSERT_TRUE(CorrectLB(d, chart, TLBGeometry{}, HalfWidth));
}

struct EditCase {
    const char* Name;
    UndoKind Kind;
    std::function<void(TDiffractogram&, const TChart&)> Edit;
};

const EditCase EditCases[] = {
    {"CutOff", UndoKind::CutOff, CutOffEdit},
    {"Remove", UndoKind::BackgroundRemoval, RemoveEdit},
    {"CorrectLB", UndoKind::LBCorrection, CorrectLBEdit},
};

struct UndoOfEachKind : UndoFixture, ::testing::WithParamInterface<EditCase> {};

TEST_P(UndoOfEachKind, PutsThePatternBackAsItWasBeforeTheEdit) {
    TDiffractogram& d = Open();
    d.SampleName = "EG";
    const TDiffractogram before = d;
    history.Remember(&d, GetParam().Kind, HalfWidth);
    GetParam().Edit(d, chart);
    ASSERT_NE(d.Counts, before.Counts);
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.LastKind(), GetParam().Kind);

    EXPECT_EQ(Undo(), &d);
    EXPECT_EQ(d.Counts, before.Counts);
    EXPECT_EQ(d.SmoothedCounts, before.SmoothedCounts);
    EXPECT_FALSE(d.LBCorrected); // the LB flag comes back with the counts
    EXPECT_EQ(d.MaxCount, before.MaxCount);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Undo(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoOfEachKind, ::testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UndoFixture, UndoingLBCorrectionMakesItPossibleAgainButNotAnEarlierOne) {
    TDiffractogram& d = Open();
    history.Remember(&d, UndoKind::LBCorrection, HalfWidth);
    CorrectLBEdit(d, chart);
    history.Remember(&d, UndoKind::CutOff, HalfWidth);
    CutOffEdit(d, chart);

    Undo();
    EXPECT_TRUE(d.LBCorrected); // the cut is taken back, the correction before it stays
    Undo();
    EXPECT_FALSE(d.LBCorrected);
    EXPECT_TRUE(CorrectLBEnabled("20", "1", "4", &d));
}

TEST_F(UndoFixture, EachUndoRestoresTheSnapshotOfItsOwnEdit) {
    TDiffractogram& d = Open();
    const TDiffractogram original = d;
    history.Remember(&d, UndoKind::CutOff, HalfWidth);
    CutOffEdit(d, chart);
    const TDiffractogram afterCut = d;
    history.Remember(&d, UndoKind::BackgroundRemoval, HalfWidth);
    RemoveEdit(d, chart);

    EXPECT_EQ(history.LastKind(), UndoKind::BackgroundRemoval);
    Undo();
    EXPECT_EQ(d.Counts, afterCut.Counts);
    // The cut's own straight line in the drawn values, not a smoothing of the cut counts.
    EXPECT_EQ(d.SmoothedCounts, afterCut.SmoothedCounts);
    EXPECT_EQ(history.LastKind(), UndoKind::CutOff);
    Undo();
    EXPECT_EQ(d.Counts, original.Counts);
}

TEST_F(UndoFixture, ASmoothingChangedSinceIsAppliedToTheRestoredCounts) {
    TDiffractogram& d = Open();
    const TDiffractogram original = d;
    history.Remember(&d, UndoKind::CutOff, HalfWidth);
    CutOffEdit(d, chart);
    ApplySmoothing(d, 4, Points); // the user chose "average 9 values" afterwards

    Undo(4);
    TDiffractogram expected = original;
    ApplySmoothing(expected, 4, Points);
    EXPECT_EQ(d.Counts, original.Counts);
    EXPECT_EQ(d.SmoothedCounts, expected.SmoothedCounts);
}

TEST_F(UndoFixture, ClosingAPatternForgetsOnlyItsSteps) {
    TDiffractogram& a = Open(300);
    TDiffractogram& b = Open(500);
    const TDiffractogram bBefore = b;
    history.Remember(&a, UndoKind::CutOff, HalfWidth);
    CutOffEdit(a, chart);
    history.Remember(&b, UndoKind::LBCorrection, HalfWidth);
    CorrectLBEdit(b, chart);
    history.Remember(&a, UndoKind::BackgroundRemoval, HalfWidth);
    RemoveEdit(a, chart);

    // Close a: b moves down to the first place, as Close does it.
    history.Forget(&a);
    list[0] = std::move(list[1]);
    count = 1;
    EXPECT_EQ(history.StepCount(), 1);
    EXPECT_EQ(Undo(), &b);
    EXPECT_EQ(b.Counts, bBefore.Counts);
    EXPECT_FALSE(b.LBCorrected);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(UndoFixture, AStepOfAPatternNoLongerOpenIsDroppedUntouched) {
    TDiffractogram& kept = Open(300);
    const TDiffractogram keptBefore = kept;
    history.Remember(&kept, UndoKind::CutOff, HalfWidth);
    CutOffEdit(kept, chart);
    TDiffractogram& closed = Open(500);
    history.Remember(&closed, UndoKind::CutOff, HalfWidth);
    CutOffEdit(closed, chart);
    // Freed without Forget: the sanitizers catch any read through its address.
    list[--count].reset();

    EXPECT_EQ(Undo(), &kept);
    EXPECT_EQ(kept.Counts, keptBefore.Counts);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(UndoFixture, ClearLeavesNothingToUndo) {
    TDiffractogram& d = Open();
    history.Remember(&d, UndoKind::CutOff, HalfWidth);
    history.Remember(&d, UndoKind::LBCorrection, HalfWidth);
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Undo(), nullptr);
}

TEST_F(UndoFixture, HistoryKeepsTheNewestStepsOnly) {
    TDiffractogram& d = Open();
    std::vector<TCounts> before;
    for (int k = 0; k < MaxUndoSteps + 5; ++k) {
        before.push_back(d.Counts);
        history.Remember(&d, UndoKind::CutOff, HalfWidth);
        ASSERT_TRUE(CutOff(d, 10 * k, 10 * k + 40));
    }
    EXPECT_EQ(history.StepCount(), MaxUndoSteps);
    for (int k = MaxUndoSteps + 4; k >= 5; --k) {
        ASSERT_EQ(Undo(), &d);
        EXPECT_EQ(d.Counts, before[k]) << "step " << k;
    }
    EXPECT_FALSE(history.CanUndo()); // the five oldest are gone
    EXPECT_EQ(d.Counts, before[5]);
}

TEST_F(UndoFixture, WithdrawTakesBackTheNewestStepOfThatPatternOnly) {
    TDiffractogram& a = Open(300);
    TDiffractogram& b = Open(500);
    history.Remember(&a, UndoKind::CutOff, HalfWidth);
    history.Remember(&b, UndoKind::CutOff, HalfWidth);
    history.Remember(&a, UndoKind::LBCorrection, HalfWidth);
    history.Withdraw(&b);
    EXPECT_EQ(history.StepCount(), 2);
    EXPECT_EQ(history.LastKind(), UndoKind::LBCorrection);
    history.Withdraw(&a);
    EXPECT_EQ(history.LastKind(), UndoKind::CutOff);
    history.Withdraw(&b); // none left for b
    EXPECT_EQ(history.StepCount(), 1);
}

TEST(UndoMenuRule, EnabledWhenSomethingCanBeUndoneAndNothingIsArmed) {
    TDiffractogram d;
    TUndoHistory empty, full;
    full.Remember(&d, UndoKind::CutOff, 0);
    EXPECT_FALSE(UndoEnabled(empty, false));
    EXPECT_FALSE(UndoEnabled(empty, true));
    EXPECT_TRUE(UndoEnabled(full, false));
    EXPECT_FALSE(UndoEnabled(full, true));
}

} // namespace
} // namespace dorvane
