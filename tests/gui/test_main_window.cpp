// The real main window, driven as a user would: menus, status bar, opening, zooming, the
// radiation window and the picture export.

#include "DiffractogramFiles.h"
#include "MainWindowFixture.h"

#include "app/qt/ChartWidget.h"
#include "app/qt/ExportCommand.h"
#include "app/qt/MainWindow.h"
#include "app/qt/RadiationWindow.h"
#include "interaction/ChartMouse.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "platform/qt/QtUiHost.h"
#include "simulation/qt/MixedLayerWindow.h"
#include "support/RecordingUiHost.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

namespace dorvane {
namespace {

using test::PatternFolder;
using test::ShownMessage;

using test::ScriptedQtHost;

class TheMainWindow : public ::testing::Test {
  protected:
    PatternFolder folder{"gui"};
    std::vector<ShownMessage> messages;
    std::deque<std::string> files;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        auto host = std::make_unique<ScriptedQtHost>();
        host->Messages = &messages;
        host->Files = &files;
        window = std::make_unique<MainWindow>(std::move(host));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::string Diffractogram(const std::string& name, int max = 1000) {
        return folder.WriteExDollar(name, "2.00", "0.02", PatternFolder::PeakCounts(1000, max));
    }
    QAction* Action(const std::string& name) { return window->Action(name); }
    QString Panel(int i) { return window->StatusPanel(i)->text(); }
};

TEST_F(TheMainWindow, MenusAreAsDesigned) {
    const struct {
        std::string Name;
        const char* Caption;
        const char* Shortcut;
        bool Enabled;
    } items[] = {
        {Command("Open"), "&Open", "Ctrl+O", true},
        {Command("Close1"), "&Close", "", false},
        {Command("Closeall1"), "Close &all", "", false},
        {Command("Savework1"), "&Save work", "Ctrl+S", false},
        {Command("Saveworkas1"), "Save wor&k as ...", "", false},
        {Command("SaveBitmap1"), "Sa&ve Bitmap", "", false},
        {Command("Exit1"), "E&xit", "", true},
        {Command("Unzoom1"), "Un&zoom", "Ctrl+U", false},
        {Command("Workingarea1"), "&Working area", "", false},
        {Command("Stopmethod1"), "Stop met&hod", "Ctrl+M", false},
        {Command("Label1"), "&Label", "Ctrl+L", false},
        {Command("Pointparam1"), "P&oint param", "Ctrl+P", false},
        {Command("Peakparam1"), "&Peak param", "Ctrl+R", false},
        {Command("Description1"), "&Details", "", true},
        {Command("SmectiteMCT1"), "Sm&ectite  MCT", "", false},
        {Command("Wavelength1"), "&Wavelength", "", true},
        {Command("Intensityscale1"), "&Intensity scale", "", true},
        {Command("ExportData1"), "Export &data…", "Ctrl+E", false},
        {Command("ColouredCurves1"), "&Coloured curves", "", true},
        {Command("RecentFiles1"), "&Recent files", "", false}, // nothing opened yet
        {Command("ZoomToRange1"), "&Zoom to range…", "Ctrl+G", false},
        {Command("LinearIntensity1"), "&Linear intensity", "", true},
        {Command("PeakParamOver1"), "Peak param o&ver…", "Ctrl+Shift+R", false},
        {Command("PointParamAt1"), "Point param a&t…", "Ctrl+Shift+P", false},
    };
    for (const auto& item : items) {
        QAction* a = Action(item.Name);
        ASSERT_NE(a, nullptr) << item.Name;
        EXPECT_EQ(a->objectName().toStdString(), item.Name);
        EXPECT_EQ(a->text(), item.Caption) << item.Name;
        EXPECT_EQ(a->shortcut(), QKeySequence(item.Shortcut)) << item.Name;
        EXPECT_EQ(a->isEnabled(), item.Enabled) << item.Name;
    }
    EXPECT_TRUE(Action(Command("Workingarea1"))->isCheckable());
    EXPECT_FALSE(Action(Command("Workingarea1"))->isChecked());
    EXPECT_TRUE(Action(Command("Intensityscale1"))->isChecked());
    EXPECT_TRUE(Action(Command("ColouredCurves1"))->isCheckable());
    EXPECT_FALSE(Action(Command("ColouredCurves1"))->isChecked());

    QStringList menus;
    for (QAction* m : window->menuBar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Tools", "&Description", "&Methods",
                                  "&Options", "&Help"}));
    // One intensity view is checked: the linear one at first.
    EXPECT_TRUE(Action(Command("LinearIntensity1"))->isChecked());
    EXPECT_FALSE(Action(Command("SquareRootIntensity1"))->isChecked());
    EXPECT_FALSE(Action(Command("LogIntensity1"))->isChecked());

