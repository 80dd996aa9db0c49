/*
 * Checks the thickness analysis of a 001 reflection against patterns whose thickness distribution
 * is known beforehand. The fixture keeps the chart, selection, structure and analysis state; a
 * test fills the counts with Fill, adjusts the selection or an edit, and calls Run, which hands
 * the current state to the recalculation and reports success. Tests without the fixture cover the
 * limit warning, the range check of the edits and the chart drawing.
 */
#include "FakeLpG2Host.h"
#include "core/Numbers.h"
#include "methods/BwaAnalysis.h"
#include "methods/SimpleChartDrawing.h"
#include "support/RecordingCanvas.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

namespace dorvane {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double GlyD = 16.9;

// sin²(πNx) / sin²(πx), taken at the distance from the nearest integer.
double Interference(int N, double x) {
    // For a whole N the squared ratio repeats with period 1, so x may be reduced to an offset
    // between −0.5 and 0.5. That keeps both sines accurate near an integer. An offset of exactly 0
    // needs the limit N², since the ratio would be 0/0: N = 3 at x = 1 gives 9.
    const double delta = x - std::nearbyint(x);
    if (delta == 0.0) return double(N) * N;
    const double a = std::sin(Pi * N * delta);
    const double b = std::sin(Pi * delta);
    return a * a / (b * b);
}

// The 001 reflection of glycolated smectite from crystals of N layers (T = N·d/10 nm) with a
// log-normal distribution of T, multiplied by Lp·G² as the instrument and the layer would.
// Returns the mean thickness of the distribution in nm.
struct SyntheticPattern : ::testing::Test {
    SyntheticPattern() : bwa(std::make_unique<TBwaTab>()) {
        host.Chart.Start2Theta = 1.0;
        host.Chart.Step = 0.01;
        host.Chart.PointCount = 1001;
        g2.Minerals = MineralGlySmectite;
        // The handler has to run after Minerals is set: it selects the structure that Fill and
        // Inputs take from g2.
        MineralsClick(g2, TG2Sender::Minerals);
        // From 2.5° (x = 0.478, past halfway to the origin) to 9°.
        host.Selection.SelectionFirst = 150;
        host.Selection.SelectionLast = 800;
    }

    // alpha is the mean of ln T and beta2 its variance, so Fill(1.5, 0.10) centres on e^1.5 = 4.48
    // nm, about 2.7 layers. The weights stay unnormalised: the mean divides by their sum, and a
    // common factor drops out when the counts are scaled.
    double Fill(double alpha, double beta2) {
        const TChart& chart = host.Chart;
        double weights[100] = {};
        double sum = 0.0, mean = 0.0;
        for (int N = 1; N < 100; ++N) {
            const double T = N * GlyD * 0.1;
            const double dev = std::log(T) - alpha;
            weights[N] = std::exp(-dev * dev / (2.0 * beta2)) / T;
            sum += weights[N];
            mean += T * weights[N];
        }
        double raw[CountSlots] = {};
        double top = 0.0;
        for (int i = 0; i < chart.PointCount; ++i) {
            const double twoTheta = chart.Start2Theta + i * chart.Step;
            const double theta = twoTheta / 2.0;
            const double x = 2.0 * GlyD * std::sin(theta * Pi / 180.0) / chart.Wavelength;
            double s = 0.0;
            for (int N = 1; N < 100; ++N)
                s += weights[N] * Interference(N, x);
            raw[i] = s * LpFactor(twoTheta, TLpOption::Lp2) *
                     StructureFactorSquared(g2, theta, chart.Wavelength);
            top = std::max(top, raw[i]);
        }
        // Scaling needs a second pass because the largest value is known only after the first. A
        // top of 1.0e7 fits in int32 and keeps the rounding error below one ten-millionth of the
        // top.
        for (int i = 0; i < chart.PointCount; ++i)
            host.Diffractogram->Counts[i] = static_cast<int32_t>(std::lround(raw[i] / top * 1.0e7));
        return mean / sum;
    }

    TBwaInputs Inputs() {
        return TBwaInputs{*host.Diffractogram, host.Chart, host.Selection, g2, TLpOption::Lp2};
    }
    // BwaDone tells success here because a refused recalculation clears it. Messages pile up in
    // the host across runs, so a test that expects exactly one must have had no refusal before it.
    bool Run() {
        RecalculateBtnClick(*bwa, Inputs(), true, host);
        return bwa->BwaDone;
    }

