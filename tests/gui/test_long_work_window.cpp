// Long reads off the window's thread: nothing shows for quick work, a progress window with
// Cancel after about 0.3 s, the window painting meanwhile, and Cancel giving up the work and
// what it held.

#include "MainWindowFixture.h"

#include "core/ReaderProcess.h"

#include <QApplication>
#include <QPaintEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace dorvane::test {
namespace {

// Walks the top-level widgets and returns the first progress dialog with the right object name
// that is also visible, so one that exists but is hidden counts as none; null means nothing is
// shown.
QProgressDialog* ShownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w);
            p && p->objectName() == "LongWorkProgress" && p->isVisible())
            return p;
    return nullptr;
}

// As the user cancels: the dialog's button.
void Cancel(QProgressDialog& progress) {
    if (auto* button = progress.findChild<QPushButton*>()) button->click();
}

class CountingWidget : public QWidget {
  public:
    // Counts delivered paint events, not update() calls, so it grows only while events are being
    // handled.
    int Paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

// Waits, answering events, until done() or about ten seconds passed.
template <class Done> bool WaitFor(Done done) {
    // 1000 rounds of a 10 ms sleep make the ten seconds; handling events can stretch that a
    // little.
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asks once more, so a condition met in the last round still counts; done() must therefore
    // bear repeated calls.
    return done();
}

TEST(LongWork, QuickWorkShowsNothingAndSlowWorkShowsProgressTheWindowPaintingMeanwhile) {
    QtUiHost host;
    bool progressSeen = false;
    // This timer fires only while events are processed, so during RunLongWork it looks for the
    // dialog from inside the call.
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout,
                     [&] { progressSeen = progressSeen || ShownProgress(); });
    look.start();

    int done = 0;
    EXPECT_TRUE(host.RunLongWork("quick", [&done](const std::atomic<bool>&) { done = 1; }));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(progressSeen);

    CountingWidget window;
    window.resize(100, 100);
    window.show();
    QTimer repaint;
    repaint.setInterval(20);
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
    repaint.start();
    // The first paint is waited for, so that showing the window is not counted as painting during
    // the work.
    WaitFor([&] { return window.Paints > 0; });
    const int paintsBefore = window.Paints;
    // 900 ms outlasts the 0.3 s delay, and at one request per 20 ms leaves room for about 45
    // repaints, well over the 5 asked for.
    EXPECT_TRUE(host.RunLongWork("slow", [](const std::atomic<bool>&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
    }));
    EXPECT_TRUE(progressSeen);
    EXPECT_GT(window.Paints, paintsBefore + 5);
    EXPECT_EQ(ShownProgress(), nullptr);
}

TEST(LongWork, CancelGivesUpTheWorkAndWhatItHeld) {
    QtUiHost host;
    QTimer cancel;
    cancel.setInterval(10);
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (QProgressDialog* p = ShownProgress()) Cancel(*p);
    });
    cancel.start();
    auto held = std::make_shared<std::vector<char>>(1 << 20);
    const std::weak_ptr<std::vector<char>> watch = held;
    auto sawCancel = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(host.RunLongWork(
        "endless", [held = std::move(held), sawCancel](const std::atomic<bool>& cancelled) {
            // Without a cancel the loop ends by itself after about 20 s.
            for (int i = 0; i < 2000 && !cancelled; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            *sawCancel = cancelled.load();
        }));
    // This wait comes before the flag is read, because the work may still be finishing.
    EXPECT_TRUE(WaitFor([&] { return watch.expired(); }));
    EXPECT_TRUE(*sawCancel);
}

class LongWorkWindow : public MainWindowTest {
  protected:
    LongWorkWindow() : MainWindowTest("gui-long-work") {}
    void TearDown() override { SetReaderProgram(DORVANE_READER_PROGRAM); }
};

// A file whose reader takes for ever: the window shows its progress, Cancel opens nothing and
// ends the reader, and the window goes on.
TEST_F(LongWorkWindow, CancellingAReadOpensNothingAndTheWindowGoesOn) {
    const std::string reader = folder.Path("slow-reader");
    // With exec the sleep replaces the shell, so ending the reader's process ends the sleep too.
    std::ofstream(reader) << "#!/bin/sh\nexec sleep 60\n";
    ::chmod(reader.c_str(), 0755);
    SetReaderProgram(reader);
    const std::string file = folder.Path("scan.cpi");
    std::ofstream(file) << "SIETRONICS XRD SCAN\n10.00\n20.00\n0.01\nCu\n1.54\n";

    bool progressSeen = false;
    QTimer cancel;
    cancel.setInterval(10);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (QProgressDialog* p = ShownProgress()) {
            progressSeen = true;
            EXPECT_NE(p->labelText().toStdString().find("scan.cpi"), std::string::npos);
            Cancel(*p);
        }
    });
    cancel.start();
    OpenFile(file);
    // Stopped here, or it would also cancel the second open if that showed progress.
    cancel.stop();
    EXPECT_TRUE(progressSeen);
    EXPECT_EQ(State().DiffractogramCount, 0);
    EXPECT_TRUE(messages.empty()) << messages[0].Text;

    SetReaderProgram(DORVANE_READER_PROGRAM);
    OpenFile(WidePattern("next"));
    EXPECT_EQ(State().DiffractogramCount, 1);
}

} // namespace
} // namespace dorvane::test
