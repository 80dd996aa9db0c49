// The chart's gestures in the real window: arming commands with their shortcuts, Ctrl-drags,
// placing and dragging descriptions, the popup, Stop method and the two small windows.

#include "DiffractogramFiles.h"
#include "MainWindowFixture.h"

#include "app/qt/ChartWidget.h"
#include "app/qt/MainWindow.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "interaction/qt/DetailsWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "platform/qt/QtUiHost.h"
#include "support/RecordingUiHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace dorvane {
namespace {

using test::PatternFolder;
using test::ShownMessage;

using test::ScriptedQtHost;

// Each test starts with a shown, active window holding one pattern. Gestures go in as real Qt
// events, and results are read from the program state, the hint panel and the painted screen
// picture.
class ChartInteraction : public ::testing::Test {
  protected:
    PatternFolder folder{"gui-interaction"};
    // The scripted host keeps pointers to messages and files, so both are declared before window:
    // members are destroyed in reverse order, and the window with its host goes first.
    std::vector<ShownMessage> messages;
    std::deque<std::string> files;
    std::unique_ptr<MainWindow> window;
    // Belongs to the window; valid only while that exists.
    ChartWidget* chart = nullptr;

    void SetUp() override {
        // Set up before it is moved into the window; from then on the test reaches it only through
        // the two containers.
        auto host = std::make_unique<ScriptedQtHost>();
        host->Messages = &messages;
        host->Files = &files;
        window = std::make_unique<MainWindow>(std::move(host));
        window->show();
        // Shortcuts act only in an active window, so the key tests depend on this wait. A failed
        // ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        chart = window->Chart();
        // One peak at point 400 of 1000: 2θ = 10°, d = 8.85 Å with the Cu lamp.
        const std::string file = folder.WriteExDollar("peak sample", "2.00", "0.02",
                                                      PatternFolder::PeakCounts(1000, 1000));
        window->OpenCommandLine({QString::fromStdString(file)});
        ASSERT_EQ(State().DiffractogramCount, 1);
    }

    TProgramState& State() { return window->State(); }
    QString Hint() { return window->StatusPanel(HintPanel)->text(); }
    // Uses the scale of this moment, so a position must be asked for again once the visible range
    // has changed.
    QPoint At(int point, int intensity) {
        const TChart& w = State().Chart;
        return {w.PointToX(point), w.IntensityToY(intensity)};
    }
    void MoveHeld(const QPoint& p, Qt::KeyboardModifiers keys, Qt::MouseButtons held) {
        // A move changes no button, hence NoButton for the one that caused it; the button kept
        // down goes in the held set, which is what makes this a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), chart->mapToGlobal(QPointF(p)),
                         Qt::NoButton, held, keys);
        QApplication::sendEvent(chart, &move);
    }
    // One move is enough to stand for the whole path; the modifiers stay the same from press to
    // release.
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers keys) {
        QTest::mousePress(chart, Qt::LeftButton, keys, from);
        MoveHeld(to, keys, Qt::LeftButton);
        QTest::mouseRelease(chart, Qt::LeftButton, keys, to);
    }
    // Dark pixels of the screen inside the rectangle.
    int DarkPixels(const QRect& r) {
        int dark = 0;
        // QRect's bottom and right are its last row and column, so both ends are included: top 20
        // with height 16 covers rows 20 to 35. Parts outside the picture are skipped, so a label
        // near the edge can be measured too.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (r.contains(x, y) && x >= 0 && y >= 0 && x < chart->ScreenImage.width() &&
                    y < chart->ScreenImage.height() && qGray(chart->ScreenImage.pixel(x, y)) < 100)
                    ++dark;
        return dark;
    }
};

