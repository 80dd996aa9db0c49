#pragma once
// One-dimensional simulation of the basal (00l) reflections of a mixed-layer clay: stacks of two
// kinds of layer A and B, interstratified at random (R0), with nearest-neighbour ordering (R1),
// with the ordering in which every B is followed by at least two A (R2, the IIS ordering of
// illite-smectite) or by at least three A (R3, IIIS), with a distribution of stack thicknesses,
// times the Lorentz-polarization factor.
//
// The intensity is the matrix formulation of the interstratified stack (Sakharov & Drits 1973;
// Drits & Tchoubar 1990): with W the fractions, P the junction probabilities (p_ij, layer j
// following layer i), F_i the complex structure factor of layer i with its origin at the layer's
// base and φ_i = exp(2πi·q·d_i), a stack of M layers gives
//   I_M = M·Σ_i W_i |F_i|² + 2·Re Σ_{k=1..M−1} (M−k) · Σ_ij W_i F_i* [(ΦP)^k]_ij F_j,
// and a mixture of stacks with number fractions p(M) gives Σ_M p(M)·I_M, which is the same sum
// with (M−k) replaced by c_k = Σ_{M>k} p(M)·(M−k). With R2 the chain runs over the pairs of
// consecutive layers (AA, AB, BA, BB) instead of the layers, each pair weighted by its
// probability and carrying the structure factor and thickness of its last layer; with R3 over
// the triples of consecutive layers in the same way. A stack is
// counted by number, so a thick one weighs more than a thin one by its number of layers, as the BWA
// analysis assumes.

#include "core/Radiation.h"
#include "physics/LBCorrection.h"
#include "physics/LpFactor.h"
#include "physics/StructureTables.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace dorvane {

// One of the structure page's minerals with its octahedral sheet and its own thickness.
struct TLayerKind {
    int Mineral = MineralIllite; // item of MineralItems
    int OctSheet = 0;            // 0 "di-", 1 "tri-"; minerals with a fixed sheet ignore it
    double D001 = 10.0;          // Å; the atoms keep their heights, only the repeat changes
};

// The structure (of the fourteen) a layer kind stacks.
int LayerStructureOf(const TLayerKind& kind);

// Where one layer ends and the next begins. The structure table puts each layer's origin in the
// middle of an interlayer, with half of its interlayer below and half above. Stacked as they
// are (SplitInterlayer), two different kinds meet across an interlayer half of one and half of
// the other, of their mean thickness. WholeInterlayer stacks sheets (the 2:1 or 1:1 layers)
// with whole interlayers between them: the kind of a layer is the kind of the interlayer above
// its sheet, so an illite-smectite is a stack of sheets with K or glycol between them and its
// reflections move between those of the end members as Méring describes; the two faces of a
// stack carry half an interlayer of the kind next to them. A sheet between two kinds is the
// lower half of the one below and the upper half of the one above, halved at the central plane
// the table marks (half of each kind's central plane), each half at its own distance from that
// plane. For one kind at its table d001 the two are the same stack.
enum class TLayerUnit { SplitInterlayer, WholeInterlayer };

// What the outer faces of a stack carry. HalfInterlayers: half an interlayer of the kind next to
// each face, so that a stack of one kind is centrosymmetric (Reynolds' convention, the default).
// WholeAbove: each layer with its whole interlayer above it, so the bottom face is the bare sheet
// and the top face carries a whole interlayer. The two differ most in thin stacks (0.15–0.25°
// at 5 layers, a few hundredths at 20).
enum class TStackFaces { HalfInterlayers, WholeAbove };

enum class TThicknessMode { LogNormal, Range };

// The number fractions of stacks of 1 … MaxStackLayers layers.
struct TThickness {
    TThicknessMode Mode = TThicknessMode::LogNormal;
    double MeanLayers = 8.0; // log-normal: the mean number of layers per stack
    double Beta2 = 0.3;      // log-normal: the variance of ln N, the β² the BWA analysis reports
    int MinLayers = 1;       // both: the thinnest and thickest stack; the log-normal is cut
    int MaxLayers = 50;      //   off outside and the range is uniform between them
};

constexpr int MaxStackLayers = 200;