    // Separators follow Close all, Save Bitmap and Stop method.
    auto next = [](QAction* a) {
        const QList<QAction*> list =
            a->associatedObjects().isEmpty()
                ? QList<QAction*>()
                : qobject_cast<QMenu*>(a->associatedObjects()[0])->actions();
        const qsizetype i = list.indexOf(a);
        return i + 1 < list.size() ? list[i + 1] : nullptr;
    };
    for (const std::string& name :
         {Command("Closeall1"), Command("SaveBitmap1"), Command("Stopmethod1")}) {
        QAction* after = next(Action(name));
        ASSERT_NE(after, nullptr) << name;
        EXPECT_TRUE(after->isSeparator()) << name;
    }
    EXPECT_FALSE(next(Action(Command("Close1")))->isSeparator());

    ASSERT_EQ(window->PopupMenu1()->actions().size(), 6);
    for (QAction* a : window->PopupMenu1()->actions())
        EXPECT_FALSE(a->isVisible());
}

// The menus are CommandTable's rows in their order, with separators where the rows ask for
// them, so that the table's checks (access keys, shortcuts) hold for what the user sees; and
// every command has one handler.
TEST_F(TheMainWindow, MenusAreBuiltFromTheCommandTable) {
    std::map<TMenu, QMenu*> menus;
    const QList<QAction*> bar = window->menuBar()->actions();
    for (const TMenuRow& row : MenuTable) {
        QMenu* menu = row.Menu == TMenu::Popup ? window->PopupMenu1()
                                               : bar.value(static_cast<int>(row.Menu))->menu();
        ASSERT_NE(menu, nullptr) << row.Name;
        EXPECT_EQ(menu->objectName(), row.Name);
        if (row.Caption) {
            EXPECT_EQ(menu->title(), row.Caption);
        }
        menus[row.Menu] = menu;
    }
    EXPECT_EQ(bar.size(), static_cast<qsizetype>(std::size(MenuTable)) - 1);

    std::map<TMenu, QStringList> expected;
    for (const TCommandRow& row : CommandTable) {
        if (row.Item == TItem::AfterSeparator) expected[row.Menu] << "-";
        expected[row.Menu] << row.Name;
        QAction* a = Action(row.Name);
        ASSERT_NE(a, nullptr) << row.Name;
        EXPECT_EQ(a->text(), row.Caption) << row.Name;
        EXPECT_EQ(a->shortcut(), QKeySequence(row.Shortcut ? row.Shortcut : "")) << row.Name;
        EXPECT_EQ(a->isCheckable(), row.Item == TItem::Checkable) << row.Name;
        EXPECT_EQ(a->menu() != nullptr, row.Item == TItem::Submenu) << row.Name;
    }
    for (const auto& [id, menu] : menus) {
        QStringList shown;
        for (const QAction* a : menu->actions())
            shown << (a->isSeparator() ? QString("-") : a->objectName());
        EXPECT_EQ(shown, expected[id]) << menu->objectName().toStdString();
    }

    for (const std::string& fault : window->CommandBindingFaults())
        ADD_FAILURE() << fault;
}