TEST_F(ChartInteraction, PeakParamMeasuresAPeakAndTheLabelIsPlacedByAClick) {
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Hint(), "Ctrl + mouse to select an area");
    // While a command is armed it can be stopped, but no other file can be opened; the end of the
    // test checks that Open comes back.
    EXPECT_TRUE(window->Action(Command("Stopmethod1"))->isEnabled());
    EXPECT_FALSE(window->Action(Command("Open"))->isEnabled());

    // The range from 300 to 500 has the peak at point 400 in its middle; the height of the drag is
    // the same at both ends.
    Drag(At(300, 200), At(500, 200), Qt::ControlModifier);
    EXPECT_EQ(Hint(), "Click mouse to settle the description");
    ASSERT_EQ(State().DescriptionCount, 1);
    // A reference, not a copy: the checks below follow this same description from hidden, through
    // moving, to settled.
    const TDescription& d = *CurrentDescription(State());
    EXPECT_TRUE(d.Hidden);
    // Point 400 lies at 2.00 + 400 × 0.02 = 10°, so θ is 5° and d = 1.5418 / (2 × sin 5°), which
    // is 8.85 to two decimals.
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"d: 8.85"}));

    // The click shows the label at the pointer; releasing settles it there.
    const QPoint place = At(600, 800);
    // Press and release are sent apart, so that the state between them can be looked at.
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_FALSE(d.Hidden);
    // While it moves, the overlay shows its red outline.
    int red = 0;
    for (int y = 0; y < chart->ScreenImage.height(); ++y)
        for (int x = 0; x < chart->ScreenImage.width(); ++x) {
            // Strong red with little green and blue, so neither black text nor the white ground is
            // counted.
            const QRgb p = chart->ScreenImage.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) ++red;
        }
    EXPECT_GT(red, 20);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_FALSE(State().Interaction.SelectionArmed);
    EXPECT_FALSE(d.Moving);
    EXPECT_EQ(Hint().toStdString(), hint::MoveOrRemove); // how to move it later
    EXPECT_TRUE(window->Action(Command("Open"))->isEnabled());
    // The text is on the chart, right of the peak: its block starts at the pointer.
    EXPECT_EQ(d.Alignment, AlignRightOfX);
    // Looks 50 pixels to the right of the pointer and 16 upwards, where a label aligned right of X
    // has its letters.
    EXPECT_GT(DarkPixels(QRect(place.x(), place.y() - 16, 50, 16)), 15);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChartInteraction, ShiftClickDescribesAPoint) {
    const QPoint p = At(400, 500);
    // No command is armed here: Shift with a click is enough by itself.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ShiftModifier, p);
    ASSERT_EQ(State().DescriptionCount, 1);
    EXPECT_EQ(CurrentDescription(State())->Kind, okPoint);
    EXPECT_EQ(CurrentDescription(State())->Lines, (std::vector<std::string>{"d: 8.85"}));
    // This label is looked for on both sides of the point, 25 pixels each way, and from 20 to 3
    // pixels above it.
    EXPECT_GT(DarkPixels(QRect(p.x() - 25, p.y() - 20, 50, 18)), 15);
}

TEST_F(ChartInteraction, AltDragMovesALabel) {
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ShiftModifier, At(400, 500));
    const TDescription& d = *CurrentDescription(State());
    // Copied, since d.TextX itself changes with the drag.
    const double before = d.TextX;
    const TChart& w = State().Chart;
    // The label's place is kept as an angle and an intensity, so it is turned into pixels first.
    // The 4 pixels upwards put the pointer on the letters, which stand above that place.
    const QPoint onText(w.AngleToX(d.TextX), w.IntensityToY(d.TextY) - 4);
    Drag(onText, At(700, 300), Qt::AltModifier);
    EXPECT_NE(d.TextX, before);
    // Computed back from the whole pixel where the drag ended, not from the angle of point 700, as
    // rounding to a pixel can make the two differ slightly.
    EXPECT_DOUBLE_EQ(d.TextX, w.XToAngle(At(700, 300).x()));
    EXPECT_FALSE(d.Moving);
    EXPECT_EQ(State().DescriptionCount, 1);
}

