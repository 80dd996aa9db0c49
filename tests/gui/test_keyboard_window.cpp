// The chart from the keyboard, in the real window: the read-out cursor and its keys, Peak param
// with Enter at the cursor, View › Zoom to range… and the typed Peak param and Point param,
// the intensity views, and the tip of a label measured with another lamp.

#include "MainWindowFixture.h"

#include "core/Numbers.h"
#include "core/Radiation.h"
#include "interaction/PeakMeasure.h"
#include "interaction/qt/RangeWindow.h"
#include "state/AfterChange.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

namespace dorvane {
namespace {

class Keyboard : public test::MainWindowTest {
  protected:
    Keyboard() : MainWindowTest("keyboard") {}
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenFile(WidePattern("wide.ex$")); // 2..40°, a peak at point 760 (17.2°)
        ASSERT_TRUE(messages.empty());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::keyClick(window.get(), key, keys);
    }
    int32_t Cursor() { return State().Interaction.CursorPoint; }
    // The blue of the cursor's dotted line in the plot's column x.
    int BlueIn(int x) { return PixelsOf(clBlue, x, x); }
    QString Panel(int i) { return window->StatusPanel(i)->text(); }
    QAction* Action(const std::string& name) { return window->Action(name); }
};

TEST_F(Keyboard, ArrowsMoveTheReadOutCursorAndThePlusKeyZoomsAboutIt) {
    const TChart& w = State().Chart;
    Key(Qt::Key_Right);
    ASSERT_GE(Cursor(), 0);
    const int32_t middle = Cursor();
    EXPECT_EQ(middle, (w.FirstPoint + w.LastPoint) / 2);
    EXPECT_GT(BlueIn(w.PointToX(middle)), 20); // drawn over the plot
    // The read-out names the cursor's angle and the pattern's counts there.
    const TDiffractogram& d = *State().Diffractograms[0];
    EXPECT_EQ(Panel(1).toStdString(),
              "2th: " + FormatFixed(w.Start2Theta + middle * w.Step, 4, 2) +
                  "   d: " + FormatFixed(w.AngleToD(w.Start2Theta + middle * w.Step), 4, 2) +
                  "   counts: " + std::to_string(d.SmoothedCounts[middle]));

    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_GT(Cursor(), middle + 5);
    Key(Qt::Key_Home);
    EXPECT_EQ(Cursor(), w.FirstPoint);

    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    const int32_t at = Cursor();
    const int32_t before = w.VisiblePoints;
    Key(Qt::Key_Plus);
    EXPECT_LT(w.VisiblePoints, before);
    EXPECT_GE(at, w.FirstPoint); // it stays in view, about where it was
    EXPECT_LE(at, w.LastPoint);
    Key(Qt::Key_Minus);
    EXPECT_GT(w.VisiblePoints, before * 4 / 5);

    // Esc hides the cursor first, then unzooms as ever.
    Key(Qt::Key_Plus);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cursor(), -1);
    EXPECT_LT(w.VisiblePoints, 1901);
    Key(Qt::Key_Escape);
    EXPECT_EQ(w.VisiblePoints, 1901);
}

// The pointer's read-out shows the pattern's counts under it beside its height.
TEST_F(Keyboard, ThePointerReadOutShowsTheCountsThere) {
    const QPoint p = At(760, 300);
    QTest::mouseMove(chart, p);
    const int32_t point = State().Chart.XToPoint(p.x());
    EXPECT_TRUE(Panel(1).endsWith(QString::fromStdString(
        "   counts: " + std::to_string(State().Diffractograms[0]->SmoothedCounts[point]))))
        << Panel(1).toStdString();
    EXPECT_TRUE(Panel(1).contains("int: "));
}

