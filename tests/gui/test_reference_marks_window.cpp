// Phases and d-line series in the real window: Associated minerals, Series, the Alt-drag, the
// popup's color and style commands and the Used lines window.

#include "MainWindowFixture.h"

#include "app/qt/RadiationWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "platform/qt/PaintBoxWidget.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace dorvane {
namespace {

// Marks are checked both in the chart's state and as pixels of their colour. The slots of phases
// and series are numbered from 1, so index 1 is the first mark.
class ReferenceMarksWindow : public test::MainWindowTest {
  protected:
    ReferenceMarksWindow() : MainWindowTest("gui-marks") {}

    void SetUp() override {
        MainWindowTest::SetUp();
        OpenFile(WidePattern("marks sample"));
        ASSERT_EQ(State().DiffractogramCount, 1);
    }

    // Series of the given order over the peak at point 760.
    void MarkSeries(int order) {
        // The order is confirmed in the dialog first, and the drag that follows picks the
        // reflection it applies to. The drag from 700 to 820 is centred on the peak at 760.
        window->Action(Command("Series"))->trigger();
        SeriesOrderWindow* form = window->Auxiliary<SeriesOrderWindow>();
        form->Edit1->setText(QString::number(order));
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        Drag(At(700, 200), At(820, 200), Qt::ControlModifier);
    }
    // Goes from spacing to angle to pixel column. The angle depends on the wavelength in use, so a
    // column worked out before a change of lamp does not follow the line afterwards.
    int XOfD(double d) {
        const TChart& w = State().Chart;
        return w.AngleToX(w.DToAngle(d));
    }
};

TEST_F(ReferenceMarksWindow, AssociatedMineralsPreviewsSticksAndDrawsAPhase) {
    // With no blue on the empty chart, the blue counted later comes from the phase's sticks.
    EXPECT_EQ(PixelsOf(clBlue), 0);
    window->Action(Command("Associatedminerals1"))->trigger();
    AssociatedMineralsWindow* assoc = window->Auxiliary<AssociatedMineralsWindow>();
    ASSERT_TRUE(assoc->isVisible());
    EXPECT_GE(assoc->Assoc_min->count(), 41); // the built-in minerals, then the user file's
    EXPECT_TRUE(window->isEnabled());
    // Row 0 (quartz) is previewed in the first slot's blue, its 100 % line at 3.343 Å.
    const TPhases& phases = State().Chart.Phases;
    // A preview already takes a slot and is counted, although nothing has been stuck yet.
    ASSERT_EQ(phases.Count, 1);
    EXPECT_EQ(phases.MineralNo[1], 0);
    const int quartz = XOfD(3.343);
    // Three columns are searched, so that rounding by one pixel does not matter. More than 100
    // pixels in them means a tall stick, not a stray dot.
    EXPECT_GT(PixelsOf(clBlue, quartz - 1, quartz + 1), 100);

    // Another row replaces the preview; Stick keeps it and previews the same row again.
    assoc->Assoc_min->setCurrentRow(7);
    ASSERT_EQ(phases.Count, 1);
    EXPECT_EQ(phases.MineralNo[1], 7);
    // The old preview's stick must be erased as well as its slot reused.
    EXPECT_EQ(PixelsOf(clBlue, quartz - 1, quartz + 1), 0);
    QTest::mouseClick(assoc->StickBtn, Qt::LeftButton);
    // One phase is now stuck and the same mineral is previewed again in a second slot. Closing the
    // window drops the preview, which brings the count back to 1.
    EXPECT_EQ(phases.Count, 2);
    QTest::mouseClick(assoc->BtnClose, Qt::LeftButton);
    EXPECT_FALSE(assoc->isVisible());
    ASSERT_EQ(phases.Count, 1);
    // Heulandite's strongest line, 3.92 Å, stays on the chart.
    const int heulandite = XOfD(3.92);
    EXPECT_GT(PixelsOf(clBlue, heulandite - 1, heulandite + 1), 100);

    // Remind lines lists it and disables the main window until Close.
    window->Action(Command("Remindlines1"))->trigger();
    UsedLinesWindow* used = window->Auxiliary<UsedLinesWindow>();
    ASSERT_TRUE(used->isVisible());
    EXPECT_FALSE(window->isEnabled());
    const std::vector<TUsedLineRow> rows = used->Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The name belongs to list row 7, chosen above.
    EXPECT_EQ(rows[0].Text, "Heulandite");
    QTest::mouseClick(used->CloseBtn, Qt::LeftButton);
    EXPECT_TRUE(window->isEnabled());

    // Close all takes the phase away.
    window->Action(Command("Closeall1"))->trigger();
    EXPECT_EQ(phases.Count, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReferenceMarksWindow, SeriesOfASelectedReflectionDrawsItsOrders) {
    MarkSeries(2);
    const TDLines& series = State().Chart.DLines;
    ASSERT_EQ(series.Count, 1);
    // The peak at 17.2° 2θ is the second order of 2 × 5.15 Å.
    const TChart& w = State().Chart;
    // BaseD holds the first-order spacing. The peak was marked as order 2, so the base is twice
    // the peak's own spacing.
    EXPECT_NEAR(series.BaseD[1], 2 * w.AngleToD(17.2), 0.01);
    // The second order stands on the peak and rises to twice its height.
    const int second = XOfD(series.BaseD[1] / 2);
    EXPECT_GT(PixelsOf(clGreen, second - 1, second + 1), 100);
    EXPECT_TRUE(window->Action(Command("Series"))->isEnabled());

    // Up to four series; the fourth disables Series.
    for (int i = 0; i < 3; ++i)
        MarkSeries(1);
    // The first series and three more of order 1 make four, all over the same peak; a reflection
    // can be used more than once.
    EXPECT_EQ(series.Count, 4);
    EXPECT_FALSE(window->Action(Command("Series"))->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReferenceMarksWindow, AltDragMovesASeriesAndOutOfThePlotRemovesIt) {
    MarkSeries(1);
    const TDLines& series = State().Chart.DLines;
    ASSERT_EQ(series.Count, 1);
    // A copied number, since the drag changes BaseD itself. For order 1 it is the peak's own
    // spacing, so the line stands at its column.
    const double before = series.BaseD[1];
    const TChart& w = State().Chart;
    const int x = XOfD(before);
    const int y = w.IntensityToY(100);

    // Dragged inside the plot, the series follows and is red while it moves.
    QTest::mousePress(chart, Qt::LeftButton, Qt::AltModifier, QPoint(x, y));
    EXPECT_TRUE(series.Dragged[1]);
    // Left means a smaller angle and so a larger spacing, which is why BaseD must grow.
    MoveHeld(QPoint(x - 40, y), Qt::AltModifier);
    EXPECT_GT(series.BaseD[1], before);
    EXPECT_GT(PixelsOf(clRed, x - 41, x - 39), 20);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::AltModifier, QPoint(x - 40, y));
    EXPECT_FALSE(series.Dragged[1]);
    ASSERT_EQ(series.Count, 1);
    // Red marks a series only while it is held; after the release it is drawn in green again.
    EXPECT_EQ(PixelsOf(clRed), 0);
    EXPECT_GT(PixelsOf(clGreen), 0);
    // Worked out anew from the changed spacing, because the next press has to hit the line where
    // it now stands.
    const int moved = XOfD(series.BaseD[1]);

    // Released above the plot, it is gone.
    Drag(QPoint(moved, y), QPoint(moved, w.TopBand - 5), Qt::AltModifier);
    EXPECT_EQ(series.Count, 0);
    EXPECT_EQ(PixelsOf(clGreen), 0);
    EXPECT_TRUE(window->Action(Command("Series"))->isEnabled());
}

TEST_F(ReferenceMarksWindow, MiddleButtonDragsASeriesAsAltDragDoes) {
    MarkSeries(1);
    const TDLines& series = State().Chart.DLines;
    const double before = series.BaseD[1];
    const TChart& w = State().Chart;
    const int x = XOfD(before);
    const int y = w.IntensityToY(100);
    QTest::mousePress(chart, Qt::MiddleButton, Qt::NoModifier, QPoint(x, y));
    EXPECT_TRUE(series.Dragged[1]);
    // A move event names no button as its cause, so the held middle button appears only in the
    // buttons state. No modifier is set, so Alt cannot be what moves the series.
    QMouseEvent move(QEvent::MouseMove, QPointF(x - 40, y), chart->mapToGlobal(QPointF(x - 40, y)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QTest::mouseRelease(chart, Qt::MiddleButton, Qt::NoModifier, QPoint(x - 40, y));
    EXPECT_FALSE(series.Dragged[1]);
    ASSERT_EQ(series.Count, 1);
    EXPECT_GT(series.BaseD[1], before);
}

TEST_F(ReferenceMarksWindow, PopupRecoloursRestylesAndDescribesASeries) {
    MarkSeries(1);
    TDLines& series = State().Chart.DLines;
    ASSERT_EQ(series.Count, 1);
    const int x = XOfD(series.BaseD[1]);
    // The point has to lie on the line, because the right click decides which mark the popup
    // commands act on. The click is repeated before each command.
    const QPoint onLine(x, State().Chart.IntensityToY(100));

    RightClick(onLine);
    ASSERT_TRUE(window->Action(Command("Changecolour1"))->isVisible());
    // Sets the colour that the command is to receive, so it must come before the trigger.
    color = clFuchsia;
    window->Action(Command("Changecolour1"))->trigger();
    EXPECT_EQ(series.Color[1], clFuchsia);
    EXPECT_GT(PixelsOf(clFuchsia, x - 1, x + 1), 5);

    RightClick(onLine);
    window->Action(Command("Changestyle1"))->trigger();
    LineStyleWindow* style = window->Auxiliary<LineStyleWindow>();
    ASSERT_TRUE(style->isVisible());
    EXPECT_FALSE(window->isEnabled());
    // The picker works on the series' own style through a pointer, so it has to point at slot 1,
    // the line that was clicked.
    EXPECT_EQ(style->Picker.StyleTarget, &series.Style[1]);
    // The right-most column picks style 10.
    QWidget* box = style->LinesPaintBox;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 1, 10));
    QTest::mouseClick(style->OKBtn, Qt::LeftButton);
    EXPECT_EQ(series.Style[1], 10);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(style->isVisible());

    // Without a mouse: Left steps to the neighbouring style, Return is OK.
    RightClick(onLine);
    window->Action(Command("Changestyle1"))->trigger();
    ASSERT_TRUE(style->isVisible());
    QWidget* focus = style->focusWidget() ? style->focusWidget() : style;
    // Two steps to the left from style 10: 10, 9, 8.
    QTest::keyClick(focus, Qt::Key_Left);
    QTest::keyClick(focus, Qt::Key_Left);
    QTest::keyClick(style->OKBtn, Qt::Key_Return);
    EXPECT_FALSE(style->isVisible());
    EXPECT_EQ(series.Style[1], 8);
    RightClick(onLine);
    window->Action(Command("Changestyle1"))->trigger();
    // Two steps to the right bring the style from 8 back to 10, the value the legend is checked
    // for below.
    QTest::keyClick(style->focusWidget() ? style->focusWidget() : style, Qt::Key_Right);
    QTest::keyClick(style->focusWidget() ? style->focusWidget() : style, Qt::Key_Right);
    QTest::mouseClick(style->OKBtn, Qt::LeftButton);
    ASSERT_EQ(series.Style[1], 10);

    // Describe arms a legend with the series' text.
    RightClick(onLine);
    window->Action(Command("Linedescription1"))->trigger();
    ASSERT_EQ(State().DescriptionCount, 1);
    // Descriptions are counted from 0, unlike the slots of the series.
    const TDescription& legend = *State().Descriptions[0];
    EXPECT_EQ(legend.Kind, okLegend);
    EXPECT_EQ(legend.LineStyle, 10);
    EXPECT_EQ(legend.LineColor, clFuchsia);
    ASSERT_EQ(legend.Lines.size(), 1u);
    EXPECT_NE(legend.Lines[0].find("A phase"), std::string::npos);
}

TEST_F(ReferenceMarksWindow, PopupRemovesAPhase) {
    window->Action(Command("Associatedminerals1"))->trigger();
    QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->StickBtn, Qt::LeftButton);
    QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->BtnClose, Qt::LeftButton);
    // Stick leaves the stuck quartz and a new preview of it; Close removes the preview, so one
    // phase is left to remove.
    ASSERT_EQ(State().Chart.Phases.Count, 1);
    // The column is kept from before the removal, when the line is known to be there, and searched
    // again afterwards.
    const int quartz = XOfD(3.343);
    RightClick(QPoint(quartz, State().Chart.IntensityToY(50)));
    ASSERT_TRUE(window->Action(Command("Remove1"))->isVisible());
    window->Action(Command("Remove1"))->trigger();
    EXPECT_EQ(State().Chart.Phases.Count, 0);
    EXPECT_EQ(PixelsOf(clBlue, quartz - 1, quartz + 1), 0);
}

