// The reference marks as the main window's subsystems meet them: the popup's commands on them,
// the menus' Series limit and Close all.

#include "AppTestHost.h"

#include "app/MainWindowModel.h"
#include "app/SubsystemWiring.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/Descriptions.h"
#include "minerals/BuiltInMinerals.h"
#include "state/MenuState.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct Wired : ::testing::Test {
    Wired() { LoadBuiltInMinerals(state.Chart.MineralDatabase); }
    TProgramState state;
    test::AppTestHost host;
};

// The popup's commands work on the chart's own marks; a hit index that names no slot in use
// (the marks changed since the right press) reaches nothing.
TEST_F(Wired, PopupCommandsReachTheChartsMarksAndIgnoreSlotsNotInUse) {
    TDLines& lines = state.Chart.DLines;
    TPhases& phases = state.Chart.Phases;
    lines.AddDLine(14.2);
    lines.AddDLine(10.0);
    ASSERT_TRUE(phases.AddPhase(0));
    TInteractionState& s = state.Interaction;
    const auto hit = [&](int32_t series, int32_t phase) {
        s.HitDLineIndex = series;
        s.HitPhaseIndex = phase;
        s.HitDescriptionIndex = s.HitRefLineIndex = -1;
    };
    // The style cells the Line style window was shown on.
    std::vector<int32_t*> styled;
    const auto changeStyle = [&] {
        host.WindowVisible[LineStyleWindowName] = false;
        Changestyle1Click(state, host);
        if (host.WindowVisible[LineStyleWindowName]) styled.push_back(s.LineStyleTarget);
    };

    hit(2, 0);
    changeStyle();
    hit(0, 1);
    changeStyle();
    for (const int32_t stale : {3, 5}) {
        hit(stale, 0);
        changeStyle();
        hit(0, stale);
        changeStyle();
    }
    EXPECT_EQ(styled, (std::vector<int32_t*>{&lines.Style[2], &phases.Style[1]}));

    // Describe names the phase's mineral; one the database does not hold has no name.
    hit(0, 1);
    Linedescription1Click(state, host);
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_EQ(CurrentDescription(state)->Lines, (std::vector<std::string>{"Quartz"}));
    phases.MineralNo[1] = 5000;
    Linedescription1Click(state, host);
    ASSERT_EQ(state.DescriptionCount, 2);
    EXPECT_EQ(CurrentDescription(state)->Lines, (std::vector<std::string>{""}));

    hit(1, 0);
    Remove1Click(state, host);
    EXPECT_EQ(lines.Count, 1);
    EXPECT_DOUBLE_EQ(lines.BaseD[1], 10.0); // the last series took the removed one's slot
    hit(0, 1);
    Remove1Click(state, host);
    EXPECT_EQ(phases.Count, 0);
}

TEST_F(Wired, FourSeriesDisableSeriesAndCloseAllRemovesEveryMark) {
    state.Diffractograms[0] = std::make_unique<TDiffractogram>();
    state.DiffractogramCount = 1;
    for (int i = 0; i < 3; ++i)
        state.Chart.DLines.AddDLine(10.0);
    EXPECT_TRUE(ComputeMenuState(state, state.Menus).IsEnabled(Command("Series")));
    state.Chart.DLines.AddDLine(10.0);
    EXPECT_FALSE(ComputeMenuState(state, state.Menus).IsEnabled(Command("Series")));
    state.Chart.Phases.AddPhase(3);

    CloseAll(state, host);
    EXPECT_EQ(state.Chart.DLines.Count, 0);
    EXPECT_EQ(state.Chart.Phases.Count, 0);
}

} // namespace
} // namespace dorvane
