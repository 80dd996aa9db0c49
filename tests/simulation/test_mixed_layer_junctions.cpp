// Every plane once, at every junction. The stacks are written out here plane by plane from the
// structure table's atoms (tests/simulation/ExplicitStacks.h), not from the simulation's halves
// of a layer; both orders of every pair of unlike layers occur among the sequences.

#include "ExplicitStacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dorvane {
namespace {

// The kinds the window offers: every mineral with each sheet it can have.
std::vector<TLayerKind> OfferedKinds() {
    std::vector<TLayerKind> kinds;
    for (int m = 0; m < MineralItemCount; ++m) {
        const TMineralItem& item = MineralItems[m];
        if (item.TriStructure >= 0)
            for (int sheet : {0, 1})
                kinds.push_back({m, sheet, item.D001});
        else
            kinds.push_back({m, std::max(item.FixedOctSheet, 0), item.D001});
    }
    return kinds;
}

// Random stacks of two and three layers, half of each kind: the mean of |F|² over the twelve
// sequences, each with its probability.
double ExplicitIntensity(const TMixedLayerParams& p, double twoTheta, double wavelength) {
    const std::vector<test::TPartAmplitudes> parts = {
        test::PartAmplitudes(test::KindPlanes(p.A), p.A.D001, twoTheta, wavelength),
        test::PartAmplitudes(test::KindPlanes(p.B), p.B.D001, twoTheta, wavelength)};
    double total = 0.0;
    for (int M = 2; M <= 3; ++M)
        for (int bits = 0; bits < (1 << M); ++bits) {
            std::vector<int> t(M);
            for (int n = 0; n < M; ++n)
                t[n] = (bits >> n) & 1;
            total += 0.5 / (1 << M) *
                     std::norm(test::StackAmplitude(parts, t, p.Unit,
                                                    p.Faces == TStackFaces::WholeAbove));
        }
    return total * LpFactor(twoTheta, p.Lp);
}

TEST(MixedLayerJunctions, EveryPairOfKindsAgreesWithExplicitSequences) {
    const TGrid grid{2.0, 0.5, 117, 1.5418};
    TMixedLayerSimulator sim;
    std::vector<double> out;
    const std::vector<TLayerKind> kinds = OfferedKinds();
    ASSERT_EQ(kinds.size(), size_t(LayerStructureCount));
    for (const TLayerKind& a : kinds)
        for (const TLayerKind& b : kinds)
            for (const TLayerUnit unit : {TLayerUnit::WholeInterlayer, TLayerUnit::SplitInterlayer})
                for (const TStackFaces faces :
                     {TStackFaces::HalfInterlayers, TStackFaces::WholeAbove}) {
                    SCOPED_TRACE(::testing::Message()
                                 << MineralItems[a.Mineral].Caption << " " << a.OctSheet << " / "
                                 << MineralItems[b.Mineral].Caption << " " << b.OctSheet << " unit "
                                 << int(unit) << " faces " << int(faces));
                    TMixedLayerParams p;
                    p.A = a;
                    p.B = b;
                    p.FractionA = 0.5;
                    p.Reichweite = 0;
                    p.Thickness = {TThicknessMode::Range, 0.0, 0.0, 2, 3};
                    p.Unit = unit;
                    p.Faces = faces;
                    sim.Simulate(p, grid, out);
                    std::vector<double> expected(grid.PointCount);
                    for (int i = 0; i < grid.PointCount; ++i)
                        expected[i] =
                            ExplicitIntensity(p, grid.Start2Theta + i * grid.Step, grid.Wavelength);
                    const double top = *std::max_element(expected.begin(), expected.end());
                    double worst = 0.0;
                    for (int i = 0; i < grid.PointCount; ++i)
                        worst = std::max(worst, std::abs(out[i] - expected[i]) / top);
                    EXPECT_LT(worst, 1e-9);
                }
}

} // namespace
} // namespace dorvane
