// The simulation checked by the program's own reading methods: Méring's lines and the BWA
// analysis must read back what was simulated.
#include "ExplicitStacks.h"
#include "methods/BwaAnalysis.h"
#include "methods/FakeLpG2Host.h"
#include "methods/MeringLines.h"
#include "physics/StructureFactor.h"
#include "simulation/MixedLayerSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <random>

namespace dorvane {
namespace {

// The 2θ of the highest local maximum between lo and hi (degrees), refined by the parabola
// through it and its neighbours; nothing when there is none.
std::optional<double> PeakTwoTheta(const std::vector<double>& y, const TGrid& g, double lo,
                                   double hi) {
    const int first = static_cast<int>(std::ceil((lo - g.Start2Theta) / g.Step));
    const int last = static_cast<int>(std::floor((hi - g.Start2Theta) / g.Step));
    int m = -1;
    for (int i = first + 1; i < last; ++i)
        if (y[i] > y[i - 1] && y[i] >= y[i + 1] && (m < 0 || y[i] > y[m])) m = i;
    if (m < 0) return std::nullopt;
    const double a = y[m - 1], b = y[m], c = y[m + 1];
    const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
    return g.Start2Theta + (m + shift) * g.Step;
}

// The smectite percentage that Méring's line (segment index of the ordering) gives at 1/d.
double MeringPercent(int ordering, int segment, double reciprocal) {
    const TMeringSegment& s = MeringLines[ordering][segment];
    return s.y0 + (reciprocal - s.x0) / (s.x1 - s.x0) * (s.y1 - s.y0);
}

double Reciprocal(double twoTheta, double wavelength) {
    return 2.0 * std::sin(twoTheta / 2.0 * std::numbers::pi / 180.0) / wavelength;
}

// Illite-smectite on the glycolated structures, stacks of 15 to 30 layers (thinner ones shift
// the reflections further, which the method ignores). With nearest-neighbour ordering of the most
// ordered kind (IS alternating at 50 %), and with the IIS ordering of R2, both reflections read
// back the smectite content within 8 %. Random interstratification moves the reflections
// non-linearly while Méring's R0 lines are straight, so the method reads the middle of the range
// high (by up to 22 %), never low; at the ends it is within 8 %. The two tests below show that the
// stacks put the reflections there: the curve is the mean of explicit random layer sequences, and
// bare point layers in a thick random stack peak where Hendricks and Teller's closed form does,
// which the lines read as high.
TEST(MixedLayerMering, ReflectionsOfIlliteSmectiteFallOnMeringsLines) {
    const TGrid grid{2.0, 0.01, 2801, 1.5418};
    TMixedLayerSimulator sim;
    std::vector<double> y;
    struct Case {
        int R;
        double Smectite;     // %
        double Below, Above; // how far the method may read below and above it
    };
    const Case cases[] = {
        {0, 10, 8, 8}, {0, 30, 0, 22}, {0, 50, 0, 22}, {0, 70, 0, 22}, {0, 90, 8, 8}, {1, 10, 8, 8},
        {1, 20, 8, 8}, {1, 30, 8, 8},  {1, 40, 8, 8},  {1, 50, 8, 8},  {2, 10, 8, 8}, {2, 20, 8, 8},
        {2, 30, 8, 8}, {3, 5, 8, 8},   {3, 10, 8, 8},  {3, 15, 8, 8},  {3, 20, 8, 8}, {3, 25, 8, 8},
    };
    // The Méring segments of the 001/002 and 002/003 reflections: R0 from the smectite's 002
    // and 003 to the illite's 001 and 002; R1 below 50 % from the IS superstructure's 003 and
    // 005 to the same; R2 below 33 % from the IIS superstructure's 004 and 007; R3 below 25 %
    // from the IIIS superstructure's 005 and 009.
    const int segments[4][2] = {{1, 2}, {6, 8}, {3, 5}, {3, 5}};
    double previous[4] = {-1e9, -1e9, -1e9, -1e9};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "R" << c.R << " " << c.Smectite << " % smectite");
        TMixedLayerParams p;
        p.FractionA = 1.0 - c.Smectite / 100.0;
        p.Reichweite = c.R;
        p.Thickness = {TThicknessMode::Range, 0.0, 0.0, 15, 30};
        sim.Simulate(p, grid, y);
        const auto a = PeakTwoTheta(y, grid, 8.5, 10.6);
        const auto b = PeakTwoTheta(y, grid, 15.5, 17.9);
        ASSERT_TRUE(a);
        ASSERT_TRUE(b);
        const double fromA = MeringPercent(c.R, segments[c.R][0], Reciprocal(*a, grid.Wavelength));
        const double fromB = MeringPercent(c.R, segments[c.R][1], Reciprocal(*b, grid.Wavelength));
        for (const double read : {fromA, fromB}) {
            EXPECT_GE(read, c.Smectite - c.Below - 1e-9);
            EXPECT_LE(read, c.Smectite + c.Above + 1e-9);
        }
        // The two reflections migrate unlike each other: at 30 % random smectite their readings
        // lie 8.8 % apart.
        EXPECT_NEAR(fromA, fromB, c.R == 0 ? 9.0 : 8.0);
        // More smectite moves both reflections towards the smectite's.
        EXPECT_GT(fromA + fromB, previous[c.R]);
        previous[c.R] = fromA + fromB;
    }
}