TEST_F(TheMainWindow, StartsEmptyWithTheStatusBarAndSize) {
    EXPECT_EQ(window->windowTitle(), "Dorvane");
    EXPECT_EQ(Panel(LampPanel), "Cu lamp");
    EXPECT_EQ(Panel(ReadOutPanel), "2th:            d:");
    EXPECT_EQ(Panel(HintPanel), "");
    EXPECT_EQ(window->StatusPanel(LampPanel)->width(), 70);
    EXPECT_EQ(window->StatusPanel(ReadOutPanel)->width(), ReadOutWidth);
    EXPECT_EQ(window->size(), QSize(544, 375));
    EXPECT_EQ(window->minimumSize(), QSize(400, 200));
    EXPECT_EQ(window->Chart()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(window->Chart()->objectName(), "Wykres");
}

TEST_F(TheMainWindow, OpensFromTheCommandLineAndTheDialog) {
    const std::string first = Diffractogram("sample A", 1000);
    const std::string dir = first.substr(0, first.rfind('/'));
    window->OpenCommandLine({QString::fromStdString(dir + "/sample"), "A.ex$"});
    EXPECT_EQ(window->windowTitle(), "Dorvane - [sample A]");
    EXPECT_TRUE(Action(Command("Close1"))->isEnabled());
    EXPECT_FALSE(Action(Command("Loadwork1"))->isEnabled());

    files.push_back(Diffractogram("sample B", 800));
    Action(Command("Open"))->trigger();
    // The second pattern changes the work the first one started.
    EXPECT_EQ(window->windowTitle(), "*Dorvane - [sample A; sample B]");
    EXPECT_EQ(window->StatusPanel(ReadOutPanel)->width(), ReadOutWidthSeveral);
    EXPECT_TRUE(messages.empty());

    // The chart shows curves: dark pixels inside the plot.
    const QImage& screen = window->Chart()->ScreenImage;
    const TRect plot = window->State().Chart.PlotRect;
    int dark = 0;
    for (int y = plot.Top + 2; y < plot.Bottom - 2; ++y)
        for (int x = plot.Left + 2; x < plot.Right - 2; ++x)
            if (qGray(screen.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 200);

    Action(Command("Closeall1"))->trigger();
    EXPECT_EQ(window->windowTitle(), "Dorvane");
    EXPECT_FALSE(Action(Command("Close1"))->isEnabled());
}

// `dorvane a b` with two files opens both, in their order, stacked as two opens would.
TEST_F(TheMainWindow, SeveralFilesOnTheCommandLineOpenInTheirOrder) {
    const QString a = QString::fromStdString(Diffractogram("first", 500));
    const QString b = QString::fromStdString(Diffractogram("second", 500));
    window->OpenCommandLine({a, b});
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(window->State().DiffractogramCount, 2);
    EXPECT_EQ(window->State().Diffractograms[0]->SampleName, "first");
    EXPECT_EQ(window->State().Diffractograms[1]->SampleName, "second");
}

TEST_F(TheMainWindow, CommandLineFailureUsesTheDoubleClickWording) {
    window->OpenCommandLine({QString::fromStdString(folder.Path("gone.ex$"))});
    ASSERT_EQ(messages.size(), 1u);
    // The designed message, and the reason on a second line.
    EXPECT_EQ(messages[0],
              (ShownMessage{"This file cannot be opened by double-click\n" +
                                folder.Path("gone.ex$") + ": No such file or directory",
                            "Sorry!"}));
    EXPECT_EQ(window->windowTitle(), "Dorvane");
}

TEST_F(TheMainWindow, AFolderOnTheCommandLineIsWhereTheOpenDialogStarts) {
    const std::string file = Diffractogram("in the folder", 500);
    const std::string dir = std::filesystem::path(file).parent_path().string();
    window->OpenCommandLine({QString::fromStdString(dir)});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->State().DiffractogramCount, 0);
    EXPECT_EQ(window->State().OpenDiffractogram1.InitialDir, dir);
}

TEST_F(TheMainWindow, PlainDragZoomsAndEscUnzooms) {
    window->OpenCommandLine({QString::fromStdString(Diffractogram("zoom me"))});
    ChartWidget* chart = window->Chart();
    const TChart& w = window->State().Chart;
    ASSERT_EQ(w.VisiblePoints, 1000);

    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    QMouseEvent move(QEvent::MouseMove, QPointF(320, 80), chart->mapToGlobal(QPointF(320, 80)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_TRUE(window->State().Interaction.ZoomBandActive);
    // The red band is drawn over the picture, not into it.
    const QRgb band = chart->ScreenImage.pixel(320, 120);
    EXPECT_GT(qRed(band), 200);
    EXPECT_LT(qGreen(band), 80);
    EXPECT_EQ(window->OffscreenBitmap().pixel(320, 120), qRgb(255, 255, 255));
    EXPECT_TRUE(Panel(ReadOutPanel).startsWith("2th: ")) << Panel(ReadOutPanel).toStdString();
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, QPoint(320, 80));

    EXPECT_FALSE(window->State().Interaction.ZoomBandActive);
    EXPECT_GT(w.FirstPoint, 0);
    EXPECT_LT(w.VisiblePoints, 1000);
    EXPECT_EQ(chart->ScreenImage.pixel(320, 120), window->OffscreenBitmap().pixel(320, 120));

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(w.FirstPoint, 0);
    EXPECT_EQ(w.VisiblePoints, 1000);

    // A double click starts no band.
    QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    EXPECT_FALSE(window->State().Interaction.ZoomBandActive);
    EXPECT_EQ(w.VisiblePoints, 1000);
}

TEST_F(TheMainWindow, RadiationWindowChangesTheLamp) {
    Action(Command("Wavelength1"))->trigger();
    RadiationWindow* radiation = window->Auxiliary<RadiationWindow>();
    EXPECT_TRUE(radiation->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(radiation->windowTitle(), "Dorvane - radiation");
    EXPECT_EQ(radiation->RodzajLampy->title(), "Lamp");

    const QList<QRadioButton*> lamps = radiation->RodzajLampy->findChildren<QRadioButton*>();
    ASSERT_EQ(lamps.size(), 6);
    // The captions as they always read, each with its access key.
    EXPECT_EQ(lamps[1]->text(), "&Fe lamp");
    EXPECT_EQ(lamps[3]->text(), "&Mo lamp");
    EXPECT_EQ(lamps[5]->text(), "O&ther");
    EXPECT_FALSE(radiation->WavelengthEdit->isEnabled());
    // On the button's circle: its caption is short.
    QTest::mouseClick(lamps[1], Qt::LeftButton, {}, QPoint(8, lamps[1]->height() / 2));
    QTest::mouseClick(radiation->BtnOK, Qt::LeftButton);
    EXPECT_EQ(Panel(LampPanel), "Fe lamp");
    EXPECT_DOUBLE_EQ(window->State().Chart.Wavelength, 1.93728);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(radiation->isVisible());

    // Other: a wavelength that is no number is refused and the window stays; a good one is
    // taken, shown in the status bar and offered again next time.
    Action(Command("Wavelength1"))->trigger();
    // On the button's circle: its caption is short.
    QTest::mouseClick(lamps[5], Qt::LeftButton, {}, QPoint(8, lamps[5]->height() / 2));
    EXPECT_TRUE(radiation->WavelengthEdit->isEnabled());
    radiation->WavelengthEdit->setText("0,0");
    QTest::mouseClick(radiation->BtnOK, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Title, "Sorry!");
    EXPECT_TRUE(radiation->isVisible());
    EXPECT_DOUBLE_EQ(window->State().Chart.Wavelength, 1.93728);
    radiation->WavelengthEdit->setText("0,4133");
    QTest::mouseClick(radiation->BtnOK, Qt::LeftButton);
    EXPECT_FALSE(radiation->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_DOUBLE_EQ(window->State().Chart.Wavelength, 0.4133);
    EXPECT_EQ(Panel(LampPanel), "\u03BB 0.4133 \u00C5");
    Action(Command("Wavelength1"))->trigger();
    EXPECT_TRUE(lamps[5]->isChecked());
    EXPECT_EQ(radiation->WavelengthEdit->text(), "0.4133");
    // Opened on Other, the wavelength takes the keys at once, its old value selected.
    EXPECT_EQ(radiation->focusWidget(), radiation->WavelengthEdit);
    EXPECT_EQ(radiation->WavelengthEdit->selectedText(), "0.4133");
    // Closed by the window manager with a refused wavelength: the lamp in use stays.
    radiation->WavelengthEdit->setText("x");
    radiation->close();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_DOUBLE_EQ(window->State().Chart.Wavelength, 0.4133);

    // Cancel, and Esc, leave the lamp and put the window's choice back as it was.
    for (const bool escape : {false, true}) {
        Action(Command("Wavelength1"))->trigger();
        QTest::mouseClick(lamps[2], Qt::LeftButton, {}, QPoint(8, lamps[2]->height() / 2));
        ASSERT_TRUE(lamps[2]->isChecked());
        if (escape)
            QTest::keyClick(radiation, Qt::Key_Escape);
        else
            QTest::mouseClick(radiation->BtnCancel, Qt::LeftButton);
        EXPECT_FALSE(radiation->isVisible()) << escape;
        EXPECT_TRUE(window->isEnabled()) << escape;
        EXPECT_DOUBLE_EQ(window->State().Chart.Wavelength, 0.4133) << escape;
        Action(Command("Wavelength1"))->trigger();
        EXPECT_TRUE(lamps[5]->isChecked()) << escape;
        EXPECT_EQ(radiation->WavelengthEdit->text(), "0.4133") << escape;
        QTest::mouseClick(radiation->BtnOK, Qt::LeftButton);
    }
}

TEST_F(TheMainWindow, IntensityScaleToggles) {
    Action(Command("Intensityscale1"))->trigger();
    EXPECT_FALSE(window->State().IntensityScaleChecked);
    EXPECT_FALSE(Action(Command("Intensityscale1"))->isChecked());
    Action(Command("Intensityscale1"))->trigger();
    EXPECT_TRUE(window->State().IntensityScaleChecked);
    EXPECT_TRUE(Action(Command("Intensityscale1"))->isChecked());
}

// The program itself, as a user runs it from a terminal.
// "Save changes to the work?" answered from the keyboard: each button by its access key, and Esc.
TEST(SaveChangesQuestion, EveryAnswerHasItsKey) {
    struct Case {
        Qt::Key key;
        TUiHost::TAnswer answer;
    };
    const Case cases[] = {{Qt::Key_Y, TUiHost::TAnswer::Yes},
                          {Qt::Key_N, TUiHost::TAnswer::No},
                          {Qt::Key_C, TUiHost::TAnswer::Cancel},
                          {Qt::Key_Escape, TUiHost::TAnswer::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        bool answered = false;
        QTimer::singleShot(0, [&c, &answered] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, c.key);
            // An access key clicks its button after a short animation.
            answered = QTest::qWaitFor([box] { return !box->isVisible(); }, 5000);
            if (!answered) box->done(-1); // the key answered nothing: end the question
        });
        QtUiHost host;
        EXPECT_EQ(host.AskYesNoCancel("Save changes to the work?", "Dorvane"), c.answer);
        EXPECT_TRUE(answered);
    }
}

// A message about one of several files names it above the text.
TEST(MessageBox, NamesItsSubjectAboveTheText) {
    QtUiHost host;
    for (const std::string subject : {"", "quartz.xy"}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->done(0);
        });
        const TMessageSubjectScope scope(host, subject);
        host.MessageBox("Wrong file format", "Sorry!");
        EXPECT_EQ(shown.toStdString(),
                  subject.empty() ? "Wrong file format" : subject + "\nWrong file format");
    }
}

// The open dialog offers the file type chosen last time instead of the first one again.
TEST(OpenDialog, OffersTheFileTypeChosenLastTime) {
    PatternFolder folder("gui-open-type");
    const std::string file = folder.WriteExDollar("a", "2.00", "0.02", {1, 2, 3});
    const QStringList types = ToQtFileFilter(MainWindowOpenFilter).split(";;");
    ASSERT_EQ(types.size(), 3);
    QtUiHost host;
    for (const QString& expected : {types[0], types[2]}) {
        QString offered;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            offered = dialog->selectedNameFilter();
            dialog->selectNameFilter(types[2]); // "All pattern files"
            dialog->selectFile(QString::fromStdString(file));
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own, as Open does
        });
        std::string chosen;
        EXPECT_TRUE(host.ChooseFileToOpen(MainWindowOpenFilter, folder.Path(""), chosen));
        EXPECT_EQ(chosen, file);
        EXPECT_EQ(offered.toStdString(), expected.toStdString());
    }
}

