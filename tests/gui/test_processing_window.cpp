// Smooth, Background removal, Resize and Cut off from the real window's menus.

#include "MainWindowFixture.h"

#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "processing/ResizeModel.h"
#include "processing/qt/BackgroundWindow.h"
#include "processing/qt/ResizeWindow.h"
#include "processing/qt/SmoothWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

namespace dorvane {
namespace {

// Each test starts with two patterns open, the glycolated one at index 0 and the air-dried one at
// index 1. The second is the current one, so checks on index 0 show whether a command reaches
// beyond the current pattern or leaves the others alone.
class ProcessingWindow : public test::MainWindowTest {
  protected:
    ProcessingWindow() : MainWindowTest("gui-processing") {}

    void SetUp() override {
        MainWindowTest::SetUp();
        OpenFile(Sample("illite-smectite_EG.uxd"));
        OpenFile(Sample("illite-smectite_air.uxd"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can index both
        // patterns without checking again.
        ASSERT_EQ(State().DiffractogramCount, 2);
        ASSERT_TRUE(messages.empty());
    }
    // Returns a reference into the live state. A test that needs earlier values has to copy them,
    // as plain auto does.
    TDiffractogram& Diffractogram(int i) { return *State().Diffractograms[i]; }
};

// Esc leaves a tool window as its Close button does: hidden, the main window usable again and
// nothing changed; the focus inside the window does not matter.
TEST_F(ProcessingWindow, EscClosesTheToolWindows) {
    const auto counts = Diffractogram(1).Counts;
    // The windows have different types, so each lookup is wrapped in a function returning
    // QWidget*. It is called only after the command has been triggered.
    const struct {
        std::string command;
        std::function<QWidget*()> form;
    } cases[] = {
        {Command("Resize1"), [this] { return window->Auxiliary<ResizeWindow>(); }},
        {Command("Backgroundremoval1"), [this] { return window->Auxiliary<BackgroundWindow>(); }},
        {Command("Associatedminerals1"),
         [this] { return window->Auxiliary<AssociatedMineralsWindow>(); }},
        {Command("Remindlines1"), [this] { return window->Auxiliary<UsedLinesWindow>(); }},
    };
    for (const auto& c : cases) {
        window->Action(c.command)->trigger();
        QWidget* form = c.form();
        ASSERT_TRUE(form->isVisible()) << c.command;
        // The key goes to the child that has the focus, where a user's key press would arrive, and
        // to the window itself if no child has it.
        QWidget* focus = form->focusWidget() ? form->focusWidget() : form;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible()) << c.command;
        EXPECT_TRUE(window->isEnabled()) << c.command;
    }
    EXPECT_EQ(State().DiffractogramCount, 2); // the background preview went with its window
    EXPECT_EQ(Diffractogram(1).Counts, counts);
}

TEST_F(ProcessingWindow, SmoothAveragesEveryPatternAndKeepsTheCounts) {
    const auto counts0 = Diffractogram(0).Counts;
    const auto smoothed1 = Diffractogram(1).SmoothedCounts;
    window->Action(Command("Smooth1"))->trigger();
    SmoothWindow* smooth = window->Auxiliary<SmoothWindow>();
    ASSERT_TRUE(smooth->isVisible());
    EXPECT_FALSE(window->isEnabled());
    // Choice 2 is a half width of 2, which means 2 + 1 + 2 = 5 points in each average.
    smooth->SetItemIndex(2);
    QTest::mouseClick(smooth->BtnOK, Qt::LeftButton);
    EXPECT_FALSE(smooth->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(State().SmoothHalfWidth, 2);
    EXPECT_EQ(Diffractogram(0).Counts, counts0);
    EXPECT_NE(Diffractogram(1).SmoothedCounts, smoothed1);
    // A 5-point average at point 500 of the first pattern.
    int sum = 0;
    // Point 500 with two neighbours on each side. Dividing by 5.0 keeps the fraction, and the
    // tolerance of 1.0 leaves room for rounding in the stored value.
    for (int i = 498; i <= 502; ++i)
        sum += Diffractogram(0).Counts[i];
    EXPECT_NEAR(Diffractogram(0).SmoothedCounts[500], sum / 5.0, 1.0);

    // Close all brings the choice back to raw.
    window->Action(Command("Closeall1"))->trigger();
    OpenFile(Sample("illite-smectite_EG.uxd"));
    window->Action(Command("Smooth1"))->trigger();
    // The pointer from the first showing is used again: the window is hidden on closing, not
    // destroyed, so without a reset it could still hold choice 2.
    EXPECT_EQ(smooth->ItemIndex(), 0);
    QTest::mouseClick(smooth->BtnCancel, Qt::LeftButton);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ProcessingWindow, BackgroundRemovalShowsTheBackgroundAndRemoveSubtractsIt) {
    const int n = State().Chart.PointCount;
    // A copy taken before the window opens, against which the subtraction is measured point by
    // point.
    const auto before = Diffractogram(1).Counts;
    window->Action(Command("Backgroundremoval1"))->trigger();
    BackgroundWindow* form = window->Auxiliary<BackgroundWindow>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(window->isEnabled());
    // The background is drawn as a third, temporary curve.
    EXPECT_EQ(State().DiffractogramCount, 3);
    const TDiffractogram* background = form->Model().Background();
    ASSERT_NE(background, nullptr);
    // Kept as a number, because the curve behind the pointer changes when the bar moves.
    const int32_t offsetBefore = background->Offset;
    // The bars are reached with Tab and moved by the arrow keys as well as by the mouse.
    for (QScrollBar* bar : {form->OffsetBar, form->ScaleBar}) {
        bool reached = false;
        // The limit of 12 Tabs makes a bar that cannot be reached fail the test instead of looping
        // for ever. The search for the second bar goes on from wherever the first one ended.
        for (int i = 0; i < 12 && !reached; ++i) {
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Tab);
            reached = form->focusWidget() == bar;
        }
        EXPECT_TRUE(reached) << bar->objectName().toStdString();
    }
    const int scale = form->ScaleBar->value();
    // Up lowers a scroll bar's value, so it has no effect at the lower end. At 0 the test presses
    // Down instead, and the value changes in either case.
    QTest::keyClick(form->ScaleBar, form->ScaleBar->value() > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_NE(form->ScaleBar->value(), scale);
    form->OffsetBar->setValue(20);
    EXPECT_NE(form->Model().Background()->Offset, offsetBefore);

    QTest::mouseClick(form->RemoveBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(State().DiffractogramCount, 2);
    // The differences of all points are added up, hence the wider type.
    long long lost = 0;
    for (int i = 0; i < n; ++i) {
        // No point may rise. This alone would also pass if nothing had been subtracted, so the sum
        // below must be positive, which takes at least one point that fell.
        EXPECT_LE(Diffractogram(1).Counts[i], before[i]) << i;
        lost += before[i] - Diffractogram(1).Counts[i];
    }
    EXPECT_GT(lost, 0);
    // The bars stay where they were for the next showing.
    window->Action(Command("Backgroundremoval1"))->trigger();
    EXPECT_EQ(form->OffsetBar->value(), 20);
    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
    // Close also has to take the temporary third curve away, without subtracting it.
    EXPECT_EQ(State().DiffractogramCount, 2);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ProcessingWindow, ResizeMovesTheChosenCurve) {
    window->Action(Command("Resize1"))->trigger();
    ResizeWindow* form = window->Auxiliary<ResizeWindow>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(window->isEnabled());
    int row = -1;
    // Looks for the row that stands for pattern 1 when two are open. If there is none, row stays
    // -1 and the check below stops the test before RowButton is called with it.
    for (int r = 0; r < ResizeRowCount; ++r)
        if (DiffractogramOfRow(r, 2) == 1) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(form->RowButton(row)->toolTip().toStdString(), Diffractogram(1).SampleName);
    QTest::mouseClick(form->RowButton(row), Qt::LeftButton);
    ASSERT_TRUE(form->OffsetBar->isEnabled());
    const int32_t offset = Diffractogram(1).Offset;
    // Picks a value at least 40 steps from the present one, so that the bar really moves: 60 goes
    // to 10, and 40 goes to 90.
    form->OffsetBar->setValue(form->OffsetBar->value() > 50 ? 10 : 90);
    EXPECT_NE(Diffractogram(1).Offset, offset);
    EXPECT_EQ(Diffractogram(0).Offset, 0);
    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ProcessingWindow, CutOffReplacesTheSelectedStretchByALine) {
    window->Action(Command("Cutoff1"))->trigger();
    // The command only arms the mode. The next Ctrl-drag does the cutting and ends the mode, as
    // the check after the drag confirms.
    EXPECT_TRUE(State().Interaction.CutOffMode);
    // The quartz line at 26.6° 2θ of the current (air-dried) pattern.
    const int from = PointAt(26.2), to = PointAt(27.0);
    const TChart& w = State().Chart;
    const auto other = Diffractogram(0).Counts;
    Drag(QPoint(w.PointToX(from), w.IntensityToY(w.VisibleMax / 3)),
         QPoint(w.PointToX(to), w.IntensityToY(w.VisibleMax / 3)), Qt::ControlModifier);
    EXPECT_FALSE(State().Interaction.CutOffMode);
    const TPeakSelection& p = State().Interaction.PeakSelection;
    // The ends are read back from the selection because the drag passes through pixels and may not
    // land exactly on the points asked for.
    const int first = p.SelectionFirst, last = p.SelectionLast;
    ASSERT_LT(first, last);
    const auto& c = Diffractogram(1).Counts;
    // Integer division can fall half a point short of the true middle: 100 and 141 give 120, not
    // 120.5. The tolerance of 2.0 covers this and the rounding of the counts.
    const int mid = (first + last) / 2;
    EXPECT_NEAR(c[mid], (c[first] + c[last]) / 2.0, 2.0);
    EXPECT_EQ(Diffractogram(0).Counts, other);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace dorvane