TEST_F(ChartInteraction, RightClickOnALabelShowsItsPopupItems) {
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ShiftModifier, At(400, 500));
    const TDescription& d = *CurrentDescription(State());
    const TChart& w = State().Chart;
    const QPoint onText(w.AngleToX(d.TextX), w.IntensityToY(d.TextY) - 4);
    QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, onText);
    QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, onText);
    // The popup doesn't hold up the test while open, so its items can be checked here and it is
    // hidden by hand.
    QMenu* popup = window->PopupMenu1();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(window->Action(Command("FormatFont1"))->isVisible());
    EXPECT_TRUE(window->Action(Command("Remove1"))->isVisible());
    EXPECT_FALSE(window->Action(Command("Changelabel1"))->isVisible()); // a point description
    EXPECT_FALSE(window->Action(Command("Changecolour1"))->isVisible());
    EXPECT_EQ(window->Action(Command("Changecolour1"))->text(), "Change colo&ur");
    popup->hide();
    // Acts on the label that was right-clicked. Its description is gone afterwards, so d must not
    // be read below this line.
    window->Action(Command("Remove1"))->trigger();
    EXPECT_EQ(State().DescriptionCount, 0);

    // On the curve: Change color and Describe.
    const int p = 100;
    const TDiffractogram& pattern = *State().Diffractograms[0];
    // The height comes from the smoothed counts at point 100, far from the peak, so the click
    // lands on the curve and not on a label.
    const QPoint onCurve = At(p, pattern.SmoothedCounts[p]);
    QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, onCurve);
    QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, onCurve);
    EXPECT_TRUE(window->Action(Command("Changecolour1"))->isVisible());
    EXPECT_TRUE(window->Action(Command("Linedescription1"))->isVisible());
    EXPECT_FALSE(window->Action(Command("Remove1"))->isVisible());
    popup->hide();
}

TEST_F(ChartInteraction, StopMethodAbandonsTheArmedCommand) {
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Hint(), "Ctrl - click to settle the description");
    // Ctrl+M is the shortcut of Stop method; it clears the hint as well as disarming.
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Hint(), "");
    EXPECT_FALSE(State().Interaction.SelectionArmed);
    EXPECT_FALSE(window->Action(Command("Stopmethod1"))->isEnabled());
    // The very click that would have settled a description while armed; now it must add none.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ControlModifier, At(400, 500));
    EXPECT_EQ(State().DescriptionCount, 0);
}

TEST_F(ChartInteraction, LabelsAreTypedIntoAndEndWithEsc) {
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ControlModifier, At(600, 700));
    EXPECT_EQ(State().DescriptionCount, 1);
    EXPECT_EQ(Hint(), "Type text and press Esc");
    // The keys go to the main window, not to an edit field: in label mode it puts them into the
    // current description.
    QTest::keyClicks(window.get(), "Illite");
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClicks(window.get(), "EG");
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    // Return began a second line instead of ending the label, and Backspace took the G from "EG",
    // which leaves "E".
    EXPECT_EQ(CurrentDescription(State())->Lines, (std::vector<std::string>{"Illite", "E"}));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(State().Interaction.LabelMode);
    // Esc ends the typing but keeps the label.
    EXPECT_EQ(State().DescriptionCount, 1);
}

