// The smoothing, background-removal and resize windows, offscreen: captions, controls by
// their names, enabled states and what the buttons do to the patterns.

#include "ProcessingFixture.h"

#include "processing/qt/BackgroundWindow.h"
#include "processing/qt/ResizeWindow.h"
#include "processing/qt/SmoothWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace dorvane {
namespace {

using test::AddPattern;
using test::RecordingProcessingHost;

class Windows : public ::testing::Test {
  protected:
    TProgramState state;
    RecordingProcessingHost host;

    void SetUp() override {
        test::SetGrid(state);
        AddPattern(state, "illite A", 1000, 0, [](int i) { return 100 + i % 50; });
        AddPattern(state, "illite B", 1000, 200);
        AddPattern(state, "illite C", 1000, 400);
        test::FitView(state);
    }
};

TEST_F(Windows, SmoothOkAppliesTheChoiceAndCancelForgetsIt) {
    SmoothWindow form(state, host);
    EXPECT_EQ(form.windowTitle(), "Dorvane - Smooth");
    ASSERT_EQ(form.SmoothDialog->objectName(), "SmoothDialog");
    EXPECT_EQ(form.SmoothDialog->title(), "Smooth degree");
    const auto items = form.SmoothDialog->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[4]->text(), "average &9 values");
    EXPECT_EQ(form.ItemIndex(), 0);

    form.ShowFromMenu();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(host.MainWindowEnabled);
    items[2]->click();
    form.BtnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(state.SmoothHalfWidth, 2);
    EXPECT_EQ(state.Diffractograms[0]->SmoothedCounts[2], 102); // 100..104 averaged
    EXPECT_EQ(host.FullRepaints, 1);

    form.ShowFromMenu();
    items[4]->click();
    form.BtnCancel->click();
    EXPECT_EQ(state.SmoothHalfWidth, 2);
    EXPECT_EQ(form.ItemIndex(), 2);

    state.SmoothHalfWidth = 0; // Close all
    form.ShowFromMenu();
    EXPECT_EQ(form.ItemIndex(), 0);
    form.close(); // a window manager's close is Cancel
    EXPECT_TRUE(host.MainWindowEnabled);
}

TEST_F(Windows, BackgroundShowsItsCurveAndCloseTakesItAway) {
    BackgroundWindow form(state, host);
    EXPECT_EQ(form.windowTitle(), "Dorvane - Background removal");
    for (const char* name :
         {"OffsetBar", "ScaleBar", "Radius", "Slit", "AdjustBtn", "RemoveBtn", "CloseBtn"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.OffsetBar->value(), 50);
    EXPECT_EQ(form.ScaleBar->value(), 100);
    EXPECT_EQ(form.Radius->text(), "20");
    EXPECT_EQ(form.Slit->text(), "0.5");

    form.ShowFromMenu();
    EXPECT_FALSE(host.MainWindowEnabled);
    ASSERT_EQ(state.DiffractogramCount, 4);
    form.OffsetBar->setValue(0);
    EXPECT_EQ(state.Diffractograms[3]->Offset, 200);

    form.CloseBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.DiffractogramCount, 3);
    EXPECT_TRUE(host.MainWindowEnabled);

    form.ShowFromMenu(); // the bars where they were left
    EXPECT_EQ(form.OffsetBar->value(), 0);
    EXPECT_EQ(state.Diffractograms[3]->Offset, 200);
    form.RemoveBtn->click();
    EXPECT_EQ(state.DiffractogramCount, 3);
    EXPECT_EQ(state.Diffractograms[2]->Counts[0], 800);
}

