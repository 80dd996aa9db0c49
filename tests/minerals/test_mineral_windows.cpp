// The Associated minerals, Used lines and Line style windows, offscreen.
#include "minerals/BuiltInMinerals.h"
#include "minerals/UserMinerals.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "minerals/qt/UserMineralsEditing.h"
#include "platform/qt/PaintBoxWidget.h"
#include "state/WindowNames.h"
#include "support/RecordingUiHost.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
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
    // Laid out: the designed size at least (test_window_layouts checks nothing is cut).
    EXPECT_GE(builtIn.width(), 162);
    EXPECT_GE(builtIn.height(), 380);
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
    EXPECT_GE(form.width(), 252);
    EXPECT_GE(form.height(), 229);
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

// Cancel, and Esc, put back the style the mark had when the window opened.
TEST_F(MineralWindows, CancelInTheLineStyleWindowPutsTheStyleBack) {
    chart.DLines.AddDLine(14.0);
    LineStyleWindow form(state, ui);
    for (const bool escape : {false, true}) {
        state.Interaction.LineStyleTarget = &chart.DLines.Style[1];
        form.Open();
        const int32_t before = chart.DLines.Style[1];
        QTest::mouseClick(form.LinesPaintBox, Qt::LeftButton, {}, QPoint(296, 100));
        ASSERT_EQ(chart.DLines.Style[1], 10);
        if (escape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(chart.DLines.Style[1], before) << escape;
        EXPECT_EQ(ui.MainWindowEnabled.back(), true);
    }
}

// The list types ahead the letters typed, not the access keys of the windows (Alt+letter).
TEST_F(MineralWindows, AccessKeysAreNoTypeAheadInTheMineralList) {
    AssociatedMineralsWindow form(state, ui);
    form.Open();
    form.Assoc_min->setCurrentRow(0);
    QTest::keyClick(form.Assoc_min, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(form.Assoc_min->currentRow(), 0);
    QTest::keyClick(form.Assoc_min, Qt::Key_M);
    EXPECT_EQ(form.Assoc_min->currentItem()->text().left(1), "M");
    form.close();
}

// Edit user minerals: the user's file is made from the example and opened in the editor; a save
// there is read again at once, the list follows, and a stuck phase keeps its mineral by name.
TEST_F(MineralWindows, AnEditedUserFileIsReadAgainAndTheListFollows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    const QString program = dir.filePath("program");
    QDir().mkpath(program);
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString((DataDir / "extmin" / "three_minerals.txt").string()),
                    program + "/Extmin.txt"));
    chart.MineralDatabase = TMineralDatabase{};
    LoadMineralDatabase(chart.MineralDatabase, MineralFileToRead(program.toStdString()), ui);
    ASSERT_EQ(chart.MineralDatabase.Count(), 44);
    ASSERT_EQ(chart.MineralDatabase.Items(43).Name, "Calcite");
    chart.Phases.AddPhase(42); // Calcite, the second user mineral, stuck
    AssociatedMineralsWindow list(state, ui);

    int changes = 0;
    UserMineralsEditing editing(state, ui, program, [&] {
        ++changes;
        list.RefreshList();
    });
    QString opened;
    editing.OpenInEditor = [&](const QString& file) {
        opened = file;
        return true;
    };
    ASSERT_TRUE(editing.Edit());
    EXPECT_EQ(opened, dir.filePath("data") + "/Dorvane/Extmin.txt");
    EXPECT_EQ(changes, 0); // nothing new to read yet
    ASSERT_TRUE(QFile::exists(opened));

    // The user keeps only Calcite and saves.
    QFile edited(opened);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("1\r\n2\r\n3\r\n4\r\n5\r\nCalcite\r\n3.035\r\n100\r\n");
    edited.close();

    QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 5000);
    EXPECT_EQ(chart.MineralDatabase.Count(), 42);
    EXPECT_EQ(list.Assoc_min->count(), 42);
    EXPECT_EQ(list.Assoc_min->item(41)->text(), "Calcite");
    ASSERT_EQ(chart.Phases.Count, 1);
    EXPECT_EQ(chart.Phases.MineralNo[1], 41);
    EXPECT_TRUE(ui.Messages.empty());

    // An editor that cannot be started is said so, with the file to open by hand.
    editing.OpenInEditor = [](const QString&) { return false; };
    EXPECT_FALSE(editing.Edit());
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_NE(ui.Messages[0].Text.find(opened.toStdString()), std::string::npos);
    qunsetenv("XDG_DATA_HOME");
}
