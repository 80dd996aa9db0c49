// The everyday additions in the real window: Export data, --measure against Peak param, the
// recent files and the settings that survive a restart, Colored curves and the mouse wheel.

#include "MainWindowFixture.h"

#include "app/DataCommands.h"
#include "app/RecentFiles.h"
#include "chart/CurveColors.h"
#include "core/Numbers.h"
#include "interaction/Descriptions.h"
#include "output/DiffractogramData.h"
#include "processing/qt/SmoothWindow.h"
#include "state/Description.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dorvane::test {
namespace {

// Answers Export data's dialog.
class AnsweredDataDialog : public TPictureSaveDialog {
  public:
    std::string Answer;
    int Type = 1;
    bool Execute(const std::string&, std::string& fileName, int& type) override {
        if (Answer.empty()) return false;
        fileName = Answer;
        type = Type;
        return true;
    }
};

std::vector<std::string> CsvFields(const std::string& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : row) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The CSV row --measure prints for one file.
std::vector<std::string> MeasureRow(const std::vector<std::string>& args) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    std::FILE* err = std::tmpfile();
    const int code = RunMeasureCommand(args, out, err);
    std::fclose(out);
    std::fclose(err);
    std::istringstream lines(std::string(buffer, size));
    std::free(buffer);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(code, 0) << row;
    return CsvFields(row);
}

class EverydayWindow : public MainWindowTest {
  protected:
    EverydayWindow() : MainWindowTest("gui-everyday") {}

    void Wheel(const QPoint& at, int eighths, Qt::KeyboardModifiers keys = Qt::NoModifier,
               bool sideways = false) {
        const QPoint turn = sideways ? QPoint(eighths, 0) : QPoint(0, eighths);
        QWheelEvent e(QPointF(at), chart->mapToGlobal(QPointF(at)), QPoint(), turn, Qt::NoButton,
                      keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &e);
    }
    std::string SettingsFile() const { return folder.Path("settings/Dorvane.conf"); }
};

TEST_F(EverydayWindow, MeasureGivesPeakParamsNumbersOnTheSameBand) {
    const std::string file = Sample("illite-smectite_EG.uxd");
    OpenFile(file);
    ASSERT_EQ(State().DiffractogramCount, 1);
    TDescriptionOptions& o = State().Interaction.Options;
    o.d_spac2 = o.intensywn = o.area = o.beta = o.beta_i = true;

    // The second band lies inside the first, so that its label's area is not reduced by the
    // first peak's (Peak param subtracts peaks measured earlier inside a band).
    const struct {
        int Smoothing;
        double From, To;
    } cases[] = {{0, 3.5, 8.0}, {2, 3.6, 7.9}};
    for (const auto& [smoothing, from, to] : cases) {
        if (smoothing > 0) {
            window->Action(Command("Smooth1"))->trigger();
            window->Auxiliary<SmoothWindow>()->SetItemIndex(smoothing);
            QTest::mouseClick(window->Auxiliary<SmoothWindow>()->BtnOK, Qt::LeftButton);
            ASSERT_EQ(State().SmoothHalfWidth, smoothing);
        }
        // Peak param over the glycolated 001 reflection near 5.2° 2θ.
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        const TChart& w = State().Chart;
        Drag(QPoint(w.AngleToX(from), w.IntensityToY(w.VisibleMax / 2)),
             QPoint(w.AngleToX(to), w.IntensityToY(w.VisibleMax / 2)), Qt::ControlModifier);
        ASSERT_TRUE(State().Interaction.MeasuredAwaitingClick);
        const TPeakSelection sel = State().Interaction.PeakSelection;
        const std::vector<std::string> lines = CurrentDescription(State())->Lines;
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, At(1200, w.VisibleMax / 2));

        const auto f = MeasureRow({ShortestRoundTrip(sel.SelectionFrom2Theta),
                                   ShortestRoundTrip(sel.SelectionTo2Theta), "--smooth",
                                   std::to_string(2 * smoothing + 1), file});
        ASSERT_EQ(f.size(), 10u);
        EXPECT_EQ(std::stod(f[3]), w.Start2Theta + sel.PeakMaxIndex * w.Step);
        EXPECT_EQ(std::stod(f[4]), w.AngleToD(w.Start2Theta + sel.PeakMaxIndex * w.Step));
        EXPECT_EQ(std::stoi(f[5]), sel.PeakHeight);
        EXPECT_EQ(std::stoi(f[6]), sel.PeakArea);
        EXPECT_EQ(std::stod(f[8]), sel.IntegralWidth);
        ASSERT_EQ(lines.size(), 5u) << smoothing;
        EXPECT_EQ(lines[0], "d: " + FormatFixed(std::stod(f[4]), 4, 2));
        EXPECT_EQ(lines[1], "int: " + f[5]);
        EXPECT_EQ(lines[2], "area: " + f[6]);
        EXPECT_EQ(lines[3], "beta i: " + FormatFixed(std::stod(f[8]), 4, 3));
        EXPECT_EQ(lines[4], "beta: " + FormatFixed(std::stod(f[7]), 4, 3));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EverydayWindow, ExportDataWritesTheCurrentPatternAsItStands) {
    AnsweredDataDialog dialog;
    window->UseDataSaveDialog(&dialog);
    EXPECT_FALSE(window->Action(Command("ExportData1"))->isEnabled());
    OpenFile(Sample("illite-smectite_EG.uxd"));
    OpenFile(Sample("illite-smectite_air.uxd"));
    ASSERT_TRUE(window->Action(Command("ExportData1"))->isEnabled());

    dialog.Answer = folder.Path("air");
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    std::ifstream xy(folder.Path("air.xy"));
    std::string line;
    std::getline(xy, line);
    EXPECT_EQ(line, "# Dorvane data export");
    std::getline(xy, line);
    EXPECT_EQ(line, "# sample: " + State().Diffractograms[1]->SampleName);

    dialog.Answer = folder.Path("both.csv");
    dialog.Type = static_cast<int>(TDataExportKind::AllDiffractogramsCsv);
    window->Action(Command("ExportData1"))->trigger();
    std::ifstream csv(folder.Path("both.csv"));
    std::getline(csv, line);
    EXPECT_EQ(CsvFields(line).size(), 3u);
    EXPECT_TRUE(messages.empty());

    // Armed for a gesture, the item waits like the other File commands.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(window->Action(Command("ExportData1"))->isEnabled());
}

