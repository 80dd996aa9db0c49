// The "Simulate mixed layers" window, offscreen: what a user sees change when they move the
// slider, type a wrong value, fit and close.

#include "FakeMixedLayerHost.h"
#include "simulation/qt/MixedLayerWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace dorvane {
namespace {

// The form is constructed from host and its State, so host must stay declared first: members are
// built in declaration order and destroyed in reverse. The pattern is added in the constructor
// body, when the form already exists but before a test calls Open.
struct MixedLayers : ::testing::Test {
    MixedLayers() : form(host.State, host) {
        // These are the values behind the simulated pattern, so the fit has a known answer:
        // FractionA 0.65 returns below as a result near 0.65 and a slider position of 650.
        TMixedLayerParams truth;
        truth.FractionA = 0.65;
        truth.Scale = 3e-4;
        truth.Background = 120.0;
        host.AddSimulated(truth);
    }
    QLineEdit* Edit(TMixedLayerEdit e) { return form.Edits[static_cast<int>(e)]; }
    test::FakeMixedLayerHost host;
    MixedLayerWindow form;
};

TEST_F(MixedLayers, FollowsTheSliderAndTheEditsAndRefusesNonsense) {
    form.Open();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Dorvane - Simulate mixed layers");
    EXPECT_EQ(form.LayerA->currentText(), "illite");
    EXPECT_EQ(form.LayerB->currentText(), "gly-smectite");
    EXPECT_FALSE(form.SheetA->isEnabled()); // illite's sheet is fixed
    EXPECT_FALSE(form.IrradiatedLength->isChecked());
    EXPECT_FALSE(Edit(TMixedLayerEdit::JunctionBB)->isEnabled()); // R0

    // Taken after Open, so that only repaints caused by the slider count; one move must give
    // exactly one. The slider works in thousandths: 300 shows as 0.3.
    const int shows = host.Repaints;
    form.FractionBar->setValue(300);
    EXPECT_EQ(host.Repaints, shows + 1);
    EXPECT_EQ(Edit(TMixedLayerEdit::FractionA)->text(), "0.3");

    QLineEdit* mean = Edit(TMixedLayerEdit::MeanLayers);
    mean->setFocus();
    // Selecting everything makes the typed "x" replace the number instead of being added to it.
    // Real key events are used because setText would not emit the signal that marks an edit by the
    // user.
    mean->selectAll();
    QTest::keyClicks(mean, "x");
    EXPECT_EQ(form.ProblemLabel->text(), "Mean layers must be a number");
    EXPECT_FALSE(form.FitBtn->isEnabled());
    EXPECT_EQ(mean->text(), "x"); // what the user typed stays to be mended
    QTest::keyClick(mean, Qt::Key_Backspace);
    QTest::keyClicks(mean, "9");
    EXPECT_EQ(form.ProblemLabel->text(), "");
    EXPECT_TRUE(form.FitBtn->isEnabled());

    form.Ordering->button(2)->click(); // 0.3 of A is too little for R2
    EXPECT_EQ(form.ProblemLabel->text(),
              "R2 needs at least two A for every B: fraction of A from 0.6667");
    EXPECT_FALSE(Edit(TMixedLayerEdit::JunctionBB)->isEnabled());
    // 0.8 lies above both limits, 2/3 for R2 and 3/4 for R3, so the message goes now and stays
    // away when R3 is chosen.
    form.FractionBar->setValue(800);
    EXPECT_EQ(form.ProblemLabel->text(), "");
    form.Ordering->button(3)->click(); // R3 takes 0.8 too
    EXPECT_EQ(form.ProblemLabel->text(), "");
    EXPECT_FALSE(Edit(TMixedLayerEdit::JunctionBB)->isEnabled());
    // Kept for comparison after the next move: 0.7 would satisfy R2 (0.6667) but not R3 (0.75),
    // and a refused value must leave the last good curve in the state.
    const auto r3Curve = host.State.SimulatedCurve;
    form.FractionBar->setValue(700); // but not 0.7: the message, and the R3 curve stays
    EXPECT_EQ(form.ProblemLabel->text(),
              "R3 needs at least three A for every B: fraction of A from 0.75");
    EXPECT_FALSE(form.FitBtn->isEnabled());
    EXPECT_EQ(host.State.SimulatedCurve, r3Curve);
    form.Ordering->button(1)->click();
    EXPECT_TRUE(Edit(TMixedLayerEdit::JunctionBB)->isEnabled());
    form.LayerB->setCurrentIndex(MineralChlorite);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it itself.
    emit form.LayerB->activated(MineralChlorite);
    EXPECT_EQ(Edit(TMixedLayerEdit::D001B)->text(), "14.2");
    EXPECT_TRUE(form.SheetB->isEnabled());
}

TEST_F(MixedLayers, FitShowsTheResultAndCloseTakesTheCurveAway) {
    form.Open();
    // Starts the fit at 0.45, away from the true 0.65, so that a fit that moves nothing cannot
    // pass.
    form.FractionBar->setValue(450);
    QTest::mouseClick(form.FitBtn, Qt::LeftButton);
    EXPECT_TRUE(host.Messages.empty());
    const QString result = form.ResultLabel->text();
    ASSERT_TRUE(result.startsWith("Fraction of A: ")) << result.toStdString();
    // Split at spaces, "Fraction of A: 0.65" has the number as field 3, counting from 0. The
    // prefix check above is an ASSERT because this index relies on it.
    EXPECT_NEAR(result.section(' ', 3, 3).toDouble(), 0.65, 0.001) << result.toStdString();
    EXPECT_TRUE(form.ResultLabel->text().contains("R_wp: "));
    EXPECT_EQ(form.FractionBar->value(), 650);

    QTest::mouseClick(form.KeepBtn, Qt::LeftButton);
    EXPECT_EQ(host.State.DiffractogramCount, 2);

    QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.Shown().empty());
}

