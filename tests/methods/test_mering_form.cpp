// Méring's window, offscreen.

#include "FakeMethodHosts.h"
#include "methods/qt/MeringWindow.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct Mering : ::testing::Test {
    Mering() : form(host.State, host) {}
    QString Labels() const {
        return form.Comp_A_Label->text() + " | " + form.Comp_B_Label->text() + " | " +
               form.dLabel->text();
    }
    test::FakeMeringHost host;
    MeringWindow form;
};

TEST_F(Mering, ControlsAsDesigned) {
    EXPECT_EQ(form.windowTitle(), "Dorvane - Mering's method");
    // Laid out: the designed size at least, the diagram exactly as designed.
    EXPECT_GE(form.width(), 583);
    EXPECT_GE(form.height(), 351);
    EXPECT_EQ(form.MeringPaintBox->size(), QSize(361, 313));
    EXPECT_EQ(form.proc_S_Bar->orientation(), Qt::Vertical);
    EXPECT_EQ(form.proc_S_Bar->minimum(), 0);
    EXPECT_EQ(form.proc_S_Bar->maximum(), 100);
    EXPECT_EQ(form.R_RadioGroup->title(), "Ordering");
    EXPECT_EQ(form.R_RadioItems->checkedId(), 0);
    EXPECT_EQ(form.R_RadioItems->button(3)->text(), "R&3");
    EXPECT_EQ(form.OKBtn->text(), "&OK");
    EXPECT_FALSE(form.OKBtn->icon().isNull());
}

TEST_F(Mering, BarAndOrderingDriveTheLabels) {
    form.Open();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(host.MainWindowEnabled);
    EXPECT_EQ(form.proc_S_Bar->value(), 50);
    EXPECT_EQ(Labels(), "50% I | 50% S | 50");
    form.R_RadioItems->button(1)->click();
    EXPECT_EQ(Labels(), "50% I | 50% IS | 33");
    form.proc_S_Bar->setValue(100);
    EXPECT_EQ(Labels(), "0% I | 100% IS | 50");

    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.MainWindowEnabled);
    form.Open();
    EXPECT_EQ(form.proc_S_Bar->value(), 50);
    EXPECT_EQ(form.R_RadioItems->checkedId(), 1);
}

TEST_F(Mering, MeasuredReflectionsAppearAsRedDots) {
    host.SetList({1 / 5.0});
    form.Open();
    form.proc_S_Bar->setValue(30);
    const QImage image = form.MeringPaintBox->grab().toImage();
    const TMeringModel& w = form.Logic();
    const QColor dot = image.pixelColor(w.ReciprocalToX(1 / 5.0), w.PercentToY(30));
    EXPECT_GT(dot.red(), 200);
    EXPECT_LT(dot.green(), 60);
}

TEST_F(Mering, ShiftPOnOkSavesTheWindowPictureWhereTheUserSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    host.SaveAnswer = dir.filePath("window.bmp").toStdString();
    form.Open();
    QTest::keyClick(form.OKBtn, Qt::Key_P, Qt::ShiftModifier);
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