TEST_F(EverydayWindow, SettingsSurviveARestartAndAFirstStartIsAsEver) {
    const std::string settings = SettingsFile();
    // A first start: a settings file that does not exist yet changes nothing.
    const QString initialDir = QString::fromStdString(State().OpenDiffractogram1.InitialDir);
    EXPECT_EQ(initialDir, QDir::homePath()); // the user's files, not the program's folder
    window->UseSettings(QString::fromStdString(settings));
    EXPECT_EQ(window->size(), QSize(544, 375));
    EXPECT_FALSE(window->Action(Command("ColouredCurves1"))->isChecked());
    EXPECT_FALSE(window->Action(Command("RecentFiles1"))->isEnabled());
    EXPECT_EQ(QString::fromStdString(State().OpenDiffractogram1.InitialDir), initialDir);
    EXPECT_EQ(State().ChartFont, TFont{});

    const std::string a = WidePattern("first"), b = WidePattern("second");
    OpenFile(a);
    OpenFile(b);
    window->Action(Command("ColouredCurves1"))->trigger();
    State().ChartFont.Name = "Liberation Serif";
    State().ChartFont.Size = 12;
    State().ChartFont.Style.Italic = true;
    scripted->FontAccepted = true;
    window->Action(Command("Font1"))->trigger(); // OK on the font above
    // A work file's font, then the dialog cancelled: the font chosen last stays remembered.
    State().ChartFont.Name = "Liberation Mono";
    State().ChartFont.Size = 20;
    scripted->FontAccepted = false;
    window->Action(Command("Font1"))->trigger();
    window->resize(700, 480);
    window->close();
    window.reset();

    auto host = std::make_unique<ScriptedQtHost>();
    host->Messages = &messages;
    host->Files = &files;
    window = std::make_unique<MainWindow>(std::move(host));
    window->UseSettings(QString::fromStdString(settings));
    window->show();
    EXPECT_EQ(window->size(), QSize(700, 480));
    EXPECT_TRUE(window->Action(Command("ColouredCurves1"))->isChecked());
    EXPECT_EQ(window->RecentFiles(), (std::vector<std::string>{b, a}));
    EXPECT_TRUE(window->Action(Command("RecentFiles1"))->isEnabled());
    EXPECT_EQ(window->State().OpenDiffractogram1.InitialDir,
              std::filesystem::path(a).parent_path().string());
    EXPECT_EQ(window->State().ChartFont.Name, "Liberation Serif");
    EXPECT_EQ(window->State().ChartFont.Size, 12);
    EXPECT_TRUE(window->State().ChartFont.Style.Italic);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EverydayWindow, RecentFilesOpenAgainAndAMissingOneLeavesTheList) {
    window->UseSettings(QString::fromStdString(SettingsFile()));
    const std::string a = WidePattern("kept");
    const std::string gone = WidePattern("gone");
    OpenFile(gone);
    OpenFile(a);
    window->Action(Command("Closeall1"))->trigger();
    std::filesystem::remove(gone);

    QMenu* recent = window->Action(Command("RecentFiles1"))->menu();
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    QAction* first = recent->findChild<QAction*>("RecentFile1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "&1 kept.ex$");
    first->trigger();
    EXPECT_EQ(State().DiffractogramCount, 1);
    EXPECT_EQ(State().Diffractograms[0]->SampleName, "kept");

    recent->findChild<QAction*>("RecentFile2")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, RecentFileMissing(gone));
    EXPECT_EQ(window->RecentFiles(), std::vector<std::string>{a});
    EXPECT_EQ(State().DiffractogramCount, 1);
}

