// The Illite description window, offscreen.

#include "FakeMethodHosts.h"
#include "methods/qt/IlliteWindow.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct Illite : ::testing::Test {
    Illite() : form(state, host) { state.Interaction.IlliteThickness = "5.00"; }
    QString Results() const { return form.Tn_Label->text() + " " + form.N_Label->text(); }
    // The 003 reflection, or another of a heated sample.
    void Open(bool heated) {
        state.Interaction.IlliteHeated = heated;
        form.Open();
    }
    TProgramState state;
    test::FakeIlliteHost host;
    IlliteWindow form;
};

TEST_F(Illite, ControlsAsDesigned) {
    EXPECT_EQ(form.windowTitle(), "Dorvane - Illite description");
    // Laid out: the designed size at the default font (gui_layout_tests: nothing cut at 15 pt).
    EXPECT_EQ(form.size(), QSize(487, 343));
    EXPECT_EQ(form.perc_S_Edit->maxLength(), 2);
    EXPECT_EQ(form.I_S_Group->title(), "Illite/smectite");
    EXPECT_EQ(form.KBtn->text(), "&K-exchanged, heated");
    EXPECT_EQ(form.GlyBtn->text(), "Ethylene-&glycol saturated");
    EXPECT_TRUE(form.KBtn->isChecked());
    EXPECT_FALSE(form.OKBtn->icon().isNull());
}

TEST_F(Illite, EveryChangeRecomputes) {
    Open(false); // the 003 reflection
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.TLabel->text(), "5.00");
    EXPECT_FALSE(host.MainWindowEnabled);
    EXPECT_TRUE(form.GlyBtn->isEnabled());
    EXPECT_EQ(Results(), " ");
    QTest::keyClicks(form.perc_S_Edit, "20");
    EXPECT_EQ(Results(), "5.00 2.78");
    QTest::mouseClick(form.GlyBtn, Qt::LeftButton);
    EXPECT_TRUE(form.GlyBtn->isChecked());
    EXPECT_EQ(Results(), "4.51 2.65");
    QTest::keyClick(form.perc_S_Edit, Qt::Key_Backspace);
    QTest::keyClick(form.perc_S_Edit, Qt::Key_Backspace);
    EXPECT_EQ(Results(), " ");

    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.MainWindowEnabled);
}

TEST_F(Illite, OtherReflectionsAllowOnlyTheHeatedTreatment) {
    Open(false);
    QTest::keyClicks(form.perc_S_Edit, "20");
    QTest::mouseClick(form.GlyBtn, Qt::LeftButton);
    form.OKBtnClick();

    Open(true);
    EXPECT_TRUE(form.KBtn->isChecked());
    EXPECT_FALSE(form.GlyBtn->isEnabled());
    EXPECT_EQ(form.perc_S_Edit->text(), "20");
    EXPECT_EQ(Results(), "5.00 2.78");
}

TEST_F(Illite, ShiftPOnOkSavesTheWindowPictureWhereTheUserSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    host.SaveAnswer = dir.filePath("window.bmp").toStdString();
    Open(true);
    QTest::keyClick(form.OKBtn, Qt::Key_P, Qt::ShiftModifier);
    // Asked where, with "picture.bmp" proposed.
    ASSERT_EQ(host.SaveProposals.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(host.SaveProposals[0]).endsWith("/picture.bmp"));
    const QImage picture(dir.filePath("window.bmp"));
    EXPECT_EQ(picture.size(), QSize(487, 343));
    EXPECT_TRUE(host.Messages.empty());
}

} // namespace
} // namespace dorvane