// The stack written out layer by layer: random sequences of M layers drawn from the Markov chain
// of the junctions, the same number for every M of the thickness range, each summed as the
// amplitudes of its atom planes (ExplicitStacks.h) and squared, and the squares averaged. The
// sequences go into `batches` groups, each holding every thickness equally, so the spread between
// the groups gives the sampling error.
struct TSampledStacks {
    std::vector<std::vector<double>> Batches; // the mean intensity of each group, Lp applied
    std::vector<double> Mean, Error;          // their mean and its standard error
};

TSampledStacks SampleStacks(const TMixedLayerParams& p, const TGrid& grid, int perThickness,
                            int batches, uint64_t seed) {
    const int n = grid.PointCount;
    const test::TKindPlanes planes[2] = {test::KindPlanes(p.A), test::KindPlanes(p.B)};
    std::vector<std::vector<test::TPartAmplitudes>> parts(n);
    for (int i = 0; i < n; ++i) {
        const double twoTheta = grid.Start2Theta + i * grid.Step;
        parts[i] = {test::PartAmplitudes(planes[0], p.A.D001, twoTheta, grid.Wavelength),
                    test::PartAmplitudes(planes[1], p.B.D001, twoTheta, grid.Wavelength)};
    }
    const TJunctions j = JunctionProbabilities(p.FractionA, p.Reichweite, p.JunctionBB);
    const double follow[2] = {j.AB, j.BB}; // the probability that B follows A, B
    const TPairJunctions pairs = PairJunctionProbabilities(p.FractionA);
    const TTripleJunctions triples = TripleJunctionProbabilities(p.FractionA);
    std::mt19937_64 random(seed);
    const auto uniform = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };

    TSampledStacks out;
    out.Batches.assign(batches, std::vector<double>(n, 0.0));
    std::vector<int> t;
    for (int M = p.Thickness.MinLayers; M <= p.Thickness.MaxLayers; ++M) {
        for (int s = 0; s < perThickness; ++s) {
            t.resize(M);
            if (p.Reichweite == 3) {
                // The first triple by its probability, each later layer by the three below it.
                double u = uniform();
                int x = 0;
                while (x < 7 && u >= triples.Triple[x >> 2][(x >> 1) & 1][x & 1])
                    u -= triples.Triple[x >> 2][(x >> 1) & 1][x & 1], ++x;
                for (int m = 0; m < std::min(M, 3); ++m)
                    t[m] = (x >> (2 - m)) & 1;
                for (int m = 3; m < M; ++m)
                    t[m] = uniform() < triples.Next[t[m - 3]][t[m - 2]][t[m - 1]][1] ? 1 : 0;
            } else if (p.Reichweite == 2) {
                // The first pair by its probability, each later layer by the two below it.
                const double u = uniform();
                const double toAA = pairs.Pair[0][0], toAB = toAA + pairs.Pair[0][1];
                const double toBA = toAB + pairs.Pair[1][0];
                t[0] = u < toAB ? 0 : 1;
                t[1] = u < toAA ? 0 : u < toAB ? 1 : u < toBA ? 0 : 1;
                for (int m = 2; m < M; ++m)
                    t[m] = uniform() < pairs.Next[t[m - 2]][t[m - 1]][1] ? 1 : 0;
            } else {
                t[0] = uniform() < 1.0 - p.FractionA ? 1 : 0;
                for (int m = 1; m < M; ++m)
                    t[m] = uniform() < follow[t[m - 1]] ? 1 : 0;
            }
            std::vector<double>& batch = out.Batches[s % batches];
            for (int i = 0; i < n; ++i)
                batch[i] += std::norm(test::StackAmplitude(parts[i], t, p.Unit));
        }
    }
    const double perBatch =
        double(perThickness) / batches * (p.Thickness.MaxLayers - p.Thickness.MinLayers + 1);
    out.Mean.assign(n, 0.0);
    out.Error.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double lp = LpFactor(grid.Start2Theta + i * grid.Step, p.Lp);
        for (std::vector<double>& batch : out.Batches) {
            batch[i] *= lp / perBatch;
            out.Mean[i] += batch[i] / batches;
        }
        for (const std::vector<double>& batch : out.Batches)
            out.Error[i] += (batch[i] - out.Mean[i]) * (batch[i] - out.Mean[i]);
        out.Error[i] = std::sqrt(out.Error[i] / (batches - 1) / batches);
    }
    return out;
}