// The program itself, as a user runs it from a terminal.
TEST(ExportCommand, WritesAPngWithTheCurve) {
    PatternFolder folder("export");
    const std::string input =
        folder.WriteExDollar("exported", "2.00", "0.02", PatternFolder::PeakCounts(1000, 900));
    const QString out = QString::fromStdString(folder.Path("chart.png"));
    QProcess program;
    // The child process inherits the offscreen platform that main puts in the environment, so it
    // needs no screen either. Arguments are passed as a list, so spaces in paths need no quoting.
    program.start(DORVANE_EXE,
                  {"--export", out, "--size", "640x480", QString::fromStdString(input)});
    // The call also fails if the program never started. The exit code means nothing until the
    // process has ended, hence the assertion.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    QImage picture(out);
    // An image that is missing or unreadable loads as null, and the pixel scan below needs a real
    // one.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(640, 480));
    int dark = 0;
    // The other process has no state to ask for its plot rectangle, so a fixed area well inside
    // the 640 by 480 picture is scanned, leaving out the margins.
    for (int y = 30; y < 420; ++y)
        for (int x = 40; x < 620; ++x)
            if (qGray(picture.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 300);
}

TEST(ExportCommand, RefusedInputExitsWithItsMessage) {
    PatternFolder folder("export-refused");
    QProcess program;
    program.start(DORVANE_EXE, {"--export", QString::fromStdString(folder.Path("x.png")),
                                QString::fromStdString(folder.Path("missing.uxd"))});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    // The designed message, then the file and the system's reason.
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              "dorvane: This file cannot be opened by double-click (Sorry!)\ndorvane: " +
                  folder.Path("missing.uxd") + ": No such file or directory\n");
}