TEST_F(ReferenceMarksWindow, ANewLampRedrawsThePhasesAtItsAngles) {
    // Quartz stuck as a phase: its 3.343 Å line at 26.64° for Cu, 33.69° for Fe.
    window->Action(Command("Associatedminerals1"))->trigger();
    AssociatedMineralsWindow* assoc = window->Auxiliary<AssociatedMineralsWindow>();
    QTest::mouseClick(assoc->StickBtn, Qt::LeftButton);
    QTest::mouseClick(assoc->BtnClose, Qt::LeftButton);
    ASSERT_EQ(State().Chart.Phases.Count, 1);
    // By Bragg's law the wavelength is 2 d sin θ: 2 × 3.343 × sin 13.32° is about 1.54 Å for Cu,
    // and 2 × 3.343 × sin 16.845° about 1.94 Å for Fe.
    const auto column = [&](double twoTheta) { return State().Chart.AngleToX(twoTheta); };
    // Both columns are fixed before the lamp changes and used again after it. The test relies on
    // the angle axis staying put while the sticks move along it.
    const int cu = column(26.64), fe = column(33.69);
    ASSERT_GT(PixelsOf(clBlue, cu - 1, cu + 1), 100);
    ASSERT_EQ(PixelsOf(clBlue, fe - 1, fe + 1), 0);

    window->Action(Command("Wavelength1"))->trigger();
    RadiationWindow* radiation = window->Auxiliary<RadiationWindow>();
    // Relies on the order of the buttons in the group: the second one is the Fe lamp.
    QRadioButton* feLamp = radiation->RodzajLampy->findChildren<QRadioButton*>()[1];
    // Clicks near the left edge, on the round indicator. A radio button can be wider than its
    // label, and a click in the empty part does not select it.
    QTest::mouseClick(feLamp, Qt::LeftButton, {}, QPoint(8, feLamp->height() / 2));
    QTest::mouseClick(radiation->BtnOK, Qt::LeftButton);
    EXPECT_EQ(PixelsOf(clBlue, cu - 1, cu + 1), 0);
    EXPECT_GT(PixelsOf(clBlue, fe - 1, fe + 1), 100);
}

} // namespace
} // namespace dorvane