    test::FakeLpG2Host host;
    TG2Tab g2;
    std::unique_ptr<TBwaTab> bwa;
};

TEST_F(SyntheticPattern, RecoversTheMeanOfThickCrystals) {
    struct Case {
        double Alpha, Beta2;
    };
    for (const Case c : {Case{1.5, 0.10}, Case{2.0, 0.20}}) {
        SCOPED_TRACE(c.Alpha);
        const double mean = Fill(c.Alpha, c.Beta2);
        ASSERT_TRUE(Run());
        EXPECT_TRUE(host.Messages.empty());
        EXPECT_NEAR(bwa->MeanThickness, mean, 0.02 * mean);
        EXPECT_GT(bwa->PeakSpacing, GlyD - 0.2);
        EXPECT_LT(bwa->PeakSpacing, GlyD + 0.2);
        EXPECT_EQ(bwa->FourierCoefficients[0], 1.0);
        double total = 0.0;
        for (double v : bwa->ThicknessDistribution)
            total += v;
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_EQ(bwa->DistributionLimit.Text, "25");
        EXPECT_EQ(bwa->MeanLabel, FormatFixed(bwa->MeanThickness, 3, 1));
        EXPECT_NE(bwa->L_beta_i, "?");
        EXPECT_NE(bwa->BestMeanLabel, "?");
    }
}

// Pins the bias rather than the accuracy: for crystals of mostly one or two layers the result must
// exceed the true mean by more than 15 percent. A change that made the method exact here would
// fail this test.
TEST_F(SyntheticPattern, ThinCrystalsAreOverestimatedAsTheMethodDoes) {
    const double mean = Fill(0.8, 0.10); // 1.26 layers on average
    ASSERT_TRUE(Run());
    EXPECT_GT(bwa->MeanThickness, 1.15 * mean);
}

TEST_F(SyntheticPattern, ExpectedPositionFifteenPointsFromEitherEnd) {
    Fill(1.5, 0.10);
    // 16.9 Å lies at 5.229°, so expected = round(422.9) = 423: a selection starting at point 408
    // is accepted and one starting at 409 is refused.
    const int expected = Round((host.Chart.DToAngle(GlyD) - 1.0) / 0.01);
    host.Selection.SelectionFirst = expected - 15;
    EXPECT_TRUE(Run());
    host.Selection.SelectionFirst = expected - 14;
    EXPECT_FALSE(Run());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0],
              (test::ShownMessage{"001 reflection inproperly selected", "Sorry"}));

    // The near end must be valid again, otherwise it would cause the refusal meant to come from
    // the far end. The limits there are point 437, accepted, and point 436, refused.
    host.Selection.SelectionFirst = 150;
    // At the far end c ≤ n − 15 leaves 14 points after the expected position.
    host.Selection.SelectionLast = expected + 14;
    EXPECT_TRUE(Run());
    host.Selection.SelectionLast = expected + 13;
    EXPECT_FALSE(Run());
}

TEST_F(SyntheticPattern, FailedEntryKeepsTheEarlierResults) {
    Fill(1.5, 0.10);
    ASSERT_TRUE(Run());
    const double mean = bwa->MeanThickness;
    // Point 700 lies beyond the expected position at 423, so the entry is refused. Unlike a
    // refused recalculation, a refused sheet entry leaves BwaDone and the earlier figures in
    // place.
    host.Selection.SelectionFirst = 700;
    EXPECT_FALSE(BWA_SheetEnter(*bwa, Inputs(), true, host));
    EXPECT_TRUE(bwa->BwaDone);
    EXPECT_EQ(bwa->MeanThickness, mean);
    // Not on the BWA page: nothing runs, no message.
    host.Messages.clear();
    EXPECT_FALSE(BWA_SheetEnter(*bwa, Inputs(), false, host));
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(SyntheticPattern, HighAngleShoulderChangesOnlyTheProfileChart) {
    Fill(2.0, 0.20);
    ASSERT_TRUE(Run());
    const auto C = bwa->FourierCoefficients;
    const auto labels = bwa->MeanLabel + bwa->L_beta_i + bwa->BestMeanLabel;
    // k counts from the selection start, point 150, and m is the middle of the profile. Raising
    // points m + 20 to m + 39 must leave the coefficients exactly equal, so they may not draw on
    // that part, while CorrectedProfile still has to cover it.
    const int m = (bwa->ProfileCount - 1) / 2;
    for (int k = m + 20; k < m + 40; ++k)
        host.Diffractogram->Counts[150 + k] += 200000;
    ASSERT_TRUE(Run());
    EXPECT_EQ(bwa->FourierCoefficients, C);
    EXPECT_EQ(bwa->MeanLabel + bwa->L_beta_i + bwa->BestMeanLabel, labels);
    EXPECT_GT(bwa->CorrectedProfile[m + 30], 0.0);
}

TEST_F(SyntheticPattern, SelectionWithoutAProfileIsRefused) {
    Fill(1.5, 0.10);
    ASSERT_TRUE(Run());
    std::fill(host.Diffractogram->Counts.begin(), host.Diffractogram->Counts.end(), 0);
    EXPECT_FALSE(Run());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, BadSelectionMessage);
    // Nothing half-computed is shown.
    EXPECT_FALSE(bwa->BwaDone);
    EXPECT_EQ(bwa->MeanLabel, "?");
    EXPECT_EQ(bwa->L_beta_i, "?");
}