// The curve the matrix products give for thick stacks against the mean of explicit random
// sequences of layers (about 2 % sampling error a point): point by point and in the positions
// of the 001/002 and 002/003 reflections they must agree within the sampling error, random and
// ordered (R1 and R2). So where the positions leave Méring's lines (the test above), the stacks
// themselves put them there.
TEST(MixedLayerMering, CurveEqualsTheMeanOfSampledLayerSequences) {
    const TGrid grid{8.4, 0.02, 481, 1.5418};
    const double windows[2][2] = {{8.5, 10.6}, {15.5, 17.9}};
    struct Case {
        int R;
        double Smectite;
    };
    const Case cases[] = {{0, 30}, {0, 50}, {0, 70}, {1, 30}, {1, 50},
                          {2, 20}, {2, 30}, {3, 10}, {3, 20}};
    constexpr int Batches = 32;
    TMixedLayerSimulator sim;
    std::vector<double> y;
    uint64_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "R" << c.R << " " << c.Smectite << " % smectite");
        TMixedLayerParams p;
        p.FractionA = 1.0 - c.Smectite / 100.0;
        p.Reichweite = c.R;
        p.Thickness = {TThicknessMode::Range, 0.0, 0.0, 15, 30};
        sim.Simulate(p, grid, y);
        const TSampledStacks sampled = SampleStacks(p, grid, 64, Batches, ++seed);
        // Neighbouring points share their samples, so single points stray by up to about 4
        // errors now and then; a fault that moves the whole curve by two errors shows in the
        // mean square.
        double squares = 0.0;
        for (int i = 0; i < grid.PointCount; ++i) {
            const double z = (y[i] - sampled.Mean[i]) / sampled.Error[i];
            EXPECT_LT(std::abs(z), 5.0) << "at " << grid.Start2Theta + i * grid.Step << "°";
            squares += z * z;
        }
        EXPECT_LT(squares / grid.PointCount, 3.0);
        for (const auto& w : windows) {
            const auto matrix = PeakTwoTheta(y, grid, w[0], w[1]);
            const auto mean = PeakTwoTheta(sampled.Mean, grid, w[0], w[1]);
            ASSERT_TRUE(matrix && mean);
            double spread = 0.0;
            for (const std::vector<double>& batch : sampled.Batches) {
                const auto b = PeakTwoTheta(batch, grid, w[0], w[1]);
                ASSERT_TRUE(b);
                spread += (*b - *mean) * (*b - *mean);
            }
            const double error = std::sqrt(spread / (Batches - 1) / Batches);
            EXPECT_NEAR(*matrix, *mean, 4.0 * error + 0.002)
                << "window " << w[0] << "°, sampling error " << error << "°";
        }
    }
}

