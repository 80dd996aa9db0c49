#include "minerals/AssociatedMineralsModel.h"

#include <gtest/gtest.h>

using namespace dorvane;

namespace {

struct AssociatedMineralsModel : ::testing::Test {
    TPhases phases;
    TAssociatedMineralsModel window;
};

} // namespace

TEST_F(AssociatedMineralsModel, ClickingRowsKeepsOnePreviewOfTheLastRowAndCloseRemovesIt) {
    window.Show(phases, 0);
    EXPECT_TRUE(window.StickEnabled());
    for (int row : {3, 12, 41})
        window.RowClicked(phases, row);
    ASSERT_EQ(phases.Count, 1);
    EXPECT_EQ(phases.MineralNo[1], 41);
    EXPECT_EQ(phases.Color[1], clBlue);
    window.Close(phases);
    EXPECT_EQ(phases.Count, 0);
}

TEST_F(AssociatedMineralsModel, StuckPhasesStayAndTheFourthDisablesStick) {
    window.Show(phases, 2);
    window.Stick(phases, 2);
    window.RowClicked(phases, 5);
    window.Stick(phases, 5);
    window.Stick(phases, 5);
    window.Close(phases);
    ASSERT_EQ(phases.Count, 3);
    EXPECT_EQ(phases.MineralNo[1], 2);
    EXPECT_EQ(phases.MineralNo[2], 5);
    EXPECT_EQ(phases.MineralNo[3], 5);

    window.Show(phases, 7); // the fourth, as a preview
    EXPECT_TRUE(window.StickEnabled());
    window.Stick(phases, 7);
    EXPECT_FALSE(window.StickEnabled());
    window.RowClicked(phases, 9);
    window.Close(phases);
    ASSERT_EQ(phases.Count, 4);
    EXPECT_EQ(phases.MineralNo[4], 7);
}

TEST_F(AssociatedMineralsModel, ShowingWithFourPhasesAddsNothing) {
    for (int n : {1, 2, 3, 4})
        phases.AddPhase(n);
    window.Show(phases, 0);
    EXPECT_FALSE(window.StickEnabled());
    window.RowClicked(phases, 8);
    window.Close(phases);
    EXPECT_EQ(phases.Count, 4);
    EXPECT_EQ(phases.MineralNo[4], 4);
}

// The main window stays usable while the window is open, so its popup may remove phases.
TEST_F(AssociatedMineralsModel, PhasesRemovedFromTheChartMeanwhileNeverCostAKeptPhase) {
    window.Show(phases, 1);
    window.Stick(phases, 1); // phase 1 kept, phase 2 the preview

    phases.RemovePhase(1); // the kept phase goes; the preview moves to slot 1
    window.RowClicked(phases, 6);
    ASSERT_EQ(phases.Count, 1);
    EXPECT_EQ(phases.MineralNo[1], 6);

    phases.AddPhase(30); // kept, say from another removal-and-stick
    window.RowClicked(phases, 7);
    phases.RemovePhase(1);        // the preview itself goes
    window.RowClicked(phases, 8); // a new preview, the kept phase untouched
    ASSERT_EQ(phases.Count, 2);
    EXPECT_EQ(phases.MineralNo[1], 30);
    EXPECT_EQ(phases.MineralNo[2], 8);
    window.Close(phases);
    ASSERT_EQ(phases.Count, 1);
    EXPECT_EQ(phases.MineralNo[1], 30);
}

TEST_F(AssociatedMineralsModel, CloseAllWhileOpenLeavesNothingToRemove) {
    phases.AddPhase(3);
    window.Show(phases, 1);
    phases.RemoveAll();
    phases.AddPhase(4); // a phase loaded later
    window.Close(phases);
    EXPECT_EQ(phases.Count, 1);
}