// The values a parameter may take: CheckParams refuses the rest and the fit stays inside.
struct TValueRange {
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool OpenMin = false; // Min itself is refused
    bool OpenMax = false;
    // A finite value inside the range.
    constexpr bool Holds(double v) const {
        return v - v == 0.0 && (OpenMin ? v > Min : v >= Min) && (OpenMax ? v < Max : v <= Max);
    }
};
inline constexpr TValueRange D001Range{5.0, 50.0};                  // Å
inline constexpr TValueRange ProbabilityRange{0.0, 1.0};            // fraction of A, P(BB)
inline constexpr TValueRange StackLayersRange{1.0, MaxStackLayers}; // least, most, mean layers
inline constexpr TValueRange Beta2Range{0.0, 5.0};
inline constexpr TValueRange PositiveRange{0.0, std::numeric_limits<double>::infinity(), true};
inline constexpr TValueRange NotNegativeRange{0.0}; // the scale
// The greatest count a pattern holds: every simulated count stays within it either way.
inline constexpr double MaxCurveCount = 2147483647.0;
inline constexpr TValueRange BackgroundRange{-MaxCurveCount, MaxCurveCount};
// An X-ray wavelength, as Options › Wavelength takes one (Å).
inline constexpr TValueRange WavelengthRange{MinOtherWavelength, MaxOtherWavelength};
inline constexpr TValueRange AngleRange{0.0, 180.0, false, true}; // 2θ, degrees
inline constexpr int MaxSimulatedPoints = 100000;
inline constexpr TValueRange PointsRange{1.0, MaxSimulatedPoints};

struct TGrid {
    double Start2Theta = 2.0; // degrees
    double Step = 0.02;
    int PointCount = 0;
    double Wavelength = Anodes[LampCu].Mean; // Å
};

struct TMixedLayerParams {
    TLayerKind A{MineralIllite, 0, 10.0};
    TLayerKind B{MineralGlySmectite, 0, 16.9};
    double FractionA = 0.5; // W_A; W_B = 1 − W_A
    // 0 random, 1 nearest-neighbour ordering, 2 every B followed by at least two A (ABBA… and
    // BAB never occur; needs W_A ≥ 2/3, and at W_A = 2/3 it is AAB AAB …), 3 every B followed
    // by at least three A (needs W_A ≥ 3/4; at 3/4 it is AAAB AAAB …).
    int Reichweite = 0;
    // R1: the probability that B follows B. The fractions set a lower bound (when W_B > W_A a
    // B must sometimes follow a B); a smaller value is raised to it, so 0 always means the most
    // ordered stacking the fractions allow.
    double JunctionBB = 0.0;
    TThickness Thickness;
    TLayerUnit Unit = TLayerUnit::WholeInterlayer;
    TStackFaces Faces = TStackFaces::HalfInterlayers;
    TLpOption Lp = TLpOption::Lp2;
    // Multiply by the irradiated part of the beam, min(1, sample length / irradiated length),
    // to compare with a pattern that has not had the LB correction.
    bool IrradiatedLength = false;
    TLBGeometry Geometry;
    double Scale = 1.0;      // counts per unit of the simulated intensity
    double Background = 0.0; // counts added to every point
};

// The junction probabilities p_AA, p_AB, p_BA, p_BB of the parameters.
struct TJunctions {
    double AA = 0.0, AB = 0.0, BA = 0.0, BB = 0.0;
};
TJunctions JunctionProbabilities(double fractionA, int reichweite, double junctionBB);

// R2: the probabilities of the pairs of consecutive layers, Pair[i][j] for layer i followed by
// j, and of the layer that follows a pair, Next[i][j][k]. In the most ordered R2 stacking a B is
// followed by two A and after AA comes B with the probability W_B / (1 − 2·W_B); W_B above 1/3
// is taken as 1/3.
struct TPairJunctions {
    double Pair[2][2] = {};
    double Next[2][2][2] = {};
};
TPairJunctions PairJunctionProbabilities(double fractionA);

// R3: the same over triples of consecutive layers, Triple[i][j][k] for i, j, k from the bottom
// up, and Next[i][j][k][l] for the layer l that follows them. A B is followed by three A, and
// after AAA comes B with the probability W_B / (1 − 3·W_B); W_B above 1/4 is taken as 1/4.
struct TTripleJunctions {
    double Triple[2][2][2] = {};
    double Next[2][2][2][2] = {};
};
TTripleJunctions TripleJunctionProbabilities(double fractionA);