// Random interstratification of two kinds of point scatterer spaced d_A and d_B, infinitely
// thick: Hendricks & Teller's closed form I/N = Re[(1 + Φ)/(1 − Φ)], Φ = W_A e^{2πiqd_A} +
// W_B e^{2πiqd_B}, times the scatterer's f² and Lp, gives the positions of the random stack's
// reflections with no layer structure and no effect of the stacks' thickness. The simulation of
// such layers in thick stacks must find the same maxima; and Méring's straight lines read these
// maxima high in the middle of the range just as they read the simulated I/S: the bias is in the
// interference of random stacks.
TEST(MixedLayerMering, RandomPointLayersPeakWhereHendricksAndTellerSay) {
    auto structures = BuiltInLayerStructures;
    const TLayerKind illite{MineralIllite, 0, 10.0}, glycolated{MineralGlySmectite, 0, 16.9};
    for (const TLayerKind& kind : {illite, glycolated}) {
        TLayerStructure point{};
        point.Positions[0].Z = 0.0f;
        point.Positions[0].Slots[0] = {kO0, 1.0};
        structures[LayerStructureOf(kind)] = point;
    }
    const TGrid grid{8.4, 0.002, 4801, 1.5418};
    const double windows[2][2] = {{8.5, 10.6}, {15.5, 17.9}};
    const int segments[2] = {1, 2}; // R0: smectite 002 – illite 001, smectite 003 – illite 002
    TMixedLayerSimulator sim(structures);
    std::vector<double> y, closed(grid.PointCount);
    for (const double smectite : {10.0, 30.0, 50.0, 70.0, 90.0}) {
        SCOPED_TRACE(::testing::Message() << smectite << " % smectite");
        TMixedLayerParams p;
        p.A = illite;
        p.B = glycolated;
        p.FractionA = 1.0 - smectite / 100.0;
        p.Unit = TLayerUnit::SplitInterlayer;
        p.Thickness = {TThicknessMode::Range, 0.0, 0.0, 150, 200};
        sim.Simulate(p, grid, y);
        for (int i = 0; i < grid.PointCount; ++i) {
            const double twoTheta = grid.Start2Theta + i * grid.Step;
            const double q = ReciprocalSpacing(twoTheta, grid.Wavelength);
            const double f = ScatteringAmplitudes(twoTheta / 2.0, grid.Wavelength)[kO0];
            const std::complex<double> phi =
                p.FractionA * std::polar(1.0, 2.0 * std::numbers::pi * q * illite.D001) +
                (1.0 - p.FractionA) * std::polar(1.0, 2.0 * std::numbers::pi * q * glycolated.D001);
            closed[i] = LpFactor(twoTheta, p.Lp) * f * f * std::real((1.0 + phi) / (1.0 - phi));
        }
        for (int w = 0; w < 2; ++w) {
            const auto simulated = PeakTwoTheta(y, grid, windows[w][0], windows[w][1]);
            const auto expected = PeakTwoTheta(closed, grid, windows[w][0], windows[w][1]);
            ASSERT_TRUE(simulated) << "window " << windows[w][0];
            ASSERT_TRUE(expected) << "window " << windows[w][0];
            EXPECT_NEAR(*simulated, *expected, 0.005);
            const double read =
                MeringPercent(0, segments[w], Reciprocal(*expected, grid.Wavelength));
            if (smectite == 50.0) {
                EXPECT_GT(read, smectite + 10.0) << "window " << windows[w][0];
            }
        }
    }
}

// A pure glycolated smectite simulated from a log-normal distribution of stack thicknesses: the
// BWA analysis of its 001 gives the distribution's mean back.
TEST(MixedLayerBwa, AnalysisOfASimulatedSmectiteGivesTheMeanBack) {
    struct Case {
        double MeanLayers, Beta2;
        TLayerUnit Unit;
    };
    const Case cases[] = {
        {3.0, 0.1, TLayerUnit::WholeInterlayer}, {5.0, 0.3, TLayerUnit::WholeInterlayer},
        {8.0, 0.2, TLayerUnit::WholeInterlayer}, {12.0, 0.3, TLayerUnit::WholeInterlayer},
        {4.0, 0.2, TLayerUnit::SplitInterlayer}, {10.0, 0.2, TLayerUnit::SplitInterlayer},
    };
    test::FakeLpG2Host host;
    host.Chart.Start2Theta = 1.0;
    host.Chart.Step = 0.01;
    host.Chart.PointCount = 1001;
    host.Selection.SelectionFirst = 150; // 2.5° to 9°, past halfway to the origin
    host.Selection.SelectionLast = 800;
    TG2Tab g2;
    g2.Minerals = MineralGlySmectite;
    MineralsClick(g2, TG2Sender::Minerals);
    const TGrid grid{1.0, 0.01, 1001, host.Chart.Wavelength};
    TMixedLayerSimulator sim;
    std::vector<double> y;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mean " << c.MeanLayers << " beta2 " << c.Beta2);
        TMixedLayerParams p;
        p.A = {MineralGlySmectite, 0, 16.9};
        p.FractionA = 1.0;
        p.Unit = c.Unit;
        // Up to the analysis's distribution limit of 25 layers.
        p.Thickness = {TThicknessMode::LogNormal, c.MeanLayers, c.Beta2, 1, 25};
        sim.Simulate(p, grid, y);
        const double top = *std::max_element(y.begin() + 150, y.begin() + 801);
        for (int i = 0; i < grid.PointCount; ++i)
            host.Diffractogram->Counts[i] = static_cast<int32_t>(std::lround(y[i] / top * 1.0e7));
        auto bwa = std::make_unique<TBwaTab>();
        RecalculateBtnClick(
            *bwa, TBwaInputs{*host.Diffractogram, host.Chart, host.Selection, g2, TLpOption::Lp2},
            true, host);
        ASSERT_TRUE(bwa->BwaDone);
        const double mean = MeanStackLayers(StackFractions(p.Thickness)) * 16.9 * 0.1; // nm
        EXPECT_NEAR(bwa->MeanThickness, mean, 0.02 * mean);
    }
}

} // namespace
} // namespace dorvane