// A window that leaves the main window usable must stay above it from its first showing: X11
// window managers read the transient hint when the window is mapped, not afterwards.
TEST_F(TheMainWindow, SimulationWindowIsAdoptedBeforeItIsFirstShown) {
    files.push_back(Diffractogram("adopted"));
    Action(Command("Open"))->trigger();
    struct ShowWatcher : QObject {
        QWindow* ParentAtShow = nullptr;
        bool Shown = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                Shown = true;
                if (QWindow* own = static_cast<QWidget*>(watched)->windowHandle())
                    ParentAtShow = own->transientParent();
            }
            return false;
        }
    } watcher;
    QWidget* simulation = window->Auxiliary<MixedLayerWindow>();
    simulation->installEventFilter(&watcher);
    Action(Command("SimulateMixedLayers1"))->trigger();
    simulation->removeEventFilter(&watcher);
    ASSERT_TRUE(watcher.Shown);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(watcher.ParentAtShow, window->windowHandle());
    simulation->close();
}

// A tall tool window opened over a main window that stands low on the screen shows whole,
// its buttons included, not cut off by the screen's bottom edge.
TEST_F(TheMainWindow, ToolWindowOverALowMainWindowStaysOnTheScreen) {
    files.push_back(Diffractogram("low"));
    Action(Command("Open"))->trigger();
    const QRect area = window->screen()->availableGeometry();
    window->move(area.right() - window->frameGeometry().width() + 1,
                 area.bottom() - window->frameGeometry().height() + 1);
    Action(Command("SimulateMixedLayers1"))->trigger();
    QWidget* simulation = window->Auxiliary<MixedLayerWindow>();
    ASSERT_TRUE(simulation->isVisible());
    const QRect frame = simulation->frameGeometry();
    EXPECT_GE(frame.top(), area.top());
    if (frame.height() <= area.height()) {
        EXPECT_LE(frame.bottom(), area.bottom());
    }
    EXPECT_LE(frame.right(), area.right());
    simulation->close();
}