TEST_F(SyntheticPattern, CountsAndBackgroundNearTheInt32LimitsDoNotOverflow) {
    // The sanitizers' build catches an int32 difference here; the result itself is whatever
    // such a profile gives.
    std::fill(host.Diffractogram->Counts.begin(), host.Diffractogram->Counts.end(), -2000000000);
    // Calling ComputeBwa directly passes the background without going through the edits. −2·10⁹
    // minus 2·10⁹ is −4·10⁹, below the int32 minimum of about −2.15·10⁹, so the subtraction needs
    // a wider type.
    const TBwaResult r = ComputeBwa(Inputs(), TBwaCorrection{2000000000, 0.0}, 25);
    EXPECT_TRUE(r.Refusal || std::isfinite(r.MeanThickness));
}

TEST_F(SyntheticPattern, DistributionTruncatedAtTheLimitIsSaidSo) {
    // Crystals of 4.4 layers on average and many thicker: a limit of 5 cuts the distribution.
    Fill(2.0, 0.20);
    ASSERT_TRUE(Run());
    EXPECT_EQ(bwa->LimitWarning, "");
    // 5 is the smallest limit the edit test below accepts. The first run at 25 may have filled
    // slots above 5, so the zeros checked next also show that a rerun clears them.
    bwa->DistributionLimit.Text = "5";
    ASSERT_TRUE(Run());
    EXPECT_EQ(bwa->DistributionLimit.Text, "5");
    for (int t = 6; t < BwaDistributionSlots; ++t)
        EXPECT_EQ(bwa->ThicknessDistribution[t], 0.0) << t;
    EXPECT_EQ(bwa->LimitWarning, "The distribution reaches the limit of 5 layers: check the 001 "
                                 "selection and the structure factor");
}

TEST(BwaLimitWarning, ThicknessesBeyondTheLimitOrAtItAreFlagged) {
    const std::string advice = ": check the 001 selection and the structure factor";
    const struct {
        const char* What;
        bool Reaches;
        std::optional<double> Best, Breadth;
        std::string Warning;
    } cases[] = {
        {"within", false, 5.6, 7.2, ""},
        {"unknown figures are no warning", false, std::nullopt, std::nullopt, ""},
        {"at the thickest allowed", false, 35.5, 35.5, ""},
        {"distribution at the limit", true, 5.6, 7.2,
         "The distribution reaches the limit of 25 layers" + advice},
        {"flat coefficients: best mean far out", false, 3170.0, 7.2,
         "Thicknesses shown as ? lie beyond the 25-layer limit" + advice},
        {"integral breadth beyond", false, 5.6, 134.9,
         "Thicknesses shown as ? lie beyond the 25-layer limit" + advice},
        {"negative best mean", false, -2.0, 7.2,
         "Thicknesses shown as ? lie beyond the 25-layer limit" + advice},
    };
    // Both thicknesses are compared with ThickestAllowed: exactly 35.5 passes, a larger or
    // negative value is flagged, and a missing one gives no warning.
    for (const auto& c : cases) {
        TBwaResult r;
        r.ReachesLimit = c.Reaches;
        r.BestMeanThickness = c.Best;
        r.IntegralBreadthThickness = c.Breadth;
        r.ThickestAllowed = 35.5; // 25 layers of 14.2 Å
        EXPECT_EQ(BwaLimitWarning(r, 25), c.Warning) << c.What;
    }
}

