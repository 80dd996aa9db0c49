#include "FakeLpG2Host.h"
#include "methods/LpG2Model.h"
#include "methods/ReichweiteTab.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace dorvane {
namespace {

// A paint box 601 pixels wide puts the cursor's column x at D = x / 10 Å.
constexpr int ReadoutWidth = 601;

int ColumnOf(double D) {
    return static_cast<int>(std::lround(D * 10));
}

struct Readout : ::testing::Test {
    Readout() { Comp_AChange(tab); }
    std::string At(double D, bool listEmpty = false) {
        R_PaintBoxMouseMove(tab, ColumnOf(D), ReadoutWidth, listEmpty);
        return tab.StructureLabel;
    }
    TReichweiteTab tab;
};

TEST_F(Readout, TheFirstSequenceWithinReachWins) {
    struct Case {
        double D;
        const char* Name;
    };
    const Case cases[] = {
        {26.9, "AB"},    {20.0, "AA"},  {33.8, "BB"}, {30.0, "AAA"},
        {30.6, "AAA"},   {50.2, "BBB"}, // also within reach of AAAAA (50.0), which comes later
        {49.8, "AAAAA"},                // BBB (50.7) is 0.9 away
        {5.0, ""},       {10.0, "A"},   {16.9, "B"},  {58.0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.D), c.Name) << c.D;
}

TEST_F(Readout, DistanceLabelFollowsTheCursorOnlyWithReflections) {
    At(26.9);
    EXPECT_EQ(tab.ABAB_Label, "26.90");
    R_PaintBoxMouseMove(tab, ReadoutWidth - 1, ReadoutWidth, false);
    EXPECT_EQ(tab.ABAB_Label, "60.00");
    At(26.9, true);
    EXPECT_EQ(tab.ABAB_Label, "");
    EXPECT_EQ(tab.StructureLabel, "AB"); // the sequences do not need the list
}

TEST_F(Readout, ComponentsOutside5To25GiveDashes) {
    struct Case {
        const char* A;
        const char* B;
        bool Valid;
    };
    const Case cases[] = {
        {"4.9", "16.90", false}, {"10.00", "25.1", false}, {"5", "25", true},
        {"abc", "16.90", false}, {"", "16.90", false},     {"10.00", "16.90", true},
    };
    for (const Case& c : cases) {
        tab.Comp_A.Text = c.A;
        tab.Comp_B.Text = c.B;
        Comp_AChange(tab);
        EXPECT_EQ(tab.SequencesValid, c.Valid) << c.A << " " << c.B;
        EXPECT_EQ(tab.StructureLabel, c.Valid ? "" : "------") << c.A << " " << c.B;
        // The read-out leaves the dashes alone.
        EXPECT_EQ(At(tab.CompA), c.Valid ? "A" : "------") << c.A << " " << c.B;
    }
}

TEST_F(Readout, ThicknessesCountTheComponents) {
    tab.Comp_A.Text = "5";
    tab.Comp_B.Text = "25";
    Comp_AChange(tab);
    const auto& s = tab.LayerSequences;
    EXPECT_EQ(s[0].Name, "A");
    EXPECT_DOUBLE_EQ(s[0].Thickness, 5.0);
    EXPECT_EQ(s[11].Name, "AABB");
    EXPECT_DOUBLE_EQ(s[11].Thickness, 60.0);
    EXPECT_EQ(s[19].Name, "BBBBB");
    EXPECT_DOUBLE_EQ(s[19].Thickness, 125.0);
    // An invalid update keeps the last valid table.
    tab.Comp_A.Text = "30";
    Comp_AChange(tab);
    EXPECT_DOUBLE_EQ(s[0].Thickness, 5.0);
}

TEST(ReichweiteTable, ThicknessesAreZeroUntilTheFirstValidUpdate) {
    TReichweiteTab tab;
    for (const TLayerSequence& s : tab.LayerSequences)
        EXPECT_EQ(s.Thickness, 0.0) << s.Name;
    tab.Comp_A.Text = "4";
    Comp_AChange(tab);
    EXPECT_EQ(tab.LayerSequences[3].Thickness, 0.0);
}

// The chart's grid and lamp; the curve has one point per pattern point.
struct Synthesis : ::testing::Test {
    Synthesis() {
        chart.Wavelength = 1.5418;
        chart.PointCount = 601; // D steps of 0.1 Å
    }
    TOrderingEntry At(double d, int32_t area) const { return {chart.DToAngle(d), area}; }
    double Weight(const TOrderingEntry& r, TLpOption lp = TLpOption::Lp2) const {
        return r.Area / LpFactor(r.TwoTheta, lp);
    }
    TChart chart;
    TCurveBuffer curve;
};

TEST_F(Synthesis, OneReflectionIsACosineOfItsSpacing) {
    const TOrderingEntry r = At(10.0, 1000);
    FillReichweiteCurve(curve, std::span(&r, 1), chart.PointCount, TLpOption::Lp2,
                        chart.Wavelength);
    const double w = Weight(r);
    EXPECT_DOUBLE_EQ(curve.CurveMax, curve.CurveBuffer[0]);
    EXPECT_NEAR(curve.CurveBuffer[0], w, 1e-9 * w);
    for (int b = 0; b < chart.PointCount; ++b)
        ASSERT_NEAR(curve.CurveBuffer[b], w * std::cos(2 * std::numbers::pi * b * 0.1 / 10.0),
                    1e-9 * w)
            << b;
    EXPECT_NEAR(curve.CurveBuffer[50], -w, 1e-9 * w); // D = 5: half a period
    EXPECT_NEAR(curve.CurveBuffer[100], w, 1e-9 * w); // D = 10: a whole one
}

TEST_F(Synthesis, TwoOrdersAddUp) {
    // 001 and 002 of a 10 Å layer.
    const TOrderingEntry list[] = {At(10.0, 2000), At(5.0, 1000)};
    FillReichweiteCurve(curve, list, chart.PointCount, TLpOption::Lp3, chart.Wavelength);
    const double w1 = Weight(list[0], TLpOption::Lp3);
    const double w2 = Weight(list[1], TLpOption::Lp3);
    const double tol = 1e-9 * (w1 + w2);
    EXPECT_NEAR(curve.CurveBuffer[0], w1 + w2, tol);
    EXPECT_NEAR(curve.CurveBuffer[25], -w2, tol);     // D = 2.5: cos(π/2) and cos(π)
    EXPECT_NEAR(curve.CurveBuffer[50], w2 - w1, tol); // D = 5: cos(π) and cos(2π)
    EXPECT_NEAR(curve.CurveMax, w1 + w2, tol);
}

TEST_F(Synthesis, OnePointStandsAtZero) {
    const TOrderingEntry r = At(10.0, 500);
    FillReichweiteCurve(curve, std::span(&r, 1), 1, TLpOption::Lp1, chart.Wavelength);
    EXPECT_NEAR(curve.CurveBuffer[0], Weight(r, TLpOption::Lp1), 1e-9);
    EXPECT_EQ(curve.CurveMax, curve.CurveBuffer[0]);
}

TEST_F(Synthesis, NoLpOptionAddsNothing) {
    const TOrderingEntry r = At(10.0, 500);
    FillReichweiteCurve(curve, std::span(&r, 1), chart.PointCount, TLpOption::LpNone,
                        chart.Wavelength);
    EXPECT_EQ(curve.CurveBuffer[0], 0.0);
    EXPECT_EQ(curve.CurveMax, 0.0);
}

TEST_F(Synthesis, AnEmptyListShowsTheCentredMessage) {
    test::RecordingCanvas canvas(441, 225);
    R_PaintBoxPaint(canvas, 441, 225, {}, chart, TLpOption::Lp2, curve);
    ASSERT_EQ(canvas.Ops.size(), 1u);
    const auto& op = canvas.Ops[0];
    EXPECT_EQ(op.Text, EmptyOrderingMessage);
    const int width = 6 * static_cast<int>(std::string(EmptyOrderingMessage).size());
    EXPECT_EQ(op.Points[0], (TPoint{441 / 2 - width / 2, 225 / 2 - 13 / 2}));
    EXPECT_EQ(op.Brush.Color, clBtnFace);
}

TEST_F(Synthesis, TheCurveIsPlottedFromItsTop) {
    test::RecordingCanvas canvas(441, 225);
    const TOrderingEntry r = At(10.0, 1000);
    R_PaintBoxPaint(canvas, 441, 225, std::span(&r, 1), chart, TLpOption::Lp2, curve);
    EXPECT_TRUE(canvas.Texts().empty());
    const auto lines = canvas.OpsOfKind("LineTo");
    ASSERT_GT(lines.size(), 3u);
    // After the two axes the curve starts at the top edge, D = 0 being its largest value.
    EXPECT_EQ(lines[2].Points[0], (TPoint{0, 0}));
}

TEST(ReichweiteWindow, PaintsTheHostsListWithTheCurrentLpOption) {
    test::FakeLpG2Host host;
    host.Chart.PointCount = 601;
    host.SetOrdering({{host.Chart.DToAngle(10.0), 1000}});
    TLpG2Model window;
    window.OpenInReichweiteMode(host.State, host);
    test::RecordingCanvas canvas(441, 225);
    window.SetLpOption(TLpOption::Lp1);
    window.R_PaintBoxPaint(canvas, 441, 225, host.State);
    EXPECT_NEAR(window.Curve.CurveMax,
                1000 / LpFactor(host.State.Interaction.OrderingList[0].TwoTheta, TLpOption::Lp1),
                1e-9);
    window.SetLpOption(TLpOption::Lp3);
    window.R_PaintBoxPaint(canvas, 441, 225, host.State);
    EXPECT_NEAR(window.Curve.CurveMax,
                1000 / LpFactor(host.State.Interaction.OrderingList[0].TwoTheta, TLpOption::Lp3),
                1e-9);

    window.R_PaintBoxMouseMove(440 * 269 / 600, 441, host.State);
    EXPECT_EQ(window.Reichweite.StructureLabel, "AB");
    host.SetOrdering({});
    window.R_PaintBoxMouseMove(10, 441, host.State);
    EXPECT_EQ(window.Reichweite.ABAB_Label, "");
}

} // namespace
} // namespace dorvane