// The windows that leave the main window usable hand the keyboard back to it when they close,
// so a shortcut (Ctrl+U, Esc) reaches the chart without a click on it first. Qt alone passes
// the focus on when the active window closes, but an X11 window manager may leave it nowhere;
// here a window of no one's stands for wherever the keyboard went.
TEST_F(TheMainWindow, WindowsThatLeaveItUsableGiveTheKeyboardBackWhenTheyClose) {
    files.push_back(Diffractogram("keyboard"));
    Action(Command("Open"))->trigger();
    const struct {
        const char* Name;
        TCommand Command;
        std::function<QWidget*()> Window;
    } cases[] = {
        {"Associated minerals", Command("Associatedminerals1"),
         [&] { return static_cast<QWidget*>(window->Auxiliary<AssociatedMineralsWindow>()); }},
        {"Simulate mixed layers", Command("SimulateMixedLayers1"),
         [&] { return static_cast<QWidget*>(window->Auxiliary<MixedLayerWindow>()); }},
    };
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Action(c.Command)->trigger();
        QWidget* other = c.Window();
        ASSERT_TRUE(other->isVisible());
        EXPECT_TRUE(window->isEnabled());
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        other->close();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(QApplication::activeWindow(), window.get());
        elsewhere.hide();
    }
}

} // namespace
} // namespace dorvane