TEST_F(EverydayWindow, ColouredCurvesColourNewPatternsOnlyAndLegendsFollow) {
    OpenFile(WidePattern("black"));
    window->Action(Command("ColouredCurves1"))->trigger();
    EXPECT_EQ(State().Diffractograms[0]->PenColor, clBlack); // an open pattern keeps its color
    OpenFile(WidePattern("second"));
    OpenFile(WidePattern("third"));
    EXPECT_EQ(State().Diffractograms[1]->PenColor, NewCurveColor(true, 1));
    EXPECT_EQ(State().Diffractograms[2]->PenColor, NewCurveColor(true, 2));
    EXPECT_GT(PixelsOf(NewCurveColor(true, 2)), 100);

    // A legend of the third curve takes its color.
    const TDiffractogram& third = *State().Diffractograms[2];
    RightClick(At(1200, third.SmoothedCounts[1200] + third.Offset));
    window->Action(Command("Linedescription1"))->trigger();
    ASSERT_GE(State().DescriptionCount, 1);
    EXPECT_EQ(CurrentDescription(State())->LineColor, third.PenColor);
    EXPECT_EQ(CurrentDescription(State())->Lines, std::vector<std::string>{"third"});

    window->Action(Command("ColouredCurves1"))->trigger();
    EXPECT_EQ(State().Diffractograms[2]->PenColor, NewCurveColor(true, 2)); // kept
}

TEST_F(EverydayWindow, TheWheelZoomsAboutThePointerAndPansWithShift) {
    OpenFile(WidePattern("wheel"));
    TChart& w = State().Chart;
    const int top = w.VisibleMax;
    const QPoint at = At(950, top / 2);
    const double angle = w.XToAngle(at.x());

    Wheel(at, 120);
    EXPECT_LT(w.VisiblePoints, 1901);
    EXPECT_NEAR(w.XToAngle(at.x()), angle, 2 * w.Step); // the pointer's angle stays put
    EXPECT_EQ(w.VisibleMax, top);
    const int first = w.FirstPoint;
    Wheel(at, 120, Qt::ShiftModifier);
    EXPECT_LT(w.FirstPoint, first);
    Wheel(at, -240, Qt::NoModifier, true); // sideways: pans the other way
    EXPECT_GT(w.FirstPoint, first);

    // Not while a band holds the mouse: the band must end where it began.
    const int points = w.VisiblePoints;
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, At(w.FirstPoint + 10, top / 2));
    MoveHeld(At(w.FirstPoint + 200, top / 3), Qt::NoModifier);
    Wheel(at, 120);
    EXPECT_EQ(w.VisiblePoints, points);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, At(w.FirstPoint + 200, top / 3));

    window->Action(Command("Unzoom1"))->trigger();
    EXPECT_EQ(w.VisiblePoints, 1901);
    EXPECT_EQ(w.VisibleMax, w.FullMax);
}

// The files under the folders where settings go, but for the locks taken while writing them.
QStringList FilesUnder(const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders)
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            if (!file.endsWith(".lock")) files << file;
        }
    return files;
}

// The program itself keeps its settings under $XDG_CONFIG_HOME: a file opened from the command
// line is in its recent files at once. Its home is a folder of the test too, so settings kept
// in the wrong place are found there (and the tester's own are never touched).
TEST(EverydayProgram, KeepsItsSettingsInTheUsersConfigFolder) {
    PatternFolder folder("gui-everyday-program");
    const std::string input =
        folder.WriteExDollar("remembered", "2.00", "0.02", PatternFolder::PeakCounts(500, 900));
    const QString home = QString::fromStdString(folder.Path("home"));
    const QString config = QString::fromStdString(folder.Path("config"));
    const QString settings = config + "/Dorvane/Dorvane.conf";
    ASSERT_TRUE(QDir().mkpath(home));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(DORVANE_EXE, {QString::fromStdString(input)});
    ASSERT_TRUE(program.waitForStarted(10000));

    // Whatever it writes first decides, once it has had a moment to finish writing.
    QElapsedTimer started, written;
    started.start();
    while (!QFileInfo::exists(settings)) {
        if (program.waitForFinished(20)) {
            FAIL() << "the program ended (exit code " << program.exitCode()
                   << ") before it kept its settings:\n"
                   << program.readAllStandardError().toStdString();
        }
        const QStringList files = FilesUnder({home, config});
        if (!files.isEmpty() && !written.isValid()) written.start();
        if (written.isValid() && written.elapsed() > 500) {
            program.kill();
            program.waitForFinished(10000);
            FAIL() << "the settings are not in " << settings.toStdString() << "; the program wrote "
                   << files.join(", ").toStdString();
        }
        // Only a program that writes nothing at all is found out by the clock.
        if (started.elapsed() > 15000) {
            program.kill();
            program.waitForFinished(10000);
            FAIL() << "15 s after the start the program had written no settings under "
                   << home.toStdString() << " or " << config.toStdString() << ":\n"
                   << program.readAllStandardError().toStdString();
        }
    }
    program.kill();
    program.waitForFinished(10000);
    const QSettings kept(settings, QSettings::IniFormat);
    EXPECT_EQ(kept.value("recentFiles").toStringList(), QStringList{QString::fromStdString(input)});
}

} // namespace
} // namespace dorvane::test
