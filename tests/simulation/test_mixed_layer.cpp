/*
 * Checks the simulated diffraction pattern of mixed-layer stacks against intensities worked out by
 * other means. A stack of one kind is compared with a closed formula, a stack of two kinds with
 * the sum over every possible sequence, and a mixture of thicknesses with the weighted sum of its
 * single stacks. The enumeration takes its junction probabilities from the program and the mixture
 * test takes its stack fractions from there too, so an error in those would not show in these
 * comparisons; separate tests hold them to their own rules. The rest covers the refusal messages
 * and the loss of intensity at low angles.
 */
#include "ExplicitStacks.h"
#include "physics/LayerInterference.h"
#include "physics/StructureFactor.h"
#include "simulation/MixedLayerSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace dorvane {
namespace {

constexpr double Pi = std::numbers::pi;

// The wavelength is the same for each grid made here; expected values read it back from the grid,
// so that both sides of a comparison use one number.
TGrid Grid(double start, double step, int count) {
    return TGrid{start, step, count, 1.5418};
}

double TwoThetaOf(const TGrid& g, int i) {
    return g.Start2Theta + i * g.Step;
}

// Equal least and most in Range mode leave a single thickness that carries the whole weight, so
// the result is the pattern of stacks of exactly N layers. Whatever is not set here keeps the
// struct's defaults, and callers that need whole interlayers set Unit afterwards.
TMixedLayerParams OneThickness(int N) {
    TMixedLayerParams p;
    p.Unit = TLayerUnit::SplitInterlayer;
    p.Thickness.Mode = TThicknessMode::Range;
    p.Thickness.MinLayers = p.Thickness.MaxLayers = N;
    return p;
}

// One kind of layer in stacks of N: the program's Lp, its G² and N times the interference
// function per layer, whichever slot (A or B) holds the kind and whatever the ordering.
TEST(MixedLayerSimulation, OneKindIsLpTimesG2TimesTheInterferenceOfNLayers) {
    struct Case {
        int Mineral;
        int Sheet;
        double D001;
        int N;
        TLpOption Lp;
    };
    const Case cases[] = {
        {MineralIllite, 0, 10.0, 1, TLpOption::Lp2},
        {MineralIllite, 0, 10.0, 12, TLpOption::Lp1},
        {MineralGlySmectite, 1, 16.9, 7, TLpOption::Lp2},
        {MineralGlySmectite, 0, 17.2, 50, TLpOption::Lp3},
        {MineralChlorite, 0, 14.2, 30, TLpOption::Lp2},
        {0 /* kaolinite */, 0, 7.16, 4, TLpOption::Lp2},
    };
    // 1501 points of 0.02° run from 2° to 32°.
    const TGrid grid = Grid(2.0, 0.02, 1501);
    // One simulator serves all the cases, so a result carried over from an earlier call would fail
    // the comparison too.
    TMixedLayerSimulator sim;
    std::vector<double> out;
    for (const Case& c : cases) {
        // The other slot keeps its default kind at a fraction of 0 and must add nothing to the
        // pattern.
        for (int slot = 0; slot < 2; ++slot) {
            // With a single kind present, R0 and R1 describe the same stack, so both must give the
            // same expected curve.
            for (int r = 0; r <= 1; ++r)
                for (const TLayerUnit unit :
                     {TLayerUnit::SplitInterlayer, TLayerUnit::WholeInterlayer}) {
                    // Sheets with whole interlayers re-space the atoms around the sheet when d001
                    // is not the table's; only split layers keep the table's heights then.
                    if (unit == TLayerUnit::WholeInterlayer &&
                        c.D001 != MineralItems[c.Mineral].D001)
                        continue;
                    SCOPED_TRACE(::testing::Message()
                                 << "mineral " << c.Mineral << " N " << c.N << " slot " << slot
                                 << " R" << r << " unit " << int(unit));
                    TMixedLayerParams p = OneThickness(c.N);
                    p.Unit = unit;
                    const TLayerKind kind{c.Mineral, c.Sheet, c.D001};
                    (slot == 0 ? p.A : p.B) = kind;
                    p.FractionA = slot == 0 ? 1.0 : 0.0;
                    p.Reichweite = r;
                    p.Lp = c.Lp;
                    // An empty message means the parameters are accepted; the case stops here if
                    // they are not, before a curve is compared.
                    ASSERT_EQ(CheckParams(p, grid), "");
                    sim.Simulate(p, grid, out);
                    ASSERT_EQ(out.size(), size_t(grid.PointCount));
                    const TLayerStructure& layer = BuiltInLayerStructures[LayerStructureOf(kind)];
                    std::vector<double> expected(grid.PointCount);
                    for (int i = 0; i < grid.PointCount; ++i) {
                        const double twoTheta = TwoThetaOf(grid, i);
                        // The phase from one layer to the next, in whole turns: at x = 1, 2, … the
                        // layers scatter in step. For a d001 of 10 Å the first such point is at a
                        // reciprocal spacing of 0.1.
                        const double x = ReciprocalSpacing(twoTheta, grid.Wavelength) * c.D001;
                        // The interference term is per layer, hence the further factor N for the
                        // intensity of the whole stack.
                        expected[i] =
                            LpFactor(twoTheta, c.Lp) *
                            StructureFactorSquared(layer, twoTheta / 2.0, grid.Wavelength) * c.N *
                            InterferenceTerm(c.N, x);
                    }
                    // The tolerance is taken from the highest point because the curve falls close
                    // to zero between its peaks, where a relative tolerance would measure little
                    // but rounding.
                    const double top = *std::max_element(expected.begin(), expected.end());
                    for (int i = 0; i < grid.PointCount; ++i)
                        ASSERT_NEAR(out[i], expected[i], 1e-9 * top) << "point " << i;
                }
        }
    }
}

// Every sequence of M layers written out with its probability under the Markov chain of the
// junctions, each summed as amplitudes atom plane by atom plane (ExplicitStacks.h): the intensity
// the matrix products must give.
double EnumeratedIntensity(const TMixedLayerParams& p, double twoTheta, double wavelength, int M) {
    // The amplitudes depend on kind and angle but not on the sequence, so they are worked out once
    // here and shared by all sequences. Index 0 is A and index 1 is B, as in W, P and the bits
    // below.
    const std::vector<test::TPartAmplitudes> parts = {
        test::PartAmplitudes(test::KindPlanes(p.A), p.A.D001, twoTheta, wavelength),
        test::PartAmplitudes(test::KindPlanes(p.B), p.B.D001, twoTheta, wavelength)};
    const double W[2] = {p.FractionA, 1.0 - p.FractionA};
    const TJunctions j = JunctionProbabilities(p.FractionA, p.Reichweite, p.JunctionBB);
    const double P[2][2] = {{j.AA, j.AB}, {j.BA, j.BB}};
    // R2: the first two layers by the probability of their pair, each later one by the two
    // below it.
    const TPairJunctions pairs = PairJunctionProbabilities(p.FractionA);
    // R3: the first three layers by the probability of their triple (fewer by the sum over the
    // triples they begin), each later one by the three below it.
    const TTripleJunctions triples = TripleJunctionProbabilities(p.FractionA);
    // A sequence is held as an integer: bit n is layer n counted from the bottom, 0 for A and 1
    // for B. With M = 4, bits = 6 (binary 0110) is A B B A.
    const auto bit = [](int bits, int n) { return (bits >> n) & 1; };
    // The factor that layer n adds to the probability of its sequence, given the layers below it.
    // Where the first two or three layers are weighed together, the last of them carries the joint
    // probability and those before it return 1, so that the product counts the group once.
    const auto chance = [&](int bits, int n) {
        const int kind = bit(bits, n);
        if (p.Reichweite == 3) {
            // The starting group is three layers, or the whole stack if that is shorter: for M =
            // 2, layer 0 returns 1 and layer 1 carries the sum below.
            if (n < std::min(M, 3) - 1) return 1.0;
            if (n >= 3)
                return triples.Next[bit(bits, n - 3)][bit(bits, n - 2)][bit(bits, n - 1)][kind];
            // Here n is the last layer of the starting group. The layers up to n are kept and rest
            // fills the places above them; the shift by 2 − n lets through only values that fit in
            // those places. For M = 1 and bits = 1, t takes the values 1, 3, 5 and 7, the four
            // triples that begin with B. For n = 2 only rest = 0 passes, which leaves the one
            // triple itself.
            double sum = 0.0;
            for (int rest = 0; rest < 8; ++rest) {
                const int t = (bits & ((1 << (n + 1)) - 1)) | (rest << (n + 1));
                if ((rest >> (2 - n)) == 0) sum += triples.Triple[bit(t, 0)][bit(t, 1)][bit(t, 2)];
            }
            return sum;
        }
        // R0 and R1 need only the layer directly below: the bottom layer is weighed by its
        // fraction, each later one by the junction under it.
        if (p.Reichweite != 2) return n == 0 ? W[kind] : P[(bits >> (n - 1)) & 1][kind];
        // A single layer has no pair, so its probability is the pair table summed over the layer
        // below. In taller stacks layer 1 brings in the probability of both.
        if (n == 0) return M == 1 ? pairs.Pair[0][kind] + pairs.Pair[1][kind] : 1.0;
        if (n == 1) return pairs.Pair[bits & 1][kind];
        return pairs.Next[(bits >> (n - 2)) & 1][(bits >> (n - 1)) & 1][kind];
    };
    double total = 0.0;
    std::vector<int> t(M);
    // The number of sequences doubles with each layer, 256 for M = 8, and the sum is repeated at
    // each angle, so M has to stay small.
    for (int bits = 0; bits < (1 << M); ++bits) {
        double probability = 1.0;
        for (int n = 0; n < M; ++n) {
            t[n] = (bits >> n) & 1;
            probability *= chance(bits, n);
        }
        // Layers within a stack add as amplitudes, but different stacks add as intensities; the
        // square is therefore taken per sequence, before weighting.
        total += probability * std::norm(test::StackAmplitude(parts, t, p.Unit,
                                                              p.Faces == TStackFaces::WholeAbove));
    }
    return total * LpFactor(twoTheta, p.Lp);
}

TEST(MixedLayerSimulation, MatrixProductsEqualTheSumOverEverySequence) {
    struct Case {
        double FractionA;
        int R;
        double JunctionBB;
    };
    // The fractions 2/3 for R2 and 3/4 for R3 are the least these orderings allow, where the stack
    // is strictly AAB or AAAB; 0.5 for R1 without BB is strict ABAB.
    const Case cases[] = {{0.5, 0, 0.0},  {0.8, 0, 0.0}, {0.6, 1, 0.0}, {0.5, 1, 0.0},
                          {0.3, 1, 0.2},  {0.7, 1, 0.5}, {0.8, 2, 0.0}, {2.0 / 3.0, 2, 0.0},
                          {0.85, 3, 0.0}, {0.75, 3, 0.0}};
    const TGrid grid = Grid(3.0, 0.37, 60);
    TMixedLayerSimulator sim;
    std::vector<double> out;
    for (const Case& c : cases) {
        // Stacks of 1 and 2 layers are shorter than the triple that R3 starts from, and 1 is
        // shorter than the pair of R2, so the start of the chain is tested as well as its
        // continuation.
        for (const int M : {1, 2, 3, 4, 7, 8})
            for (const TLayerUnit unit : {TLayerUnit::SplitInterlayer, TLayerUnit::WholeInterlayer})
                for (const TStackFaces faces :
                     {TStackFaces::HalfInterlayers, TStackFaces::WholeAbove}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "W_A " << c.FractionA << " R" << c.R << " M " << M << " unit "
                                 << int(unit) << " faces " << int(faces));
                    TMixedLayerParams p = OneThickness(M);
                    p.Unit = unit;
                    p.Faces = faces;
                    p.B.D001 = 17.1; // a kind's own thickness, not its table's
                    p.FractionA = c.FractionA;
                    p.Reichweite = c.R;
                    p.JunctionBB = c.JunctionBB;
                    sim.Simulate(p, grid, out);
                    for (int i = 0; i < grid.PointCount; ++i) {
                        const double expected =
                            EnumeratedIntensity(p, TwoThetaOf(grid, i), grid.Wavelength, M);
                        // The small absolute part keeps the comparison meaningful where the
                        // expected intensity is nearly zero.
                        ASSERT_NEAR(out[i], expected, 1e-9 * std::abs(expected) + 1e-6)
                            << "point " << i;
                    }
                }
    }
}

