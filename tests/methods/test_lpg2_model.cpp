#include "FakeLpG2Host.h"
#include "methods/LpG2Model.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct LpG2 : ::testing::Test {
    LpG2() {
        for (int i = 0; i < host.Chart.PointCount; ++i)
            host.Diffractogram->Counts[i] = 1000;
        host.Diffractogram->MaxCount = 1000;
    }
    test::FakeLpG2Host host;
    TLpG2Model window;
};

TEST_F(LpG2, BwaModeShowsFourPagesOnTheLpFactorPage) {
    window.OpenInBwaMode(host.State, host);
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.TabVisible, (std::array<bool, 5>{true, true, true, true, false}));
    EXPECT_EQ(window.ActivePage, LpSheet);
    EXPECT_FALSE(host.MainWindowEnabled);
    // The show sequence recalculated, but the analysis waits for the BWA page.
    EXPECT_FALSE(window.Bwa->BwaDone);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(window.G2.G2CurveRequested);

    window.CloseBtnClick(host.State, host);
    EXPECT_FALSE(window.Visible);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_EQ(host.MenuUpdates, 1);
}

TEST_F(LpG2, ReichweiteModeLeavesTheMainWindowEnabledAndShowsOnce) {
    window.OpenInReichweiteMode(host.State, host);
    EXPECT_EQ(window.TabVisible, (std::array<bool, 5>{false, true, false, false, true}));
    EXPECT_EQ(window.ActivePage, R_Sheet);
    EXPECT_TRUE(host.MainWindowEnabled);
    // The show ran the component update: valid defaults, the "?" is gone.
    EXPECT_TRUE(window.Reichweite.SequencesValid);
    EXPECT_EQ(window.Reichweite.StructureLabel, "");
    window.Reichweite.StructureLabel = "AB";
    window.OpenInReichweiteMode(host.State, host); // already shown: only brought to the front
    EXPECT_EQ(window.Reichweite.StructureLabel, "AB");
}

TEST_F(LpG2, BwaOverAnOpenReichweiteWindowTakesTheNewPeak) {
    host.PeakAtD(14.12);
    window.OpenInReichweiteMode(host.State, host);
    EXPECT_EQ(window.G2.Minerals, MineralChlorite);
    host.PeakAtD(10.0);
    window.OpenInBwaMode(host.State, host);
    EXPECT_EQ(window.G2.Minerals, MineralIllite);
    EXPECT_EQ(window.ActivePage, LpSheet);
    EXPECT_FALSE(window.TabVisible[R_Sheet]);
    EXPECT_FALSE(host.MainWindowEnabled);
}

TEST_F(LpG2, EnteringTheBwaPageRunsTheAnalysis) {
    window.OpenInBwaMode(host.State, host);
    // A selection far too short for the 001 of the chosen mineral.
    host.Selection.SelectionFirst = 100;
    host.Selection.SelectionLast = 110;
    window.PageChange(G2Sheet, host.State, host);
    EXPECT_TRUE(host.Messages.empty());
    window.PageChange(BWA_Sheet, host.State, host);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "001 reflection inproperly selected");
}

TEST_F(LpG2, LBCorrectionOnceThroughTheWindow) {
    window.OpenInBwaMode(host.State, host);
    EXPECT_TRUE(window.CorrectLBBtnEnabled);
    window.slit.Text = "0";
    window.R0Change(host.State, host);
    EXPECT_FALSE(window.CorrectLBBtnEnabled);
    window.slit.Text = "1";
    window.R0Change(host.State, host);
    window.CorrectLBBtnClick(host.State, host);
    EXPECT_TRUE(host.Diffractogram->LBCorrected);
    EXPECT_FALSE(window.CorrectLBBtnEnabled);
    EXPECT_EQ(host.Resizes, 1);
    const auto once = host.Diffractogram->Counts;
    window.CorrectLBBtnClick(host.State, host);
    EXPECT_EQ(host.Resizes, 1);
    EXPECT_EQ(host.Diffractogram->Counts, once);
    window.R0Change(host.State, host);
    EXPECT_FALSE(window.CorrectLBBtnEnabled);
}

TEST_F(LpG2, LpCurveTopIsTheFirstPoint) {
    window.SetLpOption(TLpOption::Lp1);
    test::RecordingCanvas canvas(385, 257);
    window.PaintBoxLpPaint(canvas, 385, 257, host.Chart);
    EXPECT_EQ(window.Curve.CurveMax, LpFactor(2.0, TLpOption::Lp1));
    EXPECT_EQ(window.Curve.CurveBuffer[500], LpFactor(12.0, TLpOption::Lp1));
}

TEST_F(LpG2, WithoutAPatternNothingReadsCounts) {
    host.State.DiffractogramCount = 0;
    window.OpenInBwaMode(host.State, host);
    window.PageChange(BWA_Sheet, host.State, host);
    window.CorrectLBBtnClick(host.State, host);
    EXPECT_FALSE(window.CorrectLBBtnEnabled);
    EXPECT_EQ(host.Resizes, 0);
}

} // namespace
} // namespace dorvane
