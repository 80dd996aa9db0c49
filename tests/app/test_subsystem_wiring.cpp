// The main window's connections to the reference marks: what the interaction reaches through
// its consumers, the menus' Series limit, Close all and the legend's reference lines.

#include "AppTestHost.h"

#include "app/MainWindowLogic.h"
#include "app/SubsystemWiring.h"
#include "interaction/Descriptions.h"
#include "minerals/BuiltInMinerals.h"
#include "state/Consumers.h"
#include "state/MenuState.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct Wired : ::testing::Test {
    Wired() {
        ConnectReferenceMarks(state.Interaction.Consumers);
        LoadBuiltInMinerals(state.Wykres.MineralBase);
    }
    TProgramState state;
    test::AppTestHost host;
};

TEST_F(Wired, TheConsumersReachTheChartsMarksAndRefuseSlotsNotInUse) {
    consumer::AddDLine(state, 14.2);
    consumer::AddDLine(state, 10.0);
    EXPECT_EQ(consumer::DLineCount(state), 2);
    EXPECT_EQ(state.Wykres.DLines.Count, 2);
    consumer::SetDLineBaseD(state, 2, 10.5);
    EXPECT_DOUBLE_EQ(consumer::DLineBaseD(state, 2), 10.5);
    EXPECT_EQ(consumer::DLineColour(state, 2), &state.Wykres.DLines.Colour[2]);
    // Slots past the count, and 0, hold no series: nothing to recolour or restyle.
    for (int32_t i : {0, 3, 5, -1}) {
        EXPECT_EQ(consumer::DLineColour(state, i), nullptr) << i;
        EXPECT_EQ(consumer::DLineStyle(state, i), nullptr) << i;
        consumer::SetDLineBaseD(state, i, 1.0);
        consumer::SetDLineDragged(state, i, true);
    }
    EXPECT_FALSE(state.Wykres.DLines.Dragged[3]);
    consumer::RemoveDLine(state, 1);
    EXPECT_EQ(state.Wykres.DLines.Count, 1);
    EXPECT_DOUBLE_EQ(state.Wykres.DLines.BaseD[1], 10.5);

    ASSERT_TRUE(state.Wykres.Phases.AddPhase(0));
    EXPECT_EQ(consumer::PhaseName(state, 1), "Quartz");
    EXPECT_EQ(consumer::PhaseStyle(state, 1), &state.Wykres.Phases.Style[1]);
    EXPECT_EQ(consumer::PhaseName(state, 2), "");
    EXPECT_EQ(consumer::PhaseColour(state, 2), nullptr);
    // A mineral number the database does not hold has no name rather than a crash.
    state.Wykres.Phases.MineralNo[1] = 5000;
    EXPECT_EQ(consumer::PhaseName(state, 1), "");
    consumer::RemovePhase(state, 1);
    EXPECT_EQ(state.Wykres.Phases.Count, 0);
}

TEST_F(Wired, FourSeriesDisableSeriesAndCloseAllRemovesEveryMark) {
    state.Diffractograms[0] = std::make_unique<TDyfraktogram>();
    state.DiffractogramCount = 1;
    for (int i = 0; i < 3; ++i)
        consumer::AddDLine(state, 10.0);
    EXPECT_TRUE(ComputeMenuState(state, state.Menus).IsEnabled(cmd::Series));
    consumer::AddDLine(state, 10.0);
    EXPECT_FALSE(ComputeMenuState(state, state.Menus).IsEnabled(cmd::Series));
    state.Wykres.Phases.AddPhase(3);

    CloseAll(state, host);
    EXPECT_EQ(state.Wykres.DLines.Count, 0);
    EXPECT_EQ(state.Wykres.Phases.Count, 0);
}

TEST_F(Wired, TheLegendListsOnlyReferenceLinesInListOrder) {
    const uint8_t kinds[] = {okRefLine, okPeak, okRefLine, okLabel};
    for (uint8_t kind : kinds) {
        auto d = NewDescription(state, kind);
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

} // namespace
} // namespace dorvane
