// Undo and Redo of every change of the work in the real window, each named in the menu: a
// label, a series, a phase, a pattern's offset, the lamp and a pattern closed with its labels.

#include "MainWindowFixture.h"

#include "app/qt/RadiationWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "processing/ResizeModel.h"
#include "processing/qt/ResizeWindow.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace dorvane {
namespace {

class UndoWindow : public test::MainWindowTest {
  protected:
    UndoWindow() : MainWindowTest("gui-undo") {}

    void SetUp() override {
        MainWindowTest::SetUp();
        OpenFile(WidePattern("first"));
        Settle();
        OpenFile(WidePattern("second"));
        Settle();
        ASSERT_EQ(State().DiffractogramCount, 2);
    }
    // The step of the last action is recorded once it is done.
    static void Settle() { QApplication::processEvents(); }
    QString UndoText() { return window->Action(Command("Undo1"))->text(); }
    QString RedoText() { return window->Action(Command("Redo1"))->text(); }
    void Undo() {
        window->Action(Command("Undo1"))->trigger();
        Settle();
    }
    void Redo() {
        window->Action(Command("Redo1"))->trigger();
        Settle();
    }
    void Select(double from, double to) {
        const TChart& w = State().Chart;
        const int y = w.IntensityToY(w.VisibleMax / 3);
        Drag(QPoint(w.PointToX(PointAt(from)), y), QPoint(w.PointToX(PointAt(to)), y),
             Qt::ControlModifier);
        Settle();
    }
};

TEST_F(UndoWindow, ALabelTypedIsOneStepAndComesBackWithRedo) {
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ControlModifier, At(600, 700));
    Settle();
    QTest::keyClicks(window.get(), "Illite");
    Settle();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    Settle();
    ASSERT_EQ(State().DescriptionCount, 1);
    EXPECT_EQ(State().Descriptions[0]->Lines, std::vector<std::string>{"Illite"});
    // The label put down, then the keys typed into it.
    EXPECT_EQ(UndoText(), "&Undo Change on the chart");
    Undo();
    EXPECT_EQ(UndoText(), "&Undo Label");
    Undo();
    EXPECT_EQ(State().DescriptionCount, 0);
    EXPECT_EQ(UndoText(), "&Undo Open");
    EXPECT_EQ(RedoText(), "Red&o Label");
    Redo();
    EXPECT_EQ(RedoText(), "Red&o Change on the chart");
    Redo();
    ASSERT_EQ(State().DescriptionCount, 1);
    EXPECT_EQ(State().Descriptions[0]->Lines, std::vector<std::string>{"Illite"});
    EXPECT_FALSE(window->Action(Command("Redo1"))->isEnabled());
}

// A menu item chosen with the mouse: the release that chose it is seen before the command
// runs, and the file is read while the window goes on painting. The step is still the whole
// Open, named after it.
TEST_F(UndoWindow, AFileOpenedWhileTheWindowPaintsIsOneStepNamedOpen) {
    QTest::keyRelease(chart, Qt::Key_Shift);
    OpenFile(WidePattern("third"));
    Settle();
    ASSERT_EQ(State().DiffractogramCount, 3);
    EXPECT_EQ(UndoText(), "&Undo Open");
    Undo();
    EXPECT_EQ(State().DiffractogramCount, 2);
    EXPECT_EQ(UndoText(), "&Undo Open");
}

TEST_F(UndoWindow, FilesDroppedTogetherAreOneStep) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(WidePattern("third"))),
                  QUrl::fromLocalFile(QString::fromStdString(WidePattern("fourth")))});
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    Settle();
    Settle();
    ASSERT_EQ(State().DiffractogramCount, 4);
    EXPECT_EQ(UndoText(), "&Undo Open");
    Undo();
    EXPECT_EQ(State().DiffractogramCount, 2);
}

