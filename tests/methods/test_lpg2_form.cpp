// The LpG2 window's widgets, offscreen.

#include "FakeLpG2Host.h"
#include "methods/qt/LpG2Window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct LpG2 : ::testing::Test {
    LpG2() : form(host.State, host) {
        for (int i = 0; i < host.Chart.PointCount; ++i)
            host.Diffractogram->Counts[i] = 1000;
        host.Diffractogram->MaxCount = 1000;
        host.PeakAtD(10.0);
    }
    test::FakeLpG2Host host;
    LpG2Window form;
};

TEST_F(LpG2, BwaModeOpensOnTheLpFactorPageAndCloseRestoresTheMainWindow) {
    form.OpenInBwaMode();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Dorvane - LpG2 correction");
    QTabWidget* pages = form.PageControl1;
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Lp factor");
    EXPECT_TRUE(pages->isTabVisible(BWA_Sheet));
    EXPECT_FALSE(pages->isTabVisible(R_Sheet));
    EXPECT_FALSE(host.MainWindowEnabled);
    // Illite was chosen from the peak at 10 Å.
    EXPECT_EQ(form.MineralsItems->checkedId(), MineralIllite);
    EXPECT_FALSE(form.Oct_sheet->isEnabled());
    EXPECT_EQ(form.K_cont->text(), "0.89");

    QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(host.MenuUpdates, 1);
}

TEST_F(LpG2, EditsDriveTheButtons) {
    form.OpenInBwaMode();
    form.PageControl1->setCurrentIndex(LBSheet);
    form.slit->selectAll();
    QTest::keyClicks(form.slit, "0");
    EXPECT_FALSE(form.CorrectLBBtn->isEnabled());
    form.slit->selectAll();
    QTest::keyClicks(form.slit, "1");
    ASSERT_TRUE(form.CorrectLBBtn->isEnabled());
    QTest::mouseClick(form.CorrectLBBtn, Qt::LeftButton);
    EXPECT_TRUE(host.Diffractogram->LBCorrected);
    EXPECT_FALSE(form.CorrectLBBtn->isEnabled());

    form.PageControl1->setCurrentIndex(G2Sheet);
    form.oct_Fe_cont->selectAll();
    QTest::keyClicks(form.oct_Fe_cont, "2.5");
    EXPECT_FALSE(form.RefineBtn->isEnabled());
    form.oct_Fe_cont->selectAll();
    QTest::keyClicks(form.oct_Fe_cont, "0.5");
    ASSERT_TRUE(form.RefineBtn->isEnabled());
    // Enter in an edit: the page's default button.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.oct_Fe_cont->setFocus();
    QTest::keyClick(form.oct_Fe_cont, Qt::Key_Return);
    EXPECT_EQ(form.Logic().G2.Structures[4].Positions[4].Slots[1].Occupancy, 1.0);
}

TEST_F(LpG2, EnteringTheBwaPageAnalysesTheSelection) {
    host.Selection.SelectionFirst = 100;
    host.Selection.SelectionLast = 110;
    form.OpenInBwaMode();
    form.PageControl1->setCurrentIndex(BWA_Sheet);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "001 reflection inproperly selected");
    EXPECT_EQ(form.MeanLabel->text(), "?");
}

TEST_F(LpG2, ShiftPOnCloseSavesTheWindowPictureWhereTheUserSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    host.SaveAnswer = dir.filePath("window.bmp").toStdString();
    form.OpenInBwaMode();
    QTest::keyClick(form.CloseBtn, Qt::Key_P, Qt::ShiftModifier);
    QTest::keyClick(form.CloseBtn, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Asked where, with "picture.bmp" proposed.
    ASSERT_EQ(host.SaveProposals.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(host.SaveProposals[0]).endsWith("/picture.bmp"));
    const QImage picture(dir.filePath("window.bmp"));
    EXPECT_EQ(picture.size(), form.size());
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace dorvane

namespace dorvane {
namespace {

struct ReichweitePage : LpG2 {
    ReichweitePage() { host.SetOrdering({{host.Chart.DToAngle(10.0), 1000}}); }
    void MoveTo(int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100),
                         form.R_PaintBox->mapToGlobal(QPointF(x, 100)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form.R_PaintBox, &move);
    }
};

TEST_F(ReichweitePage, OpensBesideTheLpPageWithTheMainWindowEnabled) {
    form.OpenInReichweiteMode();
    QTabWidget* pages = form.PageControl1;
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Reichweite");
    for (int i = 0; i < LpG2PageCount; ++i)
        EXPECT_EQ(pages->isTabVisible(i), i == LpSheet || i == R_Sheet) << i;
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(form.Comp_A->text(), "10.00");
    EXPECT_EQ(form.Comp_B->text(), "16.90");
    EXPECT_EQ(form.Comp_A->maxLength(), 5);
    EXPECT_EQ(form.ABAB_Label->text(), "?");
    EXPECT_EQ(form.StructureLabel->text(), "");
    EXPECT_EQ(form.Caution_Label->text(), "Make sure proper Lp factor is selected on Lp tab.");
    EXPECT_EQ(form.R_PaintBox->size(), QSize(441, 225));
    EXPECT_EQ(form.R_PaintBox->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(form.R_PaintBox->grab().isNull());
}

TEST_F(ReichweitePage, TheCursorReadsTheSequence) {
    form.OpenInReichweiteMode();
    MoveTo(197); // 26.86 Å
    EXPECT_EQ(form.ABAB_Label->text(), "26.86");
    EXPECT_EQ(form.StructureLabel->text(), "AB");
    MoveTo(100); // 13.64 Å
    EXPECT_EQ(form.StructureLabel->text(), "");

    form.Comp_A->selectAll();
    QTest::keyClicks(form.Comp_A, "4.9");
    EXPECT_EQ(form.StructureLabel->text(), "------");
    MoveTo(197);
    EXPECT_EQ(form.StructureLabel->text(), "------");
    form.Comp_A->selectAll();
    QTest::keyClicks(form.Comp_A, "5");
    EXPECT_EQ(form.StructureLabel->text(), "");

    host.SetOrdering({});
    MoveTo(197);
    EXPECT_EQ(form.ABAB_Label->text(), "");
}

} // namespace
} // namespace dorvane
