// The Associated minerals, Used lines and Line style windows, offscreen.
#include "chart/WykresPaintBox.h"
#include "minerals/AssocMinerals.h"
#include "minerals/OpisLinii.h"
#include "minerals/StylLinii.h"
#include "minerals/qt/CanvasPaintBox.h"
#include "support/RecordingUiHost.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::test;

namespace {

const std::filesystem::path DataDir = DORVANE_TEST_DATA;

struct MineralWindows : ::testing::Test {
    TWykresPaintBox chart;
    RecordingUiHost ui;
    int chartRepaints = 0;
    std::vector<bool> mainWindowEnabled;
};

} // namespace

TEST_F(MineralWindows, TheListHoldsTheBuiltInAndTheUserMinerals) {
    TAssocMineralsForm missing(chart, ui, DataDir / "extmin" / "no_such_file.txt");
    EXPECT_EQ(missing.windowTitle(), "Dorvane - Associated Minerals");
    EXPECT_EQ(missing.size(), QSize(162, 380));
    ASSERT_EQ(missing.Assoc_min->count(), 41);
    EXPECT_EQ(missing.Assoc_min->item(0)->text(), "Quartz");
    EXPECT_EQ(missing.Assoc_min->item(40)->text(), "Metahalloysite");
    EXPECT_EQ(missing.Assoc_min->currentRow(), 0);
    EXPECT_TRUE(ui.Messages.empty());

    TWykresPaintBox other;
    TAssocMineralsForm three(other, ui, DataDir / "extmin" / "three_minerals.txt");
    EXPECT_EQ(three.Assoc_min->count(), 44);
    EXPECT_EQ(other.MineralBase.Count(), 44);
}

TEST_F(MineralWindows, SelectingRowsPreviewsThemAndCloseDropsThePreview) {
    TAssocMineralsForm form(chart, ui, DataDir / "extmin" / "no_such_file.txt");
    form.RepaintChart = [this] { ++chartRepaints; };
    form.Open();
    ASSERT_EQ(chart.Phases.Count, 1);
    EXPECT_EQ(chart.Phases.MineralNo[1], 0);
    EXPECT_GE(chartRepaints, 1);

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
}

TEST_F(MineralWindows, TheFourthStuckPhaseDisablesStick) {
    TAssocMineralsForm form(chart, ui, DataDir / "extmin" / "no_such_file.txt");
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
    TUsedLinesForm form(chart);
    form.EnableMainWindow = [this](bool enabled) { mainWindowEnabled.push_back(enabled); };
    EXPECT_EQ(form.windowTitle(), "Dorvane - Used lines");
    EXPECT_EQ(form.size(), QSize(252, 229));
    form.Open();
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(mainWindowEnabled, (std::vector<bool>{false, true}));
}

TEST_F(MineralWindows, ClickingThePickersRightmostColumnChoosesStyleTen) {
    chart.DLines.AddDLine(14.0);
    TLineStyleForm form(chart);
    form.EnableMainWindow = [this](bool enabled) { mainWindowEnabled.push_back(enabled); };
    form.RepaintChart = [this] { ++chartRepaints; };
    form.Open(&chart.DLines.Style[1]);
    ASSERT_EQ(form.LiniePaintBox->size(), QSize(297, 233));
    QTest::mouseClick(form.LiniePaintBox, Qt::RightButton, {}, QPoint(10, 100));
    EXPECT_EQ(chart.DLines.Style[1], 5);
    QTest::mouseClick(form.LiniePaintBox, Qt::LeftButton, {}, QPoint(296, 100));
    EXPECT_EQ(chart.DLines.Style[1], 10);
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(chartRepaints, 1);
    EXPECT_EQ(mainWindowEnabled, (std::vector<bool>{false, true}));
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