TEST_F(ChartInteraction, DetailsWindowKeepsADSpacingChecked) {
    window->Action(Command("Description1"))->trigger();
    DetailsWindow* form = window->Auxiliary<DetailsWindow>();
    ASSERT_TRUE(form->isVisible());
    // The form works as a modal one by disabling the main window, so each way of closing it has to
    // enable that again.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(form->windowTitle(), "Dorvane - Description menu");
    EXPECT_EQ(form->PeakDescBox->title(), "Peak description");
    EXPECT_EQ(form->PointDescBox->title(), "Point Description");
    EXPECT_TRUE(form->d_spac2->isChecked());
    EXPECT_FALSE(form->intensywn->isChecked());
    EXPECT_TRUE(form->d_spac->isChecked());
    EXPECT_TRUE(form->fullDescription->isChecked());
    EXPECT_EQ(form->fullDescription->text(), "Add '2t&h: ' or 'd: '");
    // Leaves "peak area" as the only box checked, a choice that differs from the options in force,
    // so that forgetting it can be seen.
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        box->setChecked(false);
    form->area->setChecked(true);
    // Cancel, and Esc, forget the boxes changed.
    for (const bool escape : {false, true}) {
        if (escape)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            QTest::mouseClick(form->BtnCancel, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(State().Interaction.Options.d_spac2);
        EXPECT_FALSE(State().Interaction.Options.area);
        // Shown again to check that the boxes are filled from the options, not left as they were.
        // The same changes are then made anew, for Esc to forget in the second pass and for OK to
        // apply after the loop.
        window->Action(Command("Description1"))->trigger();
        EXPECT_TRUE(form->d_spac2->isChecked());
        EXPECT_FALSE(form->area->isChecked());
        for (QCheckBox* box : form->findChildren<QCheckBox*>())
            box->setChecked(false);
        form->area->setChecked(true);
    }
    QTest::mouseClick(form->BtnOk, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(State().Interaction.Options.d_spac2); // "peak area" is enough
    EXPECT_TRUE(State().Interaction.Options.area);
    // All the point boxes were unchecked, and a point description can't be left without content,
    // so d is put back, in the options and in the box itself.
    EXPECT_TRUE(State().Interaction.Options.d_spac);
    EXPECT_TRUE(form->d_spac->isChecked());
}

// Return is OK wherever the focus is, as in a dialog: the options chosen with the keyboard
// are applied and the main window is usable again. The keypad's Enter too.
TEST_F(ChartInteraction, DetailsWindowTakesReturnAsOk) {
    for (const Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::KeypadModifier}) {
        // Read anew in each pass: Space flips the box, so the second pass turns back what the
        // first one set.
        const bool before = State().Interaction.Options.beta;
        window->Action(Command("Description1"))->trigger();
        DetailsWindow* form = window->Auxiliary<DetailsWindow>();
        ASSERT_TRUE(form->isVisible());
        form->beta->setFocus();
        QTest::keyClick(form->beta, Qt::Key_Space);
        // Sent to the check box that has the focus, not to the OK button. The keypad pass uses
        // Key_Enter, as the modifier isn't zero there.
        QTest::keyClick(form->beta, mods ? Qt::Key_Enter : Qt::Key_Return, mods);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_NE(State().Interaction.Options.beta, before);
    }
}

TEST_F(ChartInteraction, ReflectionOrderWindowServesSeries) {
    window->Action(Command("Series"))->trigger();
    SeriesOrderWindow* form = window->Auxiliary<SeriesOrderWindow>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "reflection order");
    EXPECT_EQ(form->Edit1->text(), "1");
    // With one character at most, and 0 refused below, the order can only be from 1 to 9.
    EXPECT_EQ(form->Edit1->maxLength(), 1);
    EXPECT_FALSE(window->isEnabled());
    form->Edit1->setText("0");
    EXPECT_FALSE(form->BtnOK->isEnabled());
    form->Edit1->setText("3");
    EXPECT_TRUE(form->BtnOK->isEnabled());
    // The order reaches the state as it is typed, before OK is pressed.
    EXPECT_EQ(State().Interaction.ReflectionOrder, 3);
    QTest::mouseClick(form->BtnOK, Qt::LeftButton);
    // OK is what arms the command; typing a valid order only makes the button available.
    EXPECT_EQ(Hint(), "Ctrl + mouse to select a point or a range");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(State().Interaction.SeriesMode);

    // The armed series is stopped first, so that the checks after Cancel tell what the second
    // showing did.
    window->Action(Command("Stopmethod1"))->trigger();
    window->Action(Command("Series"))->trigger();
    EXPECT_EQ(form->Edit1->text(), "1"); // every showing starts from 1
    QTest::mouseClick(form->BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(State().Interaction.SeriesMode);
    // Cancel leaves neither series mode nor an armed selection behind, so the next drag on the
    // chart is an ordinary one.
    EXPECT_FALSE(State().Interaction.SelectionArmed);
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace dorvane
