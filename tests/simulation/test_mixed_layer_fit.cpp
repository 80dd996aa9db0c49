/*
 * Tests the fitting of mixed-layer parameters on patterns whose true values are known. A pattern
 * is simulated from the truth, given counting noise from a fixed seed and fitted from a start some
 * way off; the results are then compared with the truth in units of their own standard errors.
 * NoisyPattern also writes the scale it chose into the truth, so a start has to be copied from the
 * truth after that call. The joint tests do the same for two patterns that share one stack, and
 * the remaining ones cover limits, the scale alone and refusals.
 */
#include "simulation/MixedLayerFit.h"

#include <gtest/gtest.h>

#include <random>

namespace dorvane {
namespace {

// Point i lies at 2° + 0.02° · i, so the index 100 used throughout is 4° and 1301 points remain
// from there to the end.
const TGrid FitGrid{2.0, 0.02, 1401, 1.5418}; // 2° to 30°

// The common starting point, which each test alters as it needs. The scale of 1 is replaced
// wherever NoisyPattern is called.
TMixedLayerParams Truth() {
    TMixedLayerParams p;
    p.FractionA = 0.7;
    p.Reichweite = 1;
    p.Thickness = {TThicknessMode::LogNormal, 8.0, 0.3, 1, 40};
    p.Scale = 1.0;
    p.Background = 150.0;
    return p;
}

// The truth simulated and scaled to about `peak` counts at its highest point above 4°, with
// Poisson counting noise from a fixed seed.
std::vector<double> NoisyPattern(TMixedLayerSimulator& sim, TMixedLayerParams& truth, double peak,
                                 unsigned seed) {
    std::vector<double> y;
    // The first run, at scale 1 and without background, only finds the height of the curve.
    // Intensity is proportional to the scale, so peak / top brings the highest point to peak, and
    // the background comes on top: 5000 + 150 counts.
    TMixedLayerParams unit = truth;
    unit.Scale = 1.0;
    unit.Background = 0.0;
    sim.Simulate(unit, FitGrid, y);
    double top = 0.0;
    // The search leaves out the angles below 4°, as the fits do, so a rise towards low angles
    // cannot set the scale.
    for (int i = 100; i < FitGrid.PointCount; ++i)
        top = std::max(top, y[i]);
    truth.Scale = peak / top;
    sim.Simulate(truth, FitGrid, y);
    // The generator's sequence is fixed by the C++ standard but the Poisson distribution's
    // algorithm is not, so another standard library may draw other counts from the same seed. The
    // distribution needs a mean above 0, which the background provides even where the curve
    // vanishes.
    std::mt19937 random(seed);
    for (double& v : y)
        v = std::poisson_distribution<long>(v)(random);
    return y;
}

// Reads the field a fit parameter stands for, so that results can be compared with the truth in a
// loop. A new parameter needs a case here; without one it would be compared with 0.
double ValueOf(const TMixedLayerParams& p, TFitParameter parameter) {
    switch (parameter) {
    case TFitParameter::FractionA:
        return p.FractionA;
    case TFitParameter::MeanLayers:
        return p.Thickness.MeanLayers;
    case TFitParameter::Scale:
        return p.Scale;
    case TFitParameter::Background:
        return p.Background;
    case TFitParameter::D001A:
        return p.A.D001;
    case TFitParameter::D001B:
        return p.B.D001;
    case TFitParameter::JunctionBB:
        return p.JunctionBB;
    }
    return 0.0;
}

// Started away from the truth, the fit lands within three standard errors of every parameter
// (one would fail one parameter in three by chance), and the errors are small.
TEST(MixedLayerFit, RecoversTheParametersOfANoisyPatternWithinTheirErrors) {
    struct Case {
        bool RefineD001;
        unsigned Seed;
        // R2: 20 % B in the IIS ordering, started at 28 %; R3: 15 % B in the IIIS ordering,
        // started at 22 %.
        int R = 1;
    };
    for (const Case c : {Case{false, 1u}, Case{false, 2u}, Case{true, 3u}, Case{false, 4u, 2},
                         Case{false, 5u, 3}}) {
        SCOPED_TRACE(::testing::Message() << "d001 " << c.RefineD001 << " seed " << c.Seed);
        TMixedLayerSimulator sim;
        TMixedLayerParams truth = Truth();
        if (c.RefineD001) truth.B.D001 = 17.1;
        if (c.R >= 2) {
            truth.Reichweite = c.R;
            truth.FractionA = c.R == 2 ? 0.8 : 0.85;
        }
        // Has to come before the start is copied, since it sets truth.Scale.
        const std::vector<double> observed = NoisyPattern(sim, truth, 5000.0, c.Seed);

        TMixedLayerParams start = truth;
        // The start must itself be allowed by the ordering: 0.72 is above the 2/3 of R2 and 0.78
        // above the 3/4 of R3.
        start.FractionA = c.R == 2 ? 0.72 : c.R == 3 ? 0.78 : 0.55;
        start.Thickness.MeanLayers = 5.0;
        start.Scale = truth.Scale * 1.6;
        start.Background = 300.0;
        if (c.RefineD001) start.B.D001 = 16.9;
        TFitOptions options;
        options.First = 100; // from 4°
        options.Count = FitGrid.PointCount - 100;
        options.RefineD001 = c.RefineD001;
        const TFitResult fit = FitMixedLayer(sim, start, FitGrid, observed, options);
        ASSERT_EQ(fit.Refusal, "");
        EXPECT_TRUE(fit.Converged);
        // Refining d001 adds one thickness for each of the two kinds.
        ASSERT_EQ(fit.Refined.size(), c.RefineD001 ? 6u : 4u);
        for (const TRefinedValue& v : fit.Refined) {
            SCOPED_TRACE(FitParameterName(v.Parameter));
            EXPECT_GT(v.StandardError, 0.0);
            EXPECT_FALSE(v.AtLimit);
            EXPECT_NEAR(v.Value, ValueOf(truth, v.Parameter), 3.0 * v.StandardError);
            // Compared exactly: the listed value and the one in the returned parameters must be
            // the same number.
            EXPECT_EQ(v.Value, ValueOf(fit.Params, v.Parameter));
        }
        EXPECT_LT(fit.Refined[0].StandardError, 0.02); // the fraction to better than 2 %
        EXPECT_GE(fit.Params.FractionA, MinFractionA(truth.Reichweite));
        // Counting noise alone: χ² per point near 1, and R_wp near its expected value.
        EXPECT_NEAR(fit.ReducedChiSquare, 1.0, 0.15);
        EXPECT_LT(fit.Rwp, 0.05);
    }
}

// A pattern with more smectite than R3 allows: the fit runs the fraction to an end of its range
// (3/4 or pure A) and says so rather than giving it an error of 0.
TEST(MixedLayerFit, AFractionHeldAtItsLeastIsMarkedAsSuch) {
    TMixedLayerSimulator sim;
    TMixedLayerParams truth = Truth();
    // The pattern is made with random stacking at equal parts and fitted as R3, so no allowed
    // fraction can match it.
    truth.Reichweite = 0;
    truth.FractionA = 0.5;
    const std::vector<double> observed = NoisyPattern(sim, truth, 5000.0, 7u);
    TMixedLayerParams start = truth;
    start.Reichweite = 3;
    start.FractionA = 0.8;
    TFitOptions options;
    options.First = 100;
    options.Count = FitGrid.PointCount - 100;
    const TFitResult fit = FitMixedLayer(sim, start, FitGrid, observed, options);
    ASSERT_EQ(fit.Refusal, "");
    ASSERT_FALSE(fit.Refined.empty());
    // Confirms which parameter the first entry is before its limit flag is read.
    ASSERT_EQ(fit.Refined[0].Parameter, TFitParameter::FractionA);
    // Exact equality is meant: a fraction at its limit has to be the limit itself, not a value
    // close to it.
    EXPECT_TRUE(fit.Params.FractionA == 0.75 || fit.Params.FractionA == 1.0)
        << fit.Params.FractionA;
    EXPECT_TRUE(fit.Refined[0].AtLimit);
}

TEST(MixedLayerFit, BestScaleMatchesTheCurveToTheCounts) {
    TMixedLayerSimulator sim;
    TMixedLayerParams truth = Truth();
    truth.Scale = 2.5e-4;
    std::vector<double> y;
    sim.Simulate(truth, FitGrid, y);
    TMixedLayerParams guess = truth;
    guess.Scale = 1.0;
    // The curve has no noise and the guess differs only in scale, so the true scale must come back
    // to within rounding. The background is the same in both and must not be taken up into the
    // scale.
    EXPECT_NEAR(BestScale(sim, guess, FitGrid, y, 100, 1000), 2.5e-4, 1e-12);
}

TEST(MixedLayerFit, RefusesWhatItCannotFit) {
    TMixedLayerSimulator sim;
    const std::vector<double> observed(FitGrid.PointCount, 100.0);
    TMixedLayerParams p = Truth();
    TFitOptions options;
    options.First = 100;
    // Five points are too few for the parameters to be fitted.
    options.Count = 5;
    EXPECT_EQ(FitMixedLayer(sim, p, FitGrid, observed, options).Refusal,
              "Too few points in the range to fit");
    // The range is made long enough again, so that the next refusal can only come from the
    // fraction.
    options.Count = 500;
    p.FractionA = 2.0;
    const TFitResult refused = FitMixedLayer(sim, p, FitGrid, observed, options);
    EXPECT_EQ(refused.Refusal, "Fraction of A must lie between 0 and 1");
    EXPECT_EQ(refused.Params.FractionA, 2.0); // left as it was
    // With the fraction valid again, the ten observed points are what is left to refuse.
    p.FractionA = 0.5;
    EXPECT_EQ(FitMixedLayer(sim, p, FitGrid, std::vector<double>(10, 1.0), options).Refusal,
              "The pattern has fewer points than the range");
}

// The glycolated and the air-dried pattern of one sample: one stack of illite and smectite,
// the smectite swollen by glycol in one and holding two waters in the other.
struct JointSample {
    explicit JointSample(bool refineD001, unsigned seed) {
        glycolated = Truth();
        glycolated.JunctionBB = 0.2;
        glycolated.Background = 150.0;
        // Copied once the stack's shared values are set, so both patterns have the same fraction,
        // junctions and thicknesses. Changes made after this line belong to one pattern only.
        airDried = glycolated;
        airDried.B = {MineralTwoWaterSmectite, 0, 15.0};
        airDried.Background = 60.0;
        if (refineD001) {
            glycolated.B.D001 = 17.1;
            airDried.A.D001 = 10.05;
        }
        // Each call sets the scale of its own pattern, and the different seeds keep the noise of
        // the two independent. The d001 changes above must come first to be in the data.
        observedGly = NoisyPattern(simGly, glycolated, 5000.0, seed);
        observedAir = NoisyPattern(simAir, airDried, 3000.0, seed + 100);
    }
    // The entries point to this sample's simulators and observed counts, so the sample must
    // outlive the list and any fit that uses it.
    std::vector<TJointDiffractogram> Diffractograms(const TMixedLayerParams& gly,
                                                    const TMixedLayerParams& air) {
        return {{&simGly, gly, &observedGly}, {&simAir, air, &observedAir}};
    }
    TMixedLayerSimulator simGly, simAir;
    TMixedLayerParams glycolated, airDried;
    std::vector<double> observedGly, observedAir;
};

TJointFitOptions FromFourDegrees() {
    TJointFitOptions options;
    options.First = 100;
    options.Count = FitGrid.PointCount - 100;
    return options;
}

// Started away from the truth, the joint fit lands within three standard errors of the shared
// values and of each pattern's own.
TEST(MixedLayerJointFit, RecoversSharedAndOwnParametersOfTwoNoisyPatterns) {
    for (const bool refineD001 : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "d001 " << refineD001);
        JointSample sample(refineD001, refineD001 ? 12u : 11u);
        // The sample's constructor has already set the scales, so the factors 1.6 and 0.7 below
        // are offsets from the true ones.
        TMixedLayerParams gly = sample.glycolated, air = sample.airDried;
        gly.FractionA = 0.55;
        gly.JunctionBB = 0.45;
        gly.Thickness.MeanLayers = 5.0;
        gly.Scale *= 1.6;
        gly.Background = 300.0;
        air.Scale *= 0.7;
        air.Background = 10.0;
        if (refineD001) {
            gly.B.D001 = 16.9;
            air.A.D001 = 10.0;
        }
        // The shared values of the second start are not used.
        air.FractionA = 0.9;
        // Far from the true 8, like the fraction above, while the first pattern's start supplies
        // the shared values.
        air.Thickness.MeanLayers = 20.0;
        TJointFitOptions options = FromFourDegrees();
        options.RefineD001 = refineD001;
        const TJointFitResult fit =
            FitMixedLayerJoint(sample.Diffractograms(gly, air), FitGrid, options);
        ASSERT_EQ(fit.Refusal, "");
        EXPECT_TRUE(fit.Converged);
        ASSERT_EQ(fit.Shared.size(), 3u); // fraction, P(BB), mean layers
        ASSERT_EQ(fit.Own.size(), 2u);
        const TMixedLayerParams* truth[] = {&sample.glycolated, &sample.airDried};
        for (const TRefinedValue& v : fit.Shared) {
            SCOPED_TRACE(FitParameterName(v.Parameter));
            EXPECT_GT(v.StandardError, 0.0);
            EXPECT_NEAR(v.Value, ValueOf(sample.glycolated, v.Parameter), 3.0 * v.StandardError);
            // Each pattern's returned parameters must carry the shared value exactly, not a
            // separately fitted one.
            for (const TMixedLayerParams& p : fit.Params)
                EXPECT_EQ(ValueOf(p, v.Parameter), v.Value);
        }
        for (size_t i = 0; i < 2; ++i) {
            // Scale and background belong to each pattern; refining d001 adds the thicknesses of
            // its two kinds.
            ASSERT_EQ(fit.Own[i].size(), refineD001 ? 4u : 2u);
            for (const TRefinedValue& v : fit.Own[i]) {
                SCOPED_TRACE(::testing::Message()
                             << "pattern " << i << " " << FitParameterName(v.Parameter));
                EXPECT_GT(v.StandardError, 0.0);
                EXPECT_NEAR(v.Value, ValueOf(*truth[i], v.Parameter), 3.0 * v.StandardError);
                EXPECT_EQ(v.Value, ValueOf(fit.Params[i], v.Parameter));
            }
            EXPECT_EQ(fit.Params[i].B.Mineral, truth[i]->B.Mineral);
            EXPECT_LT(fit.Rwp[i], 0.08); // counting noise alone (fewer counts in the air-dried)
        }
        EXPECT_NEAR(fit.ReducedChiSquare, 1.0, 0.15);
        // The total weighs the squared misfit of both patterns against their joint counts, so it
        // falls between the two single values.
        EXPECT_GT(fit.RwpTotal, std::min(fit.Rwp[0], fit.Rwp[1]));
        EXPECT_LT(fit.RwpTotal, std::max(fit.Rwp[0], fit.Rwp[1]));
    }
}

// The same pattern twice is the single fit: the same values, R_wp, and the shared errors
// smaller by √2 (twice the points).
TEST(MixedLayerJointFit, TheSamePatternTwiceIsTheSingleFit) {
    // Each entry of the joint fit gets a simulator of its own, even though the pattern is the
    // same.
    TMixedLayerSimulator sim, simTwin;
    TMixedLayerParams truth = Truth();
    truth.Reichweite = 0;
    const std::vector<double> observed = NoisyPattern(sim, truth, 4000.0, 21u);
    TMixedLayerParams start = truth;
    start.FractionA = 0.5;
    start.Thickness.MeanLayers = 12.0;
    start.Scale *= 0.8;
    start.Background = 100.0;
    TFitOptions single;
    single.First = 100;
    single.Count = FitGrid.PointCount - 100;
    const TFitResult one = FitMixedLayer(sim, start, FitGrid, observed, single);
    ASSERT_EQ(one.Refusal, "");
    const TJointFitResult two = FitMixedLayerJoint(
        {{&sim, start, &observed}, {&simTwin, start, &observed}}, FitGrid, FromFourDegrees());
    ASSERT_EQ(two.Refusal, "");
    ASSERT_EQ(two.Shared.size(), 2u); // R0: no P(BB)
    for (size_t k = 0; k < two.Shared.size(); ++k) {
        SCOPED_TRACE(FitParameterName(two.Shared[k].Parameter));
        EXPECT_EQ(two.Shared[k].Parameter, one.Refined[k].Parameter);
        // Both fits have the same minimum, so they may differ only by where the iteration stops,
        // here a thousandth of a standard error.
        EXPECT_NEAR(two.Shared[k].Value, one.Refined[k].Value, 1e-3 * one.Refined[k].StandardError);
        EXPECT_NEAR(two.Shared[k].StandardError * std::sqrt(2.0), one.Refined[k].StandardError,
                    0.01 * one.Refined[k].StandardError);
    }
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < 2; ++k) {
            // The single fit lists the shared parameters first and the pattern's own after them:
            // with two shared, k = 0 is Refined[2].
            const TRefinedValue& expected = one.Refined[two.Shared.size() + k];
            SCOPED_TRACE(FitParameterName(expected.Parameter));
            EXPECT_NEAR(two.Own[i][k].Value, expected.Value, 1e-3 * expected.StandardError);
        }
    // Doubling the data doubles both the misfit and the sum it is divided by, which leaves R_wp
    // unchanged.
    EXPECT_NEAR(two.Rwp[0], one.Rwp, 1e-6);
    EXPECT_NEAR(two.Rwp[1], one.Rwp, 1e-6);
    EXPECT_NEAR(two.RwpTotal, one.Rwp, 1e-6);
}

TEST(MixedLayerJointFit, NamesThePatternItRefuses) {
    JointSample sample(false, 5u);
    TMixedLayerParams air = sample.airDried;
    // Above the 50 Å allowed, and only in the second pattern. Patterns are counted from 1 in the
    // message; the eleven characters compared are that prefix, and the reason after it is left
    // open.
    air.B.D001 = 80.0;
    EXPECT_EQ(FitMixedLayerJoint(sample.Diffractograms(sample.glycolated, air), FitGrid,
                                 FromFourDegrees())
                  .Refusal.substr(0, 11),
              "Pattern 2: ");
    TMixedLayerParams gly = sample.glycolated;
    std::vector<TJointDiffractogram> patterns = sample.Diffractograms(gly, sample.airDried);
    // Kept in a named variable because the pattern holds only a pointer to it, which must stay
    // valid during the fit.
    const std::vector<double> short_(50, 1.0);
    patterns[1].Observed = &short_;
    EXPECT_EQ(FitMixedLayerJoint(patterns, FitGrid, FromFourDegrees()).Refusal,
              "The pattern has fewer points than the range");
}

} // namespace
} // namespace dorvane