// The least fraction of A a Reichweite allows: 2/3 for R2, 3/4 for R3, else 0.
double MinFractionA(int reichweite);

// The first problem with the parameters as a message for the user, or empty when they are fine.
std::string CheckParams(const TMixedLayerParams& params, const TGrid& grid);

// The problem with a simulated curve (a scale that takes it beyond the counts a pattern holds),
// or empty: a curve is shown, kept or written only when this is empty.
std::string CheckCurve(const std::vector<double>& curve);

// p(M) for M = 0 … MaxLayers (p(0) = 0), summing to 1. A log-normal of β² = 0 puts the whole
// weight on the two thicknesses around the mean, so the mean still holds.
std::vector<double> StackFractions(const TThickness& thickness);

// Σ_M M·p(M).
double MeanStackLayers(const std::vector<double>& fractions);

// The BWA analysis's α (mean of ln T, T in nm) of a log-normal whose mean is meanLayers layers
// of meanSpacing Å, and back.
double AlphaOf(double meanLayers, double beta2, double meanSpacing);
double MeanLayersOf(double alpha, double beta2, double meanSpacing);

// Simulates patterns on a grid. The structure factors, Lp and irradiated-length factors and
// the layers' phases of every point are kept between calls and recomputed only when what they
// rest on changes, so following a change of fraction, thickness, scale or background costs
// only the matrix products.
class TMixedLayerSimulator {
  public:
    explicit TMixedLayerSimulator(const std::array<TLayerStructure, LayerStructureCount>&
                                      structures = BuiltInLayerStructures);

    // The counts of every grid point into out (resized to PointCount). The parameters must pass
    // CheckParams; values outside their ranges are kept inside them here.
    void Simulate(const TMixedLayerParams& params, const TGrid& grid, std::vector<double>& out);

    // The same on the points first … first + count − 1 of the grid only (the fit's range).
    void Simulate(const TMixedLayerParams& params, const TGrid& grid, int first, int count,
                  std::vector<double>& out);

  private:
    struct TKindCache {
        int Structure = -1;
        double Centre = 0.0;                  // Å, the sheet's central plane in the table
        std::vector<double> UpRe, UpIm;       // the layer's upper half, origin at the centre
        std::vector<double> LowRe, LowIm;     // its lower half
        std::vector<double> BelowRe, BelowIm; // the interlayer part of the lower half
        double D001 = 0.0;
        TLayerUnit Unit = TLayerUnit::SplitInterlayer;
        TStackFaces Faces = TStackFaces::HalfInterlayers;
        std::vector<double> PhaseRe, PhaseIm; // exp(2πi·q·d)
        std::vector<double> Re, Im;           // F of the layer unit at each point
        // The faces of a stack, which is S + bottom − top·Φ_M: what its first layer adds below
        // the units and what its last unit carries above the stack, each in its unit's frame.
        std::vector<double> BottomRe, BottomIm, TopRe, TopIm;
    };
    struct TPointCache {
        TGrid Grid{};
        bool Valid = false;
        std::vector<double> Q; // 1/d at each point
        TLpOption Lp = TLpOption::LpNone;
        bool IrradiatedLength = false;
        TLBGeometry Geometry;
        std::vector<double> Factor; // Lp × irradiated part
    };

    void Prepare(const TMixedLayerParams& params, const TGrid& grid);
    void PrepareKind(TKindCache& cache, const TLayerKind& kind, TLayerUnit unit, TStackFaces faces,
                     const TGrid& grid, bool gridChanged);

    std::array<TLayerStructure, LayerStructureCount> structures_;
    TPointCache points_;
    TKindCache a_, b_;
    template <bool Faces>
    void Accumulate(const TMixedLayerParams& params, double wa, const TJunctions& j,
                    const std::vector<double>& p, int first, int count, std::vector<double>& out);
    // The chain over the states of the last Bits layers (bit 0 the newest, 1 for B): weight[x]
    // the probability of state x, nextB[x] that a B follows it.
    template <int Bits, bool Faces>
    void AccumulateChain(const TMixedLayerParams& params, const double* weight, const double* nextB,
                         const std::vector<double>& p, int first, int count,
                         std::vector<double>& out);

    std::vector<double> pairs_, faces_;
};

} // namespace dorvane