TEST_F(SyntheticPattern, NoThicknessBelowTheLimitIsRefused) {
    // A narrow Gaussian line: its coefficients fall like a Gaussian too, concave over the first
    // harmonics, so every second difference up to the limit is negative.
    const TChart& chart = host.Chart;
    const double centre = chart.DToAngle(GlyD);
    const double peak = LpFactor(centre, TLpOption::Lp2) *
                        StructureFactorSquared(g2, centre / 2.0, chart.Wavelength);
    for (int i = 0; i < chart.PointCount; ++i) {
        const double twoTheta = chart.Start2Theta + i * chart.Step;
        const double g = std::exp(-std::pow((twoTheta - centre) / 0.05, 2) / 2.0);
        host.Diffractogram->Counts[i] = static_cast<int32_t>(
            std::lround(1.0e6 * g * LpFactor(twoTheta, TLpOption::Lp2) *
                        StructureFactorSquared(g2, twoTheta / 2.0, chart.Wavelength) / peak));
    }
    // The width of 0.05° is about 0.0096 of an order, so the coefficients stay concave up to about
    // harmonic 1/(2π · 0.0096) ≈ 17. A limit of 5 lies well inside that; the default of 25 would
    // reach past it.
    bwa->DistributionLimit.Text = "5";
    EXPECT_FALSE(Run());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, EmptyDistributionMessage);
    EXPECT_EQ(bwa->MeanLabel, "?");
}

TEST_F(SyntheticPattern, BackgroundFromTheMinimumBeforeTheSecondOrder) {
    Fill(1.5, 0.10);
    bwa->BackgrRem.Text = "100";
    Run();
    // The 1.5-order position of 16.9 Å lies at 7.85°, point 685, i.e. 535 after the start; the
    // minimum is taken from there back to 267 points after the start.
    int lowest = host.Diffractogram->Counts[685];
    for (int i = 535; i >= 267; --i)
        lowest = std::min(lowest, host.Diffractogram->Counts[150 + i]);
    EXPECT_EQ(bwa->BwaBackground, lowest);
    EXPECT_TRUE(bwa->BackgrRem.Enabled);

    // Beyond the pattern's last point: no background, the edit disabled.
    host.Chart.PointCount = 680;
    // With 680 points the last index is 679, short of the 685 needed for the 1.5-order position.
    // The selection's end moves from 800 to 600 to stay within the shortened pattern.
    host.Selection.SelectionLast = 600;
    Run();
    EXPECT_EQ(bwa->BwaBackground, 0);
    EXPECT_EQ(bwa->BackgrRem.Text, "0");
    EXPECT_FALSE(bwa->BackgrRem.Enabled);
}

TEST(BwaEdits, RecalculateFollowsTheThreeRanges) {
    auto tab = std::make_unique<TBwaTab>();
    struct Case {
        const char *Limit, *Background, *Addend;
        bool Enabled;
    };
    const Case cases[] = {
        {"25", "0", "0", true},      {"5", "100", "10", true}, {"99", "0", "0", true},
        {"4", "0", "0", false},      {"", "0", "0", false},    {"ab", "0", "0", false},
        {"25", "100.1", "0", false}, {"25", "-1", "0", false}, {"25", "0", "10.5", false},
        {"25", "0", "x", false},
    };
    // One handler checks the three edits together, so a single bad text disables the button. The
    // highest values accepted here are 99 for the limit, 100 for the background and 10 for the
    // addend.
    for (const Case& c : cases) {
        tab->DistributionLimit.Text = c.Limit;
        tab->BackgrRem.Text = c.Background;
        tab->AddToLpG2.Text = c.Addend;
        DistributionLimitChange(*tab);
        EXPECT_EQ(tab->RecalculateEnabled, c.Enabled)
            << c.Limit << " " << c.Background << " " << c.Addend;
    }
}

TEST(PlotSeries, StretchesOverTheWidthAndHoldsHighValuesAboveTheTop) {
    test::RecordingCanvas canvas(11, 21);
    const double data[] = {0.0, 5.0, 10.0, 40.0};
    PlotSeries(canvas, 11, 21, data, 4, 10.0);
    const auto lines = canvas.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Points[0], (TPoint{0, 22})); // 21 − 0 + 1
    EXPECT_EQ(lines[0].Points[1], (TPoint{3, 12})); // x = round(1/3 · 10), 22 − 10
    EXPECT_EQ(lines[1].Points[1], (TPoint{7, 2}));
    EXPECT_EQ(lines[2].Points[1], (TPoint{10, -1})); // 22 − 80, held at −1

    // A line needs two points, so shorter series draw nothing. The flat series further down has
    // enough points but a top of 0, which would be a zero divisor in the scaling.
    for (int count : {0, 1}) {
        test::RecordingCanvas one(11, 21);
        PlotSeries(one, 11, 21, data, count, 0.0);
        EXPECT_TRUE(one.Ops.empty());
    }
    test::RecordingCanvas flat(11, 21);
    const double zeros[] = {0.0, 0.0, 0.0};
    PlotSeries(flat, 11, 21, zeros, 3, 0.0);
    EXPECT_TRUE(flat.Ops.empty());
}

} // namespace
} // namespace dorvane
