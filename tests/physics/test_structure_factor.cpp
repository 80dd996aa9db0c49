/*
 * Checks the built-in scattering and layer tables, then the structure factor summed from them. The
 * tables are tested by electron sums, single entries and the order of their planes.
 * StructureFactorSquared is held against DirectG2, which has its own coefficients and is fed
 * separately written layer lists, so a slip in either the tables or the summing shows up as a
 * difference. G2AtOrder turns a basal order into the angle the tested function takes, while
 * DirectG2 starts from the order itself.
 */
#include "physics/StructureFactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace dorvane {
namespace {

// The wavelength of copper Kα in ångströms. Both evaluations use it, so they are compared at the
// same angles.
constexpr double CuK = 1.5418;

TEST(ScatteringTables, EachSetSumsToItsElectronCount) {
    // f at q = 0 is the sum of the coefficients: the scatterer's electrons.
    const double electrons[] = {1.0, 6.0, 8.0, 9.0, 10.0, 11.5, 12.0, 18.0, 24.0};
    for (int set = 0; set < ScatteringSetCount; ++set)
        EXPECT_NEAR(ScatteringFactor(set, 0.0), electrons[set], 0.03) << set;
    // Nine is one past the last set; the answer is 0 and no coefficient is read.
    EXPECT_EQ(ScatteringFactor(9, 0.0), 0.0);
}

TEST(ScatteringTables, SpotValues) {
    EXPECT_FLOAT_EQ(ScatteringCoefficients[7].C[4], -16.3314f);
    EXPECT_FLOAT_EQ(ScatteringCoefficients[5].C[1], 27.5813f);
    // Glycol smectite, tri-: Si at 5.7 Å, the octahedral sheet M 6 + Fe 0 at position 7.
    const TLayerStructure& s = BuiltInLayerStructures[11];
    // Position numbers in the comments count from 1, the array from 0: position 7 is Positions[6].
    EXPECT_FLOAT_EQ(s.Positions[4].Z, 5.7f);
    EXPECT_EQ(s.Positions[4].Slots[0].Kind, kSi);
    EXPECT_EQ(s.Positions[6].Slots[0].Kind, kM);
    EXPECT_EQ(s.Positions[6].Slots[0].Occupancy, 6.0);
    EXPECT_EQ(s.Positions[6].Slots[1].Kind, kFe);
    // A shorter layer leaves its last positions at occupancy 0, which is how an unused position is
    // recognised.
    EXPECT_EQ(s.Positions[13].Slots[0].Occupancy, 0.0); // 13 positions only
    // 2-water smectite, di-: all 15 positions, Na at 15 Å.
    EXPECT_FLOAT_EQ(BuiltInLayerStructures[8].Positions[14].Z, 15.0f);
    EXPECT_EQ(BuiltInLayerStructures[8].Positions[14].Slots[0].Kind, kNa);
    EXPECT_EQ(BuiltInLayerStructures[8].Positions[3].Slots[0].Kind, kH2OInterlayer);
    // Serpentine: Fe 2 + M 1 at 6.15 Å.
    EXPECT_EQ(BuiltInLayerStructures[1].Positions[3].Slots[0].Kind, kFe);
    EXPECT_EQ(BuiltInLayerStructures[1].Positions[3].Slots[1].Occupancy, 1.0);
    EXPECT_STREQ(MineralItems[5].Caption, "Mg-vermiculate");
    EXPECT_EQ(MineralItems[7].D001, 14.8);
    // Structure 9 is the trioctahedral 2-water smectite, which the test of the basal orders below
    // also uses with a spacing of 14.8 Å.
    EXPECT_EQ(MineralItems[7].TriStructure, 9);
    EXPECT_EQ(MineralItems[8].OctahedralPosition, 7);
}

TEST(ScatteringTables, EveryStructureIsWellFormed) {
    for (const TLayerStructure& s : BuiltInLayerStructures)
        for (const TLayerPosition& p : s.Positions)
            for (const TScatterer& slot : p.Slots) {
                EXPECT_LE(slot.Kind, ScatteringKindCount);
                // A slot without a scatterer must not carry an occupancy, because the next test
                // tells used positions from unused ones by occupancy alone.
                if (slot.Kind == kNone) {
                    EXPECT_EQ(slot.Occupancy, 0.0);
                }
            }
}

// Each plane's part goes up with its height, a 2:1 sheet has its one central plane midway
// between its basal oxygens (the mixed-layer simulation halves the sheet there), and the 1:1
// layers have none.
TEST(ScatteringTables, EveryPlaneHasItsPartInOrder) {
    for (int k = 0; k < LayerStructureCount; ++k) {
        SCOPED_TRACE(k);
        const TLayerStructure& s = BuiltInLayerStructures[k];
        int centrals = 0;
        // The start values lie outside any layer height, so the first oxygen found replaces both.
        double centre = 0.0, lowestO = 1e9, highestO = -1e9;
        for (int i = 0; i < LayerPositionCount; ++i) {
            const TLayerPosition& p = s.Positions[i];
            // Unused positions have no meaningful height or part and would spoil the comparisons.
            if (p.Slots[0].Occupancy == 0.0 && p.Slots[1].Occupancy == 0.0) continue;
            // Compared only when the position before is in use. Equal heights are allowed, since
            // two kinds of scatterer may share a plane.
            if (i > 0 && s.Positions[i - 1].Slots[0].Occupancy != 0.0) {
                EXPECT_LE(s.Positions[i - 1].Z, p.Z) << i;
                EXPECT_LE(s.Positions[i - 1].Part, p.Part) << i;
            }
            if (p.Part == TLayerPart::CentralPlane) ++centrals, centre = p.Z;
            // The oxygens inside the sheet are met here too, but only the extremes matter, and
            // those are the basal planes. For illite they lie at 1.7 and 8.3 Å, which puts the
            // middle at 5 Å, the height of its octahedral plane.
            if (p.Slots[0].Kind == kO) {
                lowestO = std::min(lowestO, double(p.Z));
                highestO = std::max(highestO, double(p.Z));
                EXPECT_NE(p.Part, TLayerPart::InterlayerBelow);
                EXPECT_NE(p.Part, TLayerPart::InterlayerAbove);
            }
        }
        // The first two structures are the 1:1 layers; a structure inserted before them or between
        // them would break this test of the index.
        const bool oneToOne = k <= 1;
        EXPECT_EQ(centrals, oneToOne ? 0 : 1);
        if (!oneToOne) {
            // The tolerance leaves room for heights that are stored in single precision.
            EXPECT_NEAR(centre, (lowestO + highestO) / 2.0, 1e-5);
        }
    }
}

TEST(TemperatureAndSpacing, Formulas) {
    // θ = 30°: 2 sin θ / λ = 1/λ; exp(-B · 0.25 / λ²).
    EXPECT_NEAR(ReciprocalSpacing(60.0, CuK), 1.0 / CuK, 1e-12);
    // The two functions take different angles: ReciprocalSpacing above is given 2θ = 60°, this one
    // θ = 30° itself. With B = 2 the exponent is -2 · 0.25 / λ² = -0.5 / λ².
    EXPECT_NEAR(TemperatureFactor(30.0, 2.0, CuK), std::exp(-0.5 / (CuK * CuK)), 1e-12);
    EXPECT_EQ(TemperatureFactor(0.0, 11.0, CuK), 1.0);
}

TEST(StructureFactorSquared, IlliteAtTheOriginIsItsSquaredElectronCount) {
    // All phases 0, no temperature damping: (2·0.89·18 + 2·6·9 + 2·4·12 + 2·(4·9 + 2·10)
    // + 4·11.5)² = 394.04², within the fits' deviation from whole electron counts.
    const double g2 = StructureFactorSquared(BuiltInLayerStructures[4], 0.0, CuK);
    // 0.4 % on the square allows about 0.2 % on the amplitude, or 0.8 of the 394 electrons.
    EXPECT_NEAR(g2, 394.04 * 394.04, 394.04 * 394.04 * 0.004);
}

// An evaluation of the same sum from the published layer model, written out here again.
struct Atom {
    double Z;
    std::string Kind;
    double N;
};

// With inPhase every plane scatters in phase: the square of the layer's whole amplitude at
// that angle, the scale against which a sum that nearly cancels is compared.
double DirectG2(const std::vector<Atom>& layer, double d, int order, bool inPhase = false) {
    static const double c[9][5] = {{0.0019, -0.0321, 0.6853, -0.0402, 0.3855},
                                   {0.9155, 3.5601, -7.4819, 12.314, -3.3153},
                                   {1.3641, -0.6136, 13.0097, -7.9226, 2.1625},
                                   {1.4415, -1.3709, 15.7765, -13.7247, 6.8675},
                                   {0.3425, 11.2534, 5.7734, -12.9302, 5.5675},
                                   {-0.5238, 27.5813, -32.9244, 18.9622, -1.5941},
                                   {-0.3639, 31.7591, -46.1761, 33.3949, -6.6261},
                                   {4.0544, 15.0697, -21.1472, 36.3321, -16.3314},
                                   {4.2882, 17.1713, 22.5941, -33.2686, 13.2267}};
    const double s = order * CuK / (2.0 * d); // sin θ
    // The same as order / d: for the first order at 10 Å, s = 0.07709 and q = 0.1.
    const double q = 2.0 * s / CuK;
    // At q = 0 this is 1, so f becomes the plain sum of a set's coefficients; at q = 0.1 it is 1 /
    // 1.02 = 0.98.
    const double u = 1.0 / (2.0 * q * q + 1.0);
    const auto f = [&](int set) {
        return c[set][0] + c[set][1] * u + c[set][2] * u * u + c[set][3] * u * u * u +
               c[set][4] * u * u * u * u;
    };
    const auto T = [&](double B) { return std::exp(-B * s * s / (CuK * CuK)); };
    std::map<std::string, double> F = {{"O", f(3) * T(2)},    {"H", f(0) * T(1.5)},
                                       {"Si", f(6) * T(1.5)}, {"M", f(5) * T(1.5)},
                                       {"K", f(7) * T(1.5)},  {"Na", f(4) * T(1.5)}};
    // OH and H2O are put together from O and H after damping, so each atom keeps its own B. These
    // lines must therefore follow the filling of the map.
    F["OH"] = F["O"] + F["H"];
    F["H2O"] = F["O"] + 2 * F["H"];
    F["H2O*"] = (f(3) + 2 * f(0)) * T(11); // interlayer water, damped as a whole
    // One glycol unit is three H, one C and one O, damped as a whole like the interlayer water.
    F["Gly"] = (3 * f(0) + f(1) + f(2)) * T(11);
    double A = 0, B = 0;
    for (const Atom& a : layer) {
        // The phase is 2π · Z · order / d. A plane at 5 Å in a 10 Å layer has phase π in the first
        // order and counts with the opposite sign to one at 0.
        const double phi = inPhase ? 0.0 : 2 * std::numbers::pi * a.Z * q;
        // With at(), a misspelt kind throws; operator[] would quietly add a scatterer of strength
        // 0.
        A += a.N * F.at(a.Kind) * std::cos(phi);
        B += a.N * F.at(a.Kind) * std::sin(phi);
    }
    return A * A + B * B;
}

// The potassium plane is listed at both ends, 0 and 10 Å, with 0.89 each, as in the electron count
// above. The heights mirror each other about the octahedral plane at 5 Å.
const std::vector<Atom> Illite = {{0, "K", 0.89},  {1.7, "O", 6},    {2.28, "Si", 4},
                                  {3.935, "O", 4}, {3.935, "OH", 2}, {5, "M", 4},
                                  {6.065, "O", 4}, {6.065, "OH", 2}, {7.72, "Si", 4},
                                  {8.3, "O", 6},   {10, "K", 0.89}};
// The planes mirror each other about 8.45 Å, half of the 16.9 Å spacing: 0.51 + 16.39 = 16.9.
const std::vector<Atom> GlySmectite = {
    {0.51, "H2O", 1.2},  {1.38, "Gly", 1.7},  {2.33, "Gly", 1.7}, {5.18, "O", 6},
    {5.75, "Si", 4},     {7.39, "O", 4},      {7.39, "OH", 2},    {8.45, "M", 4},
    {9.51, "O", 4},      {9.51, "OH", 2},     {11.15, "Si", 4},   {11.72, "O", 6},
    {14.57, "Gly", 1.7}, {15.52, "Gly", 1.7}, {16.39, "H2O", 1.2}};

// The two-water smectites: the same interlayer on both sides, di- and trioctahedral.
std::vector<Atom> TwoWaterSmectite(bool tri) {
    // The trioctahedral layer holds 6 octahedral cations in place of 4, and its Si planes lie 0.05
    // Å further from the centre.
    return {{0, "Na", 0.6},       {0.35, "H2O", 0.69}, {1.06, "H2O", 0.69},
            {1.2, "H2O*", 1.4},   {4.23, "O", 6},      {tri ? 4.75 : 4.8, "Si", 4},
            {6.44, "O", 4},       {6.44, "OH", 2},     {7.5, "M", tri ? 6.0 : 4.0},
            {8.56, "O", 4},       {8.56, "OH", 2},     {tri ? 10.25 : 10.2, "Si", 4},
            {10.77, "O", 6},      {13.8, "H2O*", 1.4}, {13.94, "H2O", 0.69},
            {14.65, "H2O", 0.69}, {15, "Na", 0.6}};
}

// Solves Bragg's law for θ in degrees, not 2θ: order 1 at 10 Å gives sin θ = 0.0771 and θ = 4.42°.
// The order times λ must not exceed 2d, or asin has no real answer; the sixth order at 10 Å still
// gives only 0.46.
double G2AtOrder(int structure, double d, int order) {
    const double theta = std::asin(order * CuK / (2.0 * d)) * 180.0 / std::numbers::pi;
    return StructureFactorSquared(BuiltInLayerStructures[structure], theta, CuK);
}

TEST(StructureFactorSquared, BasalOrdersMatchADirectSum) {
    const struct {
        const char* Name;
        int Structure;
        double D;
        std::vector<Atom> Layer;
    } cases[] = {
        {"illite", 4, 10.0, Illite},
        {"glycol smectite, di-", 10, 16.9, GlySmectite},
        {"2-water smectite, di-", 8, 14.8, TwoWaterSmectite(false)},
        {"2-water smectite, tri-", 9, 14.8, TwoWaterSmectite(true)},
    };
    for (const auto& c : cases)
        for (int l = 1; l <= 6; ++l) {
            const double direct = DirectG2(c.Layer, c.D, l);
            const double scale = DirectG2(c.Layer, c.D, l, true);
            // Measured against the in-phase sum: where the planes nearly cancel, a tolerance
            // relative to the small result would demand more digits than the terms have.
            EXPECT_NEAR(G2AtOrder(c.Structure, c.D, l), direct, scale * 1e-6)
                << c.Name << " order " << l;
        }
}

TEST(StructureFactorSquared, HigherOrdersOutshineTheFirstAsInClayPatterns) {
    // In illite's first order the potassium planes (phase 0) and the octahedral plane (phase π)
    // work against each other, which keeps the amplitude small. Only ratios are tested, so the
    // scale of the results does not matter.
    EXPECT_GT(G2AtOrder(4, 10.0, 3), 5 * G2AtOrder(4, 10.0, 1));
    EXPECT_GT(G2AtOrder(4, 10.0, 5), 5 * G2AtOrder(4, 10.0, 1));
    EXPECT_GT(G2AtOrder(12, 14.2, 2), 10 * G2AtOrder(12, 14.2, 1));
    EXPECT_GT(G2AtOrder(12, 14.2, 3), 10 * G2AtOrder(12, 14.2, 1));
}

} // namespace
} // namespace dorvane