TEST_F(UndoWindow, ClosingAPatternWithItsLabelsIsTakenBack) {
    window->Action(Command("Peakparam1"))->trigger();
    Select(16.0, 18.4);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, At(PointAt(25.0), 1200));
    Settle();
    ASSERT_EQ(State().DescriptionCount, 1);
    const auto counts = State().Diffractograms[1]->Counts;

    window->Action(Command("Close1"))->trigger();
    Settle();
    ASSERT_EQ(State().DiffractogramCount, 1);
    EXPECT_EQ(UndoText(), "&Undo Close of second");
    Undo();
    ASSERT_EQ(State().DiffractogramCount, 2);
    EXPECT_EQ(State().Diffractograms[1]->SampleName, "second");
    EXPECT_EQ(State().Diffractograms[1]->Counts, counts);
    EXPECT_EQ(State().DescriptionCount, 1);
    EXPECT_EQ(RedoText(), "Red&o Close of second");
    // Undone, the work is as it was: its title has no unsaved mark it did not have.
    EXPECT_EQ(window->windowTitle().toStdString(), "*Dorvane - [first; second]");
}

TEST_F(UndoWindow, SeriesPhaseOffsetAndLampAreStepsEach) {
    // A series.
    window->Action(Command("Series"))->trigger();
    QTest::mouseClick(window->Auxiliary<SeriesOrderWindow>()->BtnOK, Qt::LeftButton);
    Select(16.0, 18.4);
    ASSERT_EQ(State().Chart.DLines.Count, 1);
    EXPECT_EQ(UndoText(), "&Undo Series");

    // A phase stuck from Associated minerals.
    window->Action(Command("Associatedminerals1"))->trigger();
    Settle();
    QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->StickBtn, Qt::LeftButton);
    QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->BtnClose, Qt::LeftButton);
    Settle();
    ASSERT_EQ(State().Chart.Phases.Count, 1);

    // The second pattern moved in Resize.
    ASSERT_TRUE(window->Action(Command("Resize1"))->isEnabled());
    window->Action(Command("Resize1"))->trigger();
    ResizeWindow* resize = window->Auxiliary<ResizeWindow>();
    ASSERT_TRUE(resize->isVisible());
    int row = -1;
    for (int r = 0; r < ResizeRowCount; ++r)
        if (DiffractogramOfRow(r, 2) == 1) row = r; // the bottom pattern stays where it is
    ASSERT_GE(row, 0);
    QTest::mouseClick(resize->RowButton(row), Qt::LeftButton, {},
                      QPoint(8, resize->RowButton(row)->height() / 2));
    const int32_t offset = State().Diffractograms[1]->Offset;
    const int position = resize->OffsetBar->value();
    ASSERT_TRUE(resize->OffsetBar->isEnabled());
    resize->OffsetBar->setValue(position > 50 ? position - 10 : position + 10);
    QTest::mouseClick(resize->CloseBtn, Qt::LeftButton);
    Settle();
    const int32_t moved = State().Diffractograms[1]->Offset;
    ASSERT_NE(moved, offset);
    EXPECT_EQ(UndoText(), "&Undo Resize");

    // The lamp.
    window->Action(Command("Wavelength1"))->trigger();
    RadiationWindow* lamp = window->Auxiliary<RadiationWindow>();
    QRadioButton* fe = lamp->RodzajLampy->findChildren<QRadioButton*>()[1];
    QTest::mouseClick(fe, Qt::LeftButton, {}, QPoint(8, fe->height() / 2));
    QTest::mouseClick(lamp->BtnOK, Qt::LeftButton);
    Settle();
    ASSERT_DOUBLE_EQ(State().Chart.Wavelength, 1.93728);

    // Back, one at a time, in the order made.
    Undo();
    EXPECT_DOUBLE_EQ(State().Chart.Wavelength, 1.5418);
    Undo();
    EXPECT_EQ(State().Diffractograms[1]->Offset, offset);
    EXPECT_EQ(State().Chart.Phases.Count, 1);
    while (State().Chart.Phases.Count > 0 && window->Action(Command("Undo1"))->isEnabled())
        Undo();
    EXPECT_EQ(State().Chart.DLines.Count, 1);
    Undo();
    EXPECT_EQ(State().Chart.DLines.Count, 0);
    EXPECT_EQ(State().DiffractogramCount, 2);
}

} // namespace
} // namespace dorvane