TEST(MixedLayerSimulation, ThicknessMixtureIsTheWeightedSumOfItsStacks) {
    const TGrid grid = Grid(2.0, 0.05, 400);
    TMixedLayerSimulator sim;
    TMixedLayerParams p;
    p.FractionA = 0.4;
    p.Reichweite = 1;
    p.Thickness = {TThicknessMode::LogNormal, 6.0, 0.4, 2, 20};
    p.Scale = 3.5;
    p.Background = 100.0;
    std::vector<double> mixture;
    sim.Simulate(p, grid, mixture);
    // Indexed by the number of layers, so entry 0 stands for no stack and the loop starts at 1.
    const std::vector<double> fractions = StackFractions(p.Thickness);
    // The background enters once, here, and is switched off in the single stacks; the scale stays
    // on in them, since it multiplies each stack alike.
    std::vector<double> sum(grid.PointCount, p.Background), one;
    for (int M = 1; M < int(fractions.size()); ++M) {
        // Thicknesses below the least have no weight, here M = 1.
        if (fractions[M] == 0.0) continue;
        TMixedLayerParams single = p;
        single.Thickness = {TThicknessMode::Range, 0.0, 0.0, M, M};
        single.Background = 0.0;
        sim.Simulate(single, grid, one);
        for (int i = 0; i < grid.PointCount; ++i)
            sum[i] += fractions[M] * one[i];
    }
    for (int i = 0; i < grid.PointCount; ++i)
        ASSERT_NEAR(mixture[i], sum[i], 1e-9 * sum[i]) << i;
}

