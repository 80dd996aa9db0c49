// The printer setup window's rules: margin fields, OK's state, OK and Cancel, the choices that
// act at once.

#include "ChartFixture.h"
#include "output/PaintChart.h"
#include "output/PrintSetup.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dorvane {
namespace {

class SetupHost : public test::RecordingUiHost {
  public:
    bool MainEnabled = false;
    int FullRepaints = 0;
    void EnableMainWindow(bool on) override { MainEnabled = on; }
    void FullRepaint() override { ++FullRepaints; }
};

class PrintSetup : public ::testing::Test {
  protected:
    TProgramState state;
    SetupHost host;
    TPrintSetupFields fields;
};

TEST_F(PrintSetup, StartsAtFullPageWithSevenAndSeven) {
    EXPECT_EQ(fields.Size, 0);
    EXPECT_EQ(fields.HM_Edit, "7");
    EXPECT_EQ(fields.VM_Edit, "7");
    EXPECT_FALSE(fields.MarginsEnabled);
    EXPECT_TRUE(fields.OKEnabled);
    EXPECT_EQ(state.Print.Colors, 1);     // Monochrome
    EXPECT_EQ(state.Print.Resolution, 0); // High
    EXPECT_TRUE(state.Print.ThetaLabel);

    PageSetupOkClick(state, host, fields);
    EXPECT_EQ(state.Print.HorizontalMarginPct, 7);
    EXPECT_EQ(state.Print.VerticalMarginPct, 7);
    EXPECT_TRUE(host.MainEnabled);
}

TEST_F(PrintSetup, OKIsEnabledExactlyWhenBothMarginsLieIn5To90) {
    SizeClick(fields, 1);
    EXPECT_TRUE(fields.MarginsEnabled);
    struct Case {
        const char* H;
        const char* V;
        bool OK;
    };
    const Case cases[] = {
        {"4", "7", false}, {"5", "7", true},   {"90", "7", true},  {"91", "7", false},
        {"", "7", false},  {"7", "", false},   {"7", "90", true},  {"7", "4", false},
        {"x", "7", false}, {"1x", "7", false}, {"-5", "7", false}, {"05", "50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.H) + " / " + c.V);
        fields.HM_Edit = c.H;
        fields.VM_Edit = c.V;
        MarginFieldChange(fields);
        EXPECT_EQ(fields.OKEnabled, c.OK);
    }
}

TEST_F(PrintSetup, FullPagePutsSevenBackAndDisablesTheFields) {
    SizeClick(fields, 1);
    fields.HM_Edit = "4";
    MarginFieldChange(fields);
    ASSERT_FALSE(fields.OKEnabled);
    SizeClick(fields, 0);
    EXPECT_EQ(fields.HM_Edit, "7");
    EXPECT_EQ(fields.VM_Edit, "7");
    EXPECT_FALSE(fields.MarginsEnabled);
    EXPECT_TRUE(fields.OKEnabled);
}

TEST_F(PrintSetup, OKCommitsTheScaledMargins) {
    SizeClick(fields, 1);
    fields.HM_Edit = "20";
    fields.VM_Edit = "12";
    MarginFieldChange(fields);
    PageSetupOkClick(state, host, fields);
    EXPECT_EQ(state.Print.HorizontalMarginPct, 20);
    EXPECT_EQ(state.Print.VerticalMarginPct, 12);
}

TEST_F(PrintSetup, OKWhileDisabledCommitsNothing) {
    SizeClick(fields, 1);
    fields.HM_Edit = "4";
    MarginFieldChange(fields);
    PageSetupOkClick(state, host, fields);
    EXPECT_EQ(state.Print.HorizontalMarginPct, 7);
}

// Cancel puts back all the window changed: Size and the margins, and the choices that acted at
// once (Colours, the line weight, the two-theta label, which the screen shows too).
TEST_F(PrintSetup, CancelPutsBackEverythingTheWindowChanged) {
    test::OpenSyntheticPatterns(state, 1);
    state.Print.HorizontalMarginPct = 20;
    state.Print.VerticalMarginPct = 12;
    const TPrintSettings before = state.Print;
    const TPageSetupOpening opening = PageSetupOpen(state, fields);
    SizeClick(fields, 1);
    fields.HM_Edit = "33";
    fields.VM_Edit = "4";
    MarginFieldChange(fields);
    ColorsClick(state, 0);
    ResolutionClick(state, 1);
    ThetaLabelClick(state, host, false);
    const int repaints = host.FullRepaints;

    PageSetupCancelClick(state, host, fields, opening);
    EXPECT_EQ(fields.Size, 0);
    EXPECT_EQ(fields.HM_Edit, FullPageMargin);
    EXPECT_FALSE(fields.MarginsEnabled);
    EXPECT_TRUE(fields.OKEnabled);
    EXPECT_EQ(state.Print.HorizontalMarginPct, 20);
    EXPECT_EQ(state.Print.VerticalMarginPct, 12);
    EXPECT_EQ(state.Print.Colors, before.Colors);
    EXPECT_EQ(state.Print.Resolution, before.Resolution);
    EXPECT_EQ(state.Print.ThetaLabel, before.ThetaLabel);
    EXPECT_GT(host.FullRepaints, repaints); // the axis title is back on the screen
    EXPECT_TRUE(host.MainEnabled);
}

// Opened on Monochrome, Colours chosen and cancelled: the page is printed black again.
TEST_F(PrintSetup, ColoursThenCancelStillPrintsBlack) {
    test::OpenSyntheticPatterns(state, 2);
    ASSERT_EQ(state.Print.Colors, 1);
    const TPageSetupOpening opening = PageSetupOpen(state, fields);
    ColorsClick(state, 0);
    PageSetupCancelClick(state, host, fields, opening);
    test::RecordingCanvas page(2400, 1700);
    PaintChart(state, page, true);
    int curves = 0;
    for (const auto& op : page.OpsOfKind("Polyline"))
        if (op.Points.size() > 100) {
            ++curves;
            EXPECT_EQ(op.Pen.Color, clBlack);
        }
    EXPECT_EQ(curves, 2);
}

TEST_F(PrintSetup, ClearingTheTwoThetaBoxRemovesTheTitleFromTheScreen) {
    test::OpenSyntheticPatterns(state, 1, 544, 300);
    test::RecordingCanvas screen(544, 300);
    PaintOffscreen(state, screen);
    const auto texts = screen.Texts();
    ASSERT_NE(std::find(texts.begin(), texts.end(), DefaultAxisTitle), texts.end());
    const int bandWithTitle = state.Chart.BottomBand;

    ThetaLabelClick(state, host, false);
    EXPECT_EQ(host.FullRepaints, 1); // the screen follows the box at once
    screen.Clear();
    PaintOffscreen(state, screen);
    const auto after = screen.Texts();
    EXPECT_EQ(std::find(after.begin(), after.end(), DefaultAxisTitle), after.end());
    EXPECT_LT(state.Chart.BottomBand, bandWithTitle);
}

} // namespace
} // namespace dorvane
