// The Associated minerals, Used lines and Line style windows, offscreen.
#include "minerals/BuiltInMinerals.h"
#include "minerals/UserMinerals.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "platform/qt/PaintBoxWidget.h"
#include "state/WindowNames.h"
#include "support/RecordingUiHost.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::test;

namespace {

const std::filesystem::path DataDir = DORVANE_TEST_DATA;

// The main window as these windows reach it.
struct MainWindowHost : RecordingUiHost {
    int ChartRepaints = 0;
    std::vector<bool> MainWindowEnabled;
    std::vector<std::string> Shown;
    void FullRepaint() override { ++ChartRepaints; }
    void EnableMainWindow(bool enabled) override { MainWindowEnabled.push_back(enabled); }
    void ShowWindow(const std::string& name) override { Shown.push_back(name); }
};

struct MineralWindows : ::testing::Test {
    MineralWindows() { LoadBuiltInMinerals(state.Chart.MineralDatabase); }
    TProgramState state;
    TChart& chart = state.Chart;
    MainWindowHost ui;
};

} // namespace

TEST_F(MineralWindows, TheListHoldsTheBuiltInAndThenTheUserMinerals) {
    AssociatedMineralsWindow builtIn(state, ui);
    EXPECT_EQ(builtIn.windowTitle(), "Dorvane - Associated Minerals");
    EXPECT_EQ(builtIn.size(), QSize(162, 380));
    ASSERT_EQ(builtIn.Assoc_min->count(), 41);
    EXPECT_EQ(builtIn.Assoc_min->item(0)->text(), "Quartz");
    EXPECT_EQ(builtIn.Assoc_min->item(40)->text(), "Metahalloysite");
    EXPECT_EQ(builtIn.Assoc_min->currentRow(), 0);

    TProgramState other;
    LoadMineralDatabase(other.Chart.MineralDatabase, DataDir / "extmin" / "no_such_file.txt", ui);
    EXPECT_EQ(other.Chart.MineralDatabase.Count(), 41);
    EXPECT_TRUE(ui.Messages.empty());
    TProgramState three;
    LoadMineralDatabase(three.Chart.MineralDatabase, DataDir / "extmin" / "three_minerals.txt", ui);
    AssociatedMineralsWindow form(three, ui);
    ASSERT_EQ(form.Assoc_min->count(), 44);
    EXPECT_EQ(form.Assoc_min->item(40)->text(), "Metahalloysite");
    EXPECT_EQ(form.Assoc_min->item(41)->text(), "Hydrobiotite test phase");
}

TEST_F(MineralWindows, SelectingRowsPreviewsThemAndCloseDropsThePreview) {
    AssociatedMineralsWindow form(state, ui);
    form.Open();
    ASSERT_EQ(chart.Phases.Count, 1);
    EXPECT_EQ(chart.Phases.MineralNo[1], 0);
    EXPECT_GE(ui.ChartRepaints, 1);

    form.Assoc_min->setCurrentRow(11);
    form.Assoc_min->setCurrentRow(25);
    ASSERT_EQ(chart.Phases.Count, 1);
    EXPECT_EQ(chart.Phases.MineralNo[1], 25);

    QTest::mouseClick(form.StickBtn, Qt::LeftButton);
    EXPECT_EQ(chart.Phases.Count, 2);
    QTest::mouseClick(form.BtnClose, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(chart.Phases.Count, 1);
    EXPECT_EQ(chart.Phases.MineralNo[1], 25);
    EXPECT_EQ(form.Assoc_min->currentRow(), 25); // kept for the next showing

    QTest::mouseClick(form.RemindBtn, Qt::LeftButton);
    EXPECT_EQ(ui.Shown, (std::vector<std::string>{UsedLinesWindowName}));
}

TEST_F(MineralWindows, TheFourthStuckPhaseDisablesStick) {
    AssociatedMineralsWindow form(state, ui);
    form.Open();
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(form.StickBtn, Qt::LeftButton);
    EXPECT_EQ(chart.Phases.Count, 4); // the fourth is still the preview
    EXPECT_TRUE(form.StickBtn->isEnabled());
    QTest::mouseClick(form.StickBtn, Qt::LeftButton);
    EXPECT_EQ(chart.Phases.Count, 4);
    EXPECT_FALSE(form.StickBtn->isEnabled());
    form.Assoc_min->setCurrentRow(9);
    QTest::mouseClick(form.BtnClose, Qt::LeftButton);
    EXPECT_EQ(chart.Phases.Count, 4);
    EXPECT_EQ(chart.Phases.MineralNo[4], 0);
}

TEST_F(MineralWindows, UsedLinesDisablesTheMainWindowUntilClose) {
    UsedLinesWindow form(state, ui);
    EXPECT_EQ(form.windowTitle(), "Dorvane - Used lines");
    EXPECT_EQ(form.size(), QSize(252, 229));
    form.Open();
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui.MainWindowEnabled, (std::vector<bool>{false, true}));
}

TEST_F(MineralWindows, ClickingThePickersRightmostColumnChoosesStyleTen) {
    chart.DLines.AddDLine(14.0);
    LineStyleWindow form(state, ui);
    state.Interaction.LineStyleTarget = &chart.DLines.Style[1];
    form.Open();
    ASSERT_EQ(form.LinesPaintBox->size(), QSize(297, 233));
    QTest::mouseClick(form.LinesPaintBox, Qt::RightButton, {}, QPoint(10, 100));
    EXPECT_EQ(chart.DLines.Style[1], 5);
    QTest::mouseClick(form.LinesPaintBox, Qt::LeftButton, {}, QPoint(296, 100));
    EXPECT_EQ(chart.DLines.Style[1], 10);
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui.ChartRepaints, 1);
    EXPECT_EQ(ui.MainWindowEnabled, (std::vector<bool>{false, true}));
}
