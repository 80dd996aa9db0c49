// The Print command's sequence over a scripted printer.

#include "ChartFixture.h"
#include "output/Printing.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace dorvane {
namespace {

// Everything the command does, in order, as short words.
class Journal {
  public:
    std::vector<std::string> Steps;
    void Add(std::string step) { Steps.push_back(std::move(step)); }
};

class JournalHost : public test::RecordingUiHost {
  public:
    explicit JournalHost(Journal& j) : journal(j) {}
    Journal& journal;
    void SetStatusText(int panel, const std::string& text) override {
        journal.Add("status " + std::to_string(panel) + " '" + text + "'");
    }
    void FullRepaint() override { journal.Add("repaint"); }
    void MessageBox(const std::string& text, const std::string& title) override {
        journal.Add("message " + text);
        RecordingUiHost::MessageBox(text, title);
    }
};

class ScriptedPrinter : public TPrinterPort {
  public:
    explicit ScriptedPrinter(Journal& j) : journal(j) {}
    Journal& journal;
    bool Accept = true;
    int Dpi = 600;
    bool FailBegin = false;
    bool ThrowWhilePainting = false;
    std::string JobName;
    struct ThrowingCanvas : test::RecordingCanvas {
        using RecordingCanvas::RecordingCanvas;
        void Polyline(const std::vector<TPoint>&) override {
            throw std::runtime_error("paper jam");
        }
    };
    ThrowingCanvas throwing{4960, 3508};
    test::RecordingCanvas page{4960, 3508};

    bool Setup() override {
        journal.Add("setup");
        return Accept;
    }
    int ResolutionX() const override { return Dpi; }
    int ResolutionY() const override { return Dpi; }
    void SetBusy(bool busy) override { journal.Add(busy ? "busy" : "idle"); }
    void SuspendChartRepaint(bool s) override { journal.Add(s ? "suspend" : "resume"); }
    TCanvas* BeginDocument(const std::string& name, std::string& error) override {
        journal.Add("begin");
        JobName = name;
        if (FailBegin) {
            error = "no printer";
            return nullptr;
        }
        return ThrowWhilePainting ? static_cast<TCanvas*>(&throwing) : &page;
    }
    bool EndDocument(std::string&) override {
        journal.Add("end");
        return true;
    }
    void AbortDocument() override { journal.Add("abort"); }
};

class Printing : public ::testing::Test {
  protected:
    Journal journal;
    TProgramState state;
    JournalHost host{journal};
    ScriptedPrinter printer{journal};
    void SetUp() override { test::OpenSyntheticPatterns(state, 1); }
};

TEST(PrintScale, IsTheResolutionOver300AtLeastOne) {
    const std::pair<int, int> cases[] = {{600, 2}, {300, 1},  {299, 1}, {150, 1},
                                         {72, 1},  {1200, 4}, {720, 2}, {0, 1}};
    for (auto [dpi, scale] : cases)
        EXPECT_EQ(PrintScaleFor(dpi), scale) << dpi;
}

TEST_F(Printing, PrintsOnePageWithThePaperSettings) {
    state.Print.Resolution = 1; // Publication Quality
    const TChartLayout screen = state.Chart;
    ASSERT_TRUE(Print1Click(state, host, printer));
    const std::vector<std::string> expected = {"setup",   "status 2 'Printing... Please wait'",
                                               "busy",    "repaint",
                                               "suspend", "begin",
                                               "end",     "resume",
                                               "repaint", "status 2 ''",
                                               "idle"};
    EXPECT_EQ(journal.Steps, expected);
    EXPECT_EQ(printer.JobName, "Dorvane is printing! :)");
    EXPECT_EQ(state.Print.PrintScale, 2);
    EXPECT_EQ(state.Print.PrintScaleY, 2);
    // Paper: margins from the page, curves 3 × PrintScale wide. The frame starts at the plot's
    // top left: the top margin Round(3508 × 7 × 0.005 = 122.78), and right of the left margin
    // Round(4960 × 7 × 0.005 = 173.6) the scale's "100" (18) and half a label height (6).
    const auto lines = printer.page.OpsOfKind("LineTo");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4].Points.front(), (TPoint{174 + 18 + 6, 123}));
    // The screen's layout is still the chart's.
    EXPECT_TRUE(static_cast<const TChartLayout&>(state.Chart) == screen);
    bool curve = false;
    for (const auto& op : printer.page.OpsOfKind("Polyline"))
        if (op.Points.size() > 100) {
            curve = true;
            EXPECT_EQ(op.Pen.Width, 6);
        }
    EXPECT_TRUE(curve);
}

TEST_F(Printing, CancellingTheDialogDoesNothing) {
    printer.Accept = false;
    EXPECT_FALSE(Print1Click(state, host, printer));
    EXPECT_EQ(journal.Steps, std::vector<std::string>{"setup"});
}

TEST_F(Printing, AFailedJobRestoresTheWindowBeforeTheMessage) {
    for (const bool throwing : {false, true}) {
        journal.Steps.clear();
        printer.FailBegin = !throwing;
        printer.ThrowWhilePainting = throwing;
        EXPECT_FALSE(Print1Click(state, host, printer));
        const auto& s = journal.Steps;
        ASSERT_GE(s.size(), 5u);
        const std::vector<std::string> tail(s.end() - 5, s.end());
        const std::vector<std::string> expected = {"resume", "repaint", "status 2 ''", "idle",
                                                   throwing ? "message paper jam"
                                                            : "message no printer"};
        EXPECT_EQ(tail, expected);
        if (throwing) {
            EXPECT_NE(std::find(s.begin(), s.end(), "abort"), s.end());
        }
    }
}

} // namespace
} // namespace dorvane