TEST(MixedLayerSimulation, JunctionsKeepTheFractionsAndTheirBounds) {
    struct Case {
        double FractionA;
        int R;
        double BB;
        TJunctions Expected;
    };
    // Expected lists AA, AB, BA, BB, the lower layer first. For 0.6 without BB each B is followed
    // by A, so AB = 0.4 / 0.6 = 2/3 and AA is the remaining 1/3. In the R0 case the given BB of
    // 0.9 has no effect. For a pure kind the row of the absent one still sums to 1 and leads back
    // to the kind present.
    const Case cases[] = {
        {0.3, 0, 0.9, {0.3, 0.7, 0.3, 0.7}},         {0.5, 1, 0.0, {0.0, 1.0, 1.0, 0.0}}, // ABAB…
        {0.6, 1, 0.0, {1.0 / 3, 2.0 / 3, 1.0, 0.0}}, // no BB pair
        {0.3, 1, 0.0, {0.0, 1.0, 3.0 / 7, 4.0 / 7}}, // BB raised to 1 − 0.3/0.7
        {1.0, 1, 0.5, {1.0, 0.0, 1.0, 0.0}},         {0.0, 1, 0.5, {0.0, 1.0, 0.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.FractionA << " R" << c.R << " " << c.BB);
        const TJunctions j = JunctionProbabilities(c.FractionA, c.R, c.BB);
        EXPECT_NEAR(j.AA, c.Expected.AA, 1e-12);
        EXPECT_NEAR(j.AB, c.Expected.AB, 1e-12);
        EXPECT_NEAR(j.BA, c.Expected.BA, 1e-12);
        EXPECT_NEAR(j.BB, c.Expected.BB, 1e-12);
        // The chain is stationary at the fractions.
        EXPECT_NEAR(c.FractionA * j.AA + (1.0 - c.FractionA) * j.BA, c.FractionA, 1e-12);
    }
}

// R2: the pairs keep the fractions and are stationary under the chain; B is never followed by B
// or by AB; at W_A = 2/3 the stack is AAB AAB …, and more B than that is taken as 2/3.
TEST(MixedLayerSimulation, PairJunctionsKeepTheFractionsAndTheOrder) {
    for (const double wa : {1.0, 0.9, 0.75, 2.0 / 3.0, 0.5}) {
        SCOPED_TRACE(::testing::Message() << "W_A " << wa);
        const TPairJunctions j = PairJunctionProbabilities(wa);
        const double wb = std::min(1.0 - wa, 1.0 / 3.0);
        EXPECT_NEAR(j.Pair[0][1] + j.Pair[1][1], wb, 1e-12);
        EXPECT_NEAR(j.Pair[0][0] + j.Pair[0][1] + j.Pair[1][0] + j.Pair[1][1], 1.0, 1e-12);
        EXPECT_EQ(j.Pair[1][1], 0.0);
        EXPECT_EQ(j.Next[0][1][1], 0.0); // ABB
        EXPECT_EQ(j.Next[1][0][1], 0.0); // BAB
        for (int jj = 0; jj < 2; ++jj)
            for (int k = 0; k < 2; ++k) {
                // Moving up one layer must reproduce the pair table. At W_A = 2/3 the pairs AA, AB
                // and BA have 1/3 each, and AB is reached from AA with certainty and from BA not
                // at all: 1/3 · 1 + 1/3 · 0 = 1/3.
                double into = 0.0;
                for (int i = 0; i < 2; ++i)
                    into += j.Pair[i][jj] * j.Next[i][jj][k];
                EXPECT_NEAR(into, j.Pair[jj][k], 1e-12) << jj << k;
            }
    }
    EXPECT_NEAR(PairJunctionProbabilities(2.0 / 3.0).Next[0][0][1], 1.0, 1e-12);
}

// R3 the same over triples: no two B within three layers, the triples stationary, AAAB AAAB …
// at W_A = 3/4 and more B than that taken as 3/4.
TEST(MixedLayerSimulation, TripleJunctionsKeepTheFractionsAndTheOrder) {
    for (const double wa : {1.0, 0.9, 0.8, 0.75, 0.6}) {
        SCOPED_TRACE(::testing::Message() << "W_A " << wa);
        const TTripleJunctions j = TripleJunctionProbabilities(wa);
        const double wb = std::min(1.0 - wa, 0.25);
        double total = 0.0, b = 0.0;
        for (int x = 0; x < 8; ++x) {
            // The lowest layer is the highest bit here, the reverse of the order in
            // EnumeratedIntensity: x = 4 is B A A.
            const int i = x >> 2, jj = (x >> 1) & 1, k = x & 1;
            total += j.Triple[i][jj][k];
            b += k * j.Triple[i][jj][k];
            if (i + jj + k > 1) {
                EXPECT_EQ(j.Triple[i][jj][k], 0.0) << x;
            }
            if (i + jj + k > 0) { // a B among the three: an A follows
                EXPECT_EQ(j.Next[i][jj][k][1], 0.0) << x;
            }
            // Holds for triples of probability 0 as well, so each row of Next is a complete
            // distribution.
            EXPECT_NEAR(j.Next[i][jj][k][0] + j.Next[i][jj][k][1], 1.0, 1e-12) << x;
        }
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_NEAR(b, wb, 1e-12);
        for (int y = 0; y < 8; ++y) {
            // The same step for triples. At W_A = 3/4, AAA, AAB, ABA and BAA have 1/4 each; for y
            // = 1 (AAB), AAA gives 1/4 · 1 and BAA gives 1/4 · 0, together 1/4.
            double into = 0.0;
            for (int i = 0; i < 2; ++i)
                into += j.Triple[i][y >> 2][(y >> 1) & 1] * j.Next[i][y >> 2][(y >> 1) & 1][y & 1];
            EXPECT_NEAR(into, j.Triple[y >> 2][(y >> 1) & 1][y & 1], 1e-12) << y;
        }
    }
    EXPECT_NEAR(TripleJunctionProbabilities(0.75).Next[0][0][0][1], 1.0, 1e-12);
    EXPECT_EQ(MinFractionA(3), 0.75);
    EXPECT_EQ(MinFractionA(1), 0.0);
}

TEST(MixedLayerSimulation, StackFractions) {
    // A narrow log-normal well inside its bounds keeps its mean; β² = 0 splits the weight
    // between the neighbours of the mean; a range is uniform.
    const auto wide = StackFractions({TThicknessMode::LogNormal, 9.0, 0.05, 1, 200});
    EXPECT_NEAR(MeanStackLayers(wide), 9.0, 0.05);
    const auto sharp = StackFractions({TThicknessMode::LogNormal, 6.25, 0.0, 1, 50});
    // 0.75 · 6 + 0.25 · 7 = 6.25, the mean asked for.
    EXPECT_DOUBLE_EQ(sharp[6], 0.75);
    EXPECT_DOUBLE_EQ(sharp[7], 0.25);
    EXPECT_DOUBLE_EQ(MeanStackLayers(sharp), 6.25);
    const auto range = StackFractions({TThicknessMode::Range, 0.0, 0.0, 3, 6});
    // Entries 0 to 6; the four thicknesses 3 to 6 share the weight equally, with the mean 18 / 4 =
    // 4.5.
    EXPECT_EQ(range.size(), 7u);
    EXPECT_DOUBLE_EQ(range[2], 0.0);
    EXPECT_DOUBLE_EQ(range[3], 0.25);
    EXPECT_DOUBLE_EQ(MeanStackLayers(range), 4.5);
    // AlphaOf and MeanLayersOf undo each other when their other two arguments agree.
    EXPECT_NEAR(MeanLayersOf(AlphaOf(7.5, 0.3, 13.2), 0.3, 13.2), 7.5, 1e-12);
}

TEST(MixedLayerSimulation, ParametersOutsideTheirRangesAreNamed) {
    const TGrid grid = Grid(2.0, 0.02, 100);
    struct Case {
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*Spoil)(TMixedLayerParams&);
        const char* Message;
    };
    // NAN has an entry of its own because every ordering comparison with it is false, so a test
    // for values below 0 or above 1 would let it through.
    const Case cases[] = {
        {[](TMixedLayerParams& p) { p.FractionA = 1.01; },
         "Fraction of A must lie between 0 and 1"},
        {[](TMixedLayerParams& p) { p.FractionA = NAN; }, "Fraction of A must lie between 0 and 1"},
        {[](TMixedLayerParams& p) { p.B.D001 = 4.0; },
         "Layer thickness d001 must lie between 5 and 50 A"},
        {[](TMixedLayerParams& p) { p.Reichweite = 4; }, "Reichweite must be R0, R1, R2 or R3"},
        {[](TMixedLayerParams& p) {
             p.Reichweite = 3;
             p.FractionA = 0.74;
         },
         "R3 needs at least three A for every B: fraction of A from 0.75"},
        {[](TMixedLayerParams& p) {
             p.Reichweite = 2;
             p.FractionA = 0.66;
         },
         "R2 needs at least two A for every B: fraction of A from 0.6667"},
        {[](TMixedLayerParams& p) { p.Thickness.MaxLayers = 201; },
         "Stacks must have from 1 to 200 layers, the least not above the most"},
        {[](TMixedLayerParams& p) { p.Thickness.MeanLayers = 60; },
         "Mean number of layers must lie between the least and the most"},
        {[](TMixedLayerParams& p) { p.Thickness.Beta2 = -0.1; }, "Beta^2 must lie between 0 and 5"},
        {[](TMixedLayerParams& p) {
             p.IrradiatedLength = true;
             p.Geometry.Slit = 0;
         },
         "Goniometer radius, slit and sample length must be greater than 0"},
        {[](TMixedLayerParams& p) { p.Scale = -1; }, "Scale must not be negative"},
    };
    // The defaults must pass first; otherwise a message below might come from them and not from
    // the spoiled value.
    EXPECT_EQ(CheckParams(TMixedLayerParams{}, grid), "");
    for (const Case& c : cases) {
        TMixedLayerParams p;
        c.Spoil(p);
        EXPECT_EQ(CheckParams(p, grid), c.Message);
    }
    EXPECT_EQ(CheckParams(TMixedLayerParams{}, Grid(2.0, 0.02, 0)), "No pattern grid");
}

TEST(MixedLayerSimulation, IrradiatedPartLowersOnlyTheLowAngles) {
    // 20 cm · tan 1° / sin θ exceeds 4 cm below about 10° 2θ.
    const TGrid grid = Grid(2.0, 0.02, 1001);
    TMixedLayerSimulator sim;
    TMixedLayerParams p;
    std::vector<double> full, cut;
    // The geometry is left at its defaults, so the 20 cm, 1° and 4 cm in the expected factor have
    // to follow them if they change.
    sim.Simulate(p, grid, full);
    p.IrradiatedLength = true;
    sim.Simulate(p, grid, cut);
    for (int i = 0; i < grid.PointCount; ++i) {
        const double twoTheta = TwoThetaOf(grid, i);
        const double length = 20.0 * std::tan(Pi / 180.0) / std::sin(twoTheta / 2.0 * Pi / 180.0);
        ASSERT_NEAR(cut[i], full[i] * std::min(1.0, 4.0 / length), 1e-9 * full[i]) << twoTheta;
    }
    // At 2° the beam covers about 20 cm, of which 4 cm are sample: a factor of about 0.2.
    EXPECT_LT(cut[0], 0.25 * full[0]);
}

} // namespace
} // namespace dorvane
