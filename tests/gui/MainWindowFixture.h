#pragma once
// The real main window, offscreen, with a host that records message boxes and answers the open
// and color dialogs, and helpers to drive the chart with the mouse.

#include "DiffractogramFiles.h"

#include "app/qt/ChartWidget.h"
#include "app/qt/MainWindow.h"
#include "platform/qt/QtUiHost.h"
#include "support/RecordingUiHost.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

namespace dorvane::test {

class ScriptedQtHost : public QtUiHost {
  public:
    std::vector<ShownMessage>* Messages = nullptr;
    std::deque<std::string>* Files = nullptr;
    std::optional<TColor>* Color = nullptr;
    std::deque<std::string>* SaveFiles = nullptr; // the save dialog's answers
    void MessageBox(const std::string& text, const std::string& title) override {
        Messages->push_back({text, title});
    }
    bool ChooseFileToOpen(const std::string&, const std::string&, std::string& name) override {
        if (Files->empty()) return false;
        name = Files->front();
        Files->pop_front();
        return true;
    }
    bool ChooseFileToSave(const std::string&, const std::string&, std::string& name) override {
        if (!SaveFiles || SaveFiles->empty()) return false;
        name = SaveFiles->front();
        SaveFiles->pop_front();
        return true;
    }
    // "Save changes to the work?": the questions asked, each answered with Answer.
    std::vector<std::string> Asked;
    TAnswer Answer = TAnswer::No;
    TAnswer AskYesNoCancel(const std::string& text, const std::string&) override {
        Asked.push_back(text);
        return Answer;
    }
    // The font dialog keeps the font it is given; OK when FontAccepted, else Cancel.
    bool FontAccepted = false;
    bool ChooseFont(TFont&) override { return FontAccepted; }
    bool ChooseColor(TColor& color) override {
        if (!Color || !*Color) return false;
        color = **Color;
        return true;
    }
};

class MainWindowTest : public ::testing::Test {
  protected:
    explicit MainWindowTest(const std::string& tag) : folder(tag) {}

    void SetUp() override {
        auto host = std::make_unique<ScriptedQtHost>();
        host->Messages = &messages;
        host->Files = &files;
        host->Color = &color;
        host->SaveFiles = &saveFiles;
        scripted = host.get();
        window = std::make_unique<MainWindow>(std::move(host));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        chart = window->Chart();
    }

    // Opens a file through File > Open.
    void OpenFile(const std::string& file) {
        files.push_back(file);
        window->Action(Command("Open"))->trigger();
    }
    // A 2..40° pattern of 1901 points with one peak at point 760 (17.2° 2θ, 5.15 Å).
    std::string WidePattern(const std::string& name, int max = 1000) {
        return folder.WriteExDollar(name, "2.00", "0.02", PatternFolder::PeakCounts(1901, max));
    }
    // A bundled sample, copied beside the program by the build.
    static std::string Sample(const std::string& name) {
        return (std::filesystem::path(DORVANE_EXE).parent_path() / "samples" / name).string();
    }

    TProgramState& State() { return window->State(); }
    QPoint At(int point, int intensity) {
        const TChart& w = State().Chart;
        return {w.PointToX(point), w.IntensityToY(intensity)};
    }
    int PointAt(double twoTheta) {
        const TChart& w = State().Chart;
        return static_cast<int>((twoTheta - w.Start2Theta) / w.Step + 0.5);
    }
    void MoveHeld(const QPoint& p, Qt::KeyboardModifiers keys) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), chart->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(chart, &move);
    }
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers keys) {
        QTest::mousePress(chart, Qt::LeftButton, keys, from);
        MoveHeld(to, keys);
        QTest::mouseRelease(chart, Qt::LeftButton, keys, to);
    }
    // Opens the chart's popup menu at p, as a right click does, and closes it again.
    void RightClick(const QPoint& p) {
        QTest::mouseClick(chart, Qt::RightButton, Qt::NoModifier, p);
        window->PopupMenu1()->hide();
    }
    // Pixels of the chart's screen picture with the given color, in columns left..right.
    int PixelsOf(TColor c, int left = 0, int right = 1 << 20) {
        const QImage& image = chart->ScreenImage;
        const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
        return n;
    }

    PatternFolder folder;
    std::vector<ShownMessage> messages;
    std::deque<std::string> files;
    std::deque<std::string> saveFiles;
    std::optional<TColor> color;
    std::unique_ptr<MainWindow> window;
    ScriptedQtHost* scripted = nullptr; // owned by the window
    ChartWidget* chart = nullptr;
};

} // namespace dorvane::test