TEST_F(Windows, ResizeRowsBarsAndMultiply) {
    ResizeWindow form(state, host);
    EXPECT_EQ(form.windowTitle(), "Dorvane - Resize");
    for (const char* name :
         {"dyfrakt_names", "OffsetBar", "ScaleBar", "Kat", "Faktor", "MultBtn", "CloseBtn"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;

    form.ShowFromMenu();
    EXPECT_FALSE(host.MainWindowEnabled);
    EXPECT_EQ(form.RowButton(0)->text(), "empty");
    EXPECT_EQ(form.RowButton(12)->text(), "illite C");
    EXPECT_EQ(form.RowButton(14)->text(), "illite A");
    EXPECT_TRUE(form.diffractogramNames->isEnabled());
    EXPECT_FALSE(form.OffsetBar->isEnabled());
    EXPECT_FALSE(form.ScaleBar->isEnabled());
    EXPECT_FALSE(form.MultBtn->isEnabled());

    form.RowButton(14)->click(); // the first pattern
    EXPECT_FALSE(form.OffsetBar->isEnabled());
    EXPECT_TRUE(form.ScaleBar->isEnabled());
    EXPECT_EQ(form.ScaleBar->value(), 77);
    EXPECT_EQ(form.Kat->text(), "2.00");
    EXPECT_EQ(form.Faktor->text(), "1.0");

    form.RowButton(12)->click(); // the top one
    EXPECT_TRUE(form.OffsetBar->isEnabled());
    form.OffsetBar->setValue(100);
    EXPECT_EQ(state.Diffractograms[2]->Offset, 200);

    form.Kat->clear();
    QTest::keyClicks(form.Kat, "30.00");
    form.Faktor->clear();
    QTest::keyClicks(form.Faktor, "5");
    ASSERT_TRUE(form.MultBtn->isEnabled());
    form.MultBtn->click();
    EXPECT_EQ(state.Diffractograms[2]->MultiplyFrom, 1400);
    EXPECT_EQ(state.Diffractograms[2]->MultiplyFactor, 5.0);
    QTest::keyClicks(form.Faktor, "0"); // "50": fine; a fifth character is refused
    QTest::keyClicks(form.Faktor, "00");
    EXPECT_EQ(form.Faktor->text(), "5000");
    EXPECT_FALSE(form.MultBtn->isEnabled());

    form.CloseBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(form.Kat->text(), "");
    EXPECT_FALSE(form.MultBtn->isEnabled());

    form.ShowFromMenu(); // no row chosen, whatever was chosen before
    for (int r = 0; r < ResizeRowCount; ++r)
        EXPECT_FALSE(form.RowButton(r)->isChecked()) << r;
    EXPECT_FALSE(form.ScaleBar->isEnabled());
}

TEST_F(Windows, ResizeShowsALongAngleInFull) {
    TProgramState wide;
    RecordingProcessingHost wideHost;
    test::SetGrid(wide, 2.0, 0.1, 1181); // up to 120°
    AddPattern(wide, "a", 1000, 0);
    AddPattern(wide, "b", 1000, 200).MultiplyFrom = 1037;
    test::FitView(wide);
    ResizeWindow form(wide, wideHost);
    form.ShowFromMenu();
    form.RowButton(13)->click();
    EXPECT_EQ(form.Kat->text(), "105.70");
    EXPECT_TRUE(form.MultBtn->isEnabled());
}

TEST_F(Windows, ResizeTellsApartNamesThatShareTheirBeginning) {
    TProgramState two;
    RecordingProcessingHost twoHost;
    test::SetGrid(two);
    const std::string a = "Illite-smectite <0.2 um, glycolated 2h";
    const std::string b = "Illite-smectite <0.2 um, glycolated 8h";
    AddPattern(two, a, 1000, 0);
    AddPattern(two, b, 1000, 200);
    test::FitView(two);
    ResizeWindow form(two, twoHost);
    form.ShowFromMenu();
    EXPECT_EQ(form.RowButton(14)->toolTip().toStdString(), a);
    EXPECT_EQ(form.RowButton(13)->toolTip().toStdString(), b);
    EXPECT_TRUE(form.RowButton(0)->toolTip().isEmpty());
    // What the row shows fits it and still differs.
    EXPECT_NE(form.RowButton(14)->text(), form.RowButton(13)->text());
    for (int r : {13, 14})
        EXPECT_LE(form.RowButton(r)->fontMetrics().horizontalAdvance(form.RowButton(r)->text()),
                  form.RowButton(r)->width());
}

TEST_F(Windows, ResizeWithOnePatternKeepsTheRowsDisabled) {
    TProgramState one;
    RecordingProcessingHost oneHost;
    test::SetGrid(one);
    AddPattern(one, "only", 1000, 0);
    test::FitView(one);
    ResizeWindow form(one, oneHost);
    form.ShowFromMenu();
    EXPECT_FALSE(form.diffractogramNames->isEnabled());
    EXPECT_FALSE(form.ScaleBar->isEnabled());
    EXPECT_FALSE(form.MultBtn->isEnabled());
}

} // namespace
} // namespace dorvane