// Three patterns open: the glycolated (current), another and the air-dried. The second pattern
// is off until its group is checked; the user picks the air-dried one and fits both.
TEST(MixedLayersFormTwoPatterns, ChoosesTheSecondPatternAndFitsBoth) {
    test::FakeMixedLayerHost host;
    TMixedLayerParams air;
    air.FractionA = 0.65;
    air.B = {MineralTwoWaterSmectite, 0, 14.8};
    air.Scale = 2e-4;
    air.Background = 60.0;
    // The order of adding fixes the indices used below: "IS air" is 0, "illite" is 1 and "IS EG",
    // added last, is 2 and current.
    host.AddSimulated(air).SampleName = "IS air";
    TMixedLayerParams other = air;
    other.FractionA = 1.0;
    host.AddSimulated(other).SampleName = "illite";
    TMixedLayerParams gly = air;
    gly.B = TMixedLayerParams{}.B;
    gly.Scale = 3e-4;
    gly.Background = 120.0;
    host.AddSimulated(gly).SampleName = "IS EG";
    MixedLayerWindow form(host.State, host);
    form.Open();
    ASSERT_TRUE(form.isVisible());
    EXPECT_FALSE(form.SecondGroup->isChecked());
    EXPECT_FALSE(form.SecondLayerB->isEnabled()); // the group is off
    // Three patterns less the current one. The labels count from 1, the state's indices from 0, so
    // "2: illite" is index 1.
    ASSERT_EQ(form.SecondDiffractogram->count(), 2);
    EXPECT_EQ(form.SecondDiffractogram->itemText(0), "1: IS air");
    EXPECT_EQ(form.SecondDiffractogram->itemText(1), "2: illite");

    form.SecondGroup->setChecked(true);
    // setChecked alone emits toggled but not clicked, so the user's click is completed by hand,
    // here and when the group is unchecked.
    emit form.SecondGroup->clicked(true);
    EXPECT_TRUE(form.SecondLayerB->isEnabled());
    EXPECT_EQ(form.SecondDiffractogram->currentText(), "2: illite"); // the one opened before
    EXPECT_EQ(form.SecondLayerB->currentText(), "2-wat smectite");
    EXPECT_EQ(host.State.SecondSimulatedCurveOver, 1);
    form.SecondDiffractogram->setCurrentIndex(0);
    emit form.SecondDiffractogram->activated(0);
    EXPECT_EQ(host.State.SecondSimulatedCurveOver, 0);
    // Its background starts at the lowest count of its view.
    const auto& counts = host.State.Diffractograms[0]->Counts;
    // The end iterator is exclusive, so the minimum is taken over points 100 to 1400.
    EXPECT_EQ(form.Edits[static_cast<int>(TMixedLayerEdit::SecondBackground)]->text(),
              QString::number(*std::min_element(counts.begin() + 100, counts.begin() + 1401)));

    form.FractionBar->setValue(450);
    QTest::mouseClick(form.FitBtn, Qt::LeftButton);
    // The streamed text is evaluated only when the assertion fails, that is when there is a
    // message, so index 0 exists whenever it is read.
    ASSERT_TRUE(host.Messages.empty()) << host.Messages[0].Text;
    const QString result = form.ResultLabel->text();
    EXPECT_TRUE(result.startsWith("Fraction of A: 0.65")) << result.toStdString();
    EXPECT_TRUE(result.contains("Pattern 1 (IS air), R_wp: ")) << result.toStdString();
    EXPECT_TRUE(result.contains("R_wp of both: ")) << result.toStdString();
    EXPECT_EQ(form.FractionBar->value(), 650);

    // Unchecked, one pattern again: the second curve goes.
    form.SecondGroup->setChecked(false);
    emit form.SecondGroup->clicked(false);
    EXPECT_EQ(host.State.SecondSimulatedCurveOver, -1);
    EXPECT_FALSE(form.SecondLayerB->isEnabled());
}

} // namespace
} // namespace dorvane