TEST_F(Keyboard, PeakParamWithEnterAtTheCursor) {
    State().Interaction.Options.area = true;
    const TChart& w = State().Chart;
    Key(Qt::Key_R, Qt::ControlModifier); // Peak param
    Key(Qt::Key_Home);
    while (Cursor() < 700)
        Key(Qt::Key_Right);
    const int32_t from = Cursor();
    Key(Qt::Key_Return);
    EXPECT_TRUE(State().Interaction.SelectionBandActive);
    while (Cursor() < 820)
        Key(Qt::Key_Right);
    const int32_t to = Cursor();
    Key(Qt::Key_Return);
    ASSERT_EQ(State().DescriptionCount, 1);
    EXPECT_TRUE(State().Interaction.MeasuredAwaitingClick);
    // The band is the one a Ctrl drag between the same points measures.
    const TPeakSelection& sel = State().Interaction.PeakSelection;
    EXPECT_EQ(sel.SelectionFirst, w.XToPoint(w.PointToX(from)));
    EXPECT_EQ(sel.SelectionLast, w.XToPoint(w.PointToX(to)));
    const TDiffractogram& d = *State().Diffractograms[0];
    const TBandMeasurement alone =
        MeasureBand(d.SmoothedCounts.data(), w.PointCount, w.Start2Theta, w.Step,
                    w.Start2Theta + sel.SelectionFirst * w.Step,
                    w.Start2Theta + sel.SelectionLast * w.Step, w.Wavelength);
    EXPECT_EQ(sel.PeakArea, alone.Area);

    Key(Qt::Key_Return); // the label down at the cursor
    const TDescription& label = *State().Descriptions[0];
    EXPECT_FALSE(label.Hidden);
    EXPECT_FALSE(label.Moving);
    EXPECT_EQ(label.Lines.back(), "area: " + std::to_string(alone.Area));
    EXPECT_FALSE(State().Interaction.SelectionArmed);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Keyboard, ZoomToRangeAndTheTypedPeakAndPointParams) {
    const TChart& w = State().Chart;
    Key(Qt::Key_G, Qt::ControlModifier); // View › Zoom to range…
    auto* range = window->Auxiliary<RangeWindow>();
    ASSERT_TRUE(range->isVisible());
    EXPECT_EQ(range->windowTitle(), "Zoom to range");
    EXPECT_EQ(range->FromEdit->text(), "2.00");
    EXPECT_EQ(range->ToEdit->text(), "40.00");
    EXPECT_FALSE(window->isEnabled());
    range->FromEdit->setText("15");
    range->ToEdit->setText("20");
    QTest::keyClick(range, Qt::Key_Return);
    EXPECT_FALSE(range->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_DOUBLE_EQ(w.VisibleMin2Theta, 15.0);
    EXPECT_DOUBLE_EQ(w.VisibleMax2Theta, 20.0);

    // In d: the same window with the spacings; the larger one is the lower angle.
    Key(Qt::Key_G, Qt::ControlModifier);
    range->DButton->click();
    EXPECT_EQ(range->FromEdit->text().toStdString(), FormatFixed(w.AngleToD(15.0), 4, 2));
    range->FromEdit->setText("6");
    range->ToEdit->setText("4,5"); // a decimal comma
    range->BtnOK->click();
    EXPECT_NEAR(w.VisibleMin2Theta, DToAngle(6.0, w.Wavelength), w.Step);
    EXPECT_NEAR(w.VisibleMax2Theta, DToAngle(4.5, w.Wavelength), w.Step);

    // Peak param over a typed band (the unit chosen last is offered again).
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(range->isVisible());
    EXPECT_EQ(range->windowTitle(), "Peak param over a band");
    EXPECT_TRUE(range->DButton->isChecked());
    range->TwoThetaButton->click();
    range->FromEdit->setText("14");
    range->ToEdit->setText("20.4");
    QTest::keyClick(range, Qt::Key_Return);
    ASSERT_EQ(State().DescriptionCount, 1);
    EXPECT_FALSE(State().Descriptions[0]->Hidden);
    EXPECT_NEAR(State().Descriptions[0]->AnchorX, 17.2, 0.03); // the peak's maximum

    // Point param at a typed position.
    Key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(range->windowTitle(), "Point param at a position");
    EXPECT_FALSE(range->ToEdit->isVisible());
    range->FromEdit->setText("10");
    QTest::keyClick(range, Qt::Key_Return);
    ASSERT_EQ(State().DescriptionCount, 2);
    EXPECT_DOUBLE_EQ(State().Descriptions[1]->AnchorX, 10.0);

    // A range that cannot be taken is said so; the window waits for another.
    Key(Qt::Key_G, Qt::ControlModifier);
    range->TwoThetaButton->click();
    range->FromEdit->setText("50");
    range->ToEdit->setText("60");
    QTest::keyClick(range, Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(range->isVisible());
    QTest::keyClick(range, Qt::Key_Escape);
    EXPECT_FALSE(range->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(Keyboard, OneIntensityViewIsCheckedAndTheChartFollowsIt) {
    QAction* linear = Action(Command("LinearIntensity1"));
    QAction* root = Action(Command("SquareRootIntensity1"));
    QAction* log = Action(Command("LogIntensity1"));
    const TChart& w = State().Chart;
    const int baseRow = w.IntensityToY(10); // the pattern's base
    root->trigger();
    EXPECT_EQ(w.IntensityView, TIntensityView::SquareRoot);
    EXPECT_FALSE(linear->isChecked());
    EXPECT_TRUE(root->isChecked());
    EXPECT_LT(w.IntensityToY(10), baseRow - 20); // weak counts rise
    log->trigger();
    EXPECT_TRUE(log->isChecked());
    EXPECT_FALSE(root->isChecked());
    linear->trigger();
    EXPECT_TRUE(linear->isChecked());
    EXPECT_FALSE(log->isChecked());
    EXPECT_EQ(w.IntensityToY(10), baseRow);
}

// Resting on a label measured with the Cu lamp after Options › Wavelength chose Co.
TEST_F(Keyboard, ALabelsTipNamesItsLamp) {
    Key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    auto* range = window->Auxiliary<RangeWindow>();
    range->FromEdit->setText("17.2");
    QTest::keyClick(range, Qt::Key_Return);
    ASSERT_EQ(State().DescriptionCount, 1);
    State().TLampIndex = LampCo;
    ApplyRadiation(State(), window->Host());

    const TDescription& d = *State().Descriptions[0];
    const TChart& w = State().Chart;
    const QPoint on(w.AngleToX(d.TextX), w.IntensityToY(d.TextY) - 3);
    QHelpEvent help(QEvent::ToolTip, on, chart->mapToGlobal(on));
    QApplication::sendEvent(chart, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(),
              "d measured with the Cu lamp (1.5418 \u00C5); the chart now reads d for the Co "
              "lamp (1.79021 \u00C5)");
    QToolTip::hideText();
}

} // namespace
} // namespace dorvane
