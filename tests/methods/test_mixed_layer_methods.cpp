// The simulation checked by the program's own reading methods: Méring's lines and the BWA
// analysis must read back what was simulated.
#include "FakeLpG2Host.h"
#include "methods/BwaAnalysis.h"
#include "methods/MeringLines.h"
#include "methods/MixedLayerSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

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

// Illite-smectite on the glycolated structures, stacks of 15 to 30 layers (thinner ones shift the reflections further, which the method ignores). With nearest-neighbour
// ordering of the most ordered kind (IS alternating at 50 %) both reflections read back the
// smectite content within 8 %. Random interstratification moves the reflections non-linearly
// while Méring's R0 lines are straight, so the method reads the middle of the range high (by up
// to 22 %), never low; at the ends it is within 8 %.
TEST(MixedLayerMering, ReflectionsOfIlliteSmectiteFallOnMeringsLines) {
    const TGrid grid{2.0, 0.01, 2801, 1.5418};
    TMixedLayerSimulator sim;
    std::vector<double> y;
    struct Case {
        int R;
        double Smectite;    // %
        double Below, Above; // how far the method may read below and above it
    };
    const Case cases[] = {
        {0, 10, 8, 8},  {0, 30, 0, 22}, {0, 50, 0, 22}, {0, 70, 0, 22}, {0, 90, 8, 8},
        {1, 10, 8, 8},  {1, 20, 8, 8},  {1, 30, 8, 8},  {1, 40, 8, 8},  {1, 50, 8, 8},
    };
    // The Méring segments of the 001/002 and 002/003 reflections: R0 from the smectite's 002
    // and 003 to the illite's 001 and 002; R1 below 50 % from the IS superstructure's 003 and
    // 005 to the same.
    const int segments[2][2] = {{1, 2}, {6, 8}};
    double previous[2] = {0.0, 0.0};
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
        EXPECT_NEAR(fromA, fromB, 8.0);
        // More smectite moves both reflections towards the smectite's.
        if (c.Smectite > 10) {
            EXPECT_GT(fromA + fromB, previous[c.R]);
        }
        previous[c.R] = fromA + fromB;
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
    host.Wykres.Start2Theta = 1.0;
    host.Wykres.Step = 0.01;
    host.Wykres.PointCount = 1001;
    host.Selection.SelectionFirst = 150; // 2.5° to 9°, past halfway to the origin
    host.Selection.SelectionLast = 800;
    TG2Tab g2;
    g2.Minerals = MineralGlySmectite;
    MineralsClick(g2, TG2Sender::Minerals);
    const TGrid grid{1.0, 0.01, 1001, host.Wykres.Wavelength};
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
            host.Pattern->Counts[i] = static_cast<int32_t>(std::lround(y[i] / top * 1.0e7));
        auto bwa = std::make_unique<TBwaTab>();
        RecalculateBtnClick(*bwa, TBwaInputs{*host.Pattern, host.Wykres, host.Selection, g2,
                                             TLpOption::Lp2},
                            true, host.Messages);
        ASSERT_TRUE(bwa->BwaDone);
        const double mean = MeanStackLayers(StackFractions(p.Thickness)) * 16.9 * 0.1; // nm
        EXPECT_NEAR(bwa->MeanThickness, mean, 0.02 * mean);
    }
}

} // namespace
} // namespace dorvane
