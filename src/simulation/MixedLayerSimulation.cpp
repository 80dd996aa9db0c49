#include "simulation/MixedLayerSimulation.h"

#include "physics/StructureFactor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace dorvane {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegToRad = Pi / 180.0;

// The height the halves of a layer are measured from: its central plane, or half its d001 when
// it has none (the 1:1 layers).
double SheetCentre(const TLayerStructure& layer, double d001) {
    for (const TLayerPosition& p : layer.Positions)
        if (p.Part == TLayerPart::CentralPlane) return p.Z;
    return d001 / 2.0;
}

// The complex structure factors of the layer's upper half (its central plane's half, the upper
// half-sheet, the interlayer above), of its lower half (the rest) and of the interlayer below,
// each with its origin at the centre c, from the same amplitudes and heights as G²:
// (up + low)·exp(2πi·q·c) is the structure page's layer, whose squared modulus is its G².
void LayerHalves(const TLayerStructure& layer, double centre, double theta, double wavelength,
                 double (&up)[2], double (&low)[2], double (&below)[2]) {
    const double q = ReciprocalSpacing(2.0 * theta, wavelength);
    const auto F = ScatteringAmplitudes(theta, wavelength);
    up[0] = up[1] = low[0] = low[1] = below[0] = below[1] = 0.0;
    for (const TLayerPosition& p : layer.Positions) {
        const double amplitude = PlaneAmplitude(p, F);
        if (amplitude == 0.0) continue;
        const double phi = 2.0 * Pi * (static_cast<double>(p.Z) - centre) * q;
        const double re = amplitude * std::cos(phi), im = amplitude * std::sin(phi);
        switch (p.Part) {
        case TLayerPart::InterlayerBelow:
            below[0] += re;
            below[1] += im;
            [[fallthrough]];
        case TLayerPart::LowerSheet:
            low[0] += re;
            low[1] += im;
            break;
        case TLayerPart::CentralPlane:
            // Half to each half of the sheet: a sheet between two kinds takes half of each
            // kind's central plane, a sheet of one kind the whole.
            low[0] += 0.5 * re;
            low[1] += 0.5 * im;
            up[0] += 0.5 * re;
            up[1] += 0.5 * im;
            break;
        case TLayerPart::UpperSheet:
        case TLayerPart::InterlayerAbove:
            up[0] += re;
            up[1] += im;
            break;
        }
    }
}

struct TComplex {
    double r = 0.0, i = 0.0;
};
inline TComplex operator*(TComplex a, TComplex b) {
    return {a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r};
}
inline TComplex operator+(TComplex a, TComplex b) {
    return {a.r + b.r, a.i + b.i};
}
inline TComplex operator*(double s, TComplex a) {
    return {s * a.r, s * a.i};
}
inline TComplex Conj(TComplex a) {
    return {a.r, -a.i};
}
// Re(x·y) of two row/column pairs.
inline double ReDot(TComplex x1, TComplex x2, TComplex y1, TComplex y2) {
    return x1.r * y1.r - x1.i * y1.i + x2.r * y2.r - x2.i * y2.i;
}
inline TComplex operator-(TComplex a, TComplex b) {
    return {a.r - b.r, a.i - b.i};
}

bool SameGrid(const TGrid& a, const TGrid& b) {
    return a.Start2Theta == b.Start2Theta && a.Step == b.Step && a.PointCount == b.PointCount &&
           a.Wavelength == b.Wavelength;
}

bool SameGeometry(const TLBGeometry& a, const TLBGeometry& b) {
    return a.GoniometerRadius == b.GoniometerRadius && a.Slit == b.Slit &&
           a.SampleLength == b.SampleLength;
}

double Clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

} // namespace

int LayerStructureOf(const TLayerKind& kind) {
    const int item = std::clamp(kind.Mineral, 0, MineralItemCount - 1);
    const TMineralItem& m = MineralItems[item];
    return kind.OctSheet == 1 && m.TriStructure >= 0 ? m.TriStructure : m.DiStructure;
}

TJunctions JunctionProbabilities(double fractionA, int reichweite, double junctionBB) {
    const double wa = Clamp01(fractionA);
    const double wb = 1.0 - wa;
    TJunctions j;
    if (reichweite == 0) {
        j.AA = j.BA = wa;
        j.AB = j.BB = wb;
        return j;
    }
    // A kind that does not occur is followed by the other; it never matters.
    if (wb == 0.0) return {1.0, 0.0, 1.0, 0.0};
    if (wa == 0.0) return {0.0, 1.0, 0.0, 1.0};
    // W_A·p_AB = W_B·p_BA, and p_AB ≤ 1 needs p_BB ≥ 1 − W_A / W_B.
    j.BB =
        std::clamp(std::isfinite(junctionBB) ? junctionBB : 0.0, std::max(0.0, 1.0 - wa / wb), 1.0);
    j.BA = 1.0 - j.BB;
    j.AB = std::min(1.0, wb * j.BA / wa);
    j.AA = 1.0 - j.AB;
    return j;
}

TPairJunctions PairJunctionProbabilities(double fractionA) {
    const double wb = std::min(1.0 - Clamp01(fractionA), 1.0 / 3.0);
    TPairJunctions j;
    j.Pair[0][0] = 1.0 - 2.0 * wb;
    j.Pair[0][1] = j.Pair[1][0] = wb;
    // After AA: B with the probability that keeps W_B; after AB and BA always A. BB never
    // occurs; its row is that of BA so that the chain stays a chain.
    const double b = wb > 0.0 ? std::min(1.0, wb / (1.0 - 2.0 * wb)) : 0.0;
    j.Next[0][0][1] = b;
    j.Next[0][0][0] = 1.0 - b;
    j.Next[0][1][0] = j.Next[1][0][0] = j.Next[1][1][0] = 1.0;
    return j;
}

TTripleJunctions TripleJunctionProbabilities(double fractionA) {
    const double wb = std::min(1.0 - Clamp01(fractionA), 0.25);
    TTripleJunctions j;
    j.Triple[0][0][0] = 1.0 - 3.0 * wb;
    j.Triple[0][0][1] = j.Triple[0][1][0] = j.Triple[1][0][0] = wb;
    // After AAA: B with the probability that keeps W_B; after a triple holding a B always A.
    // The triples that never occur (two B within three layers) are followed by A too.
    const double b = wb > 0.0 ? std::min(1.0, wb / (1.0 - 3.0 * wb)) : 0.0;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k)
            for (int l = 0; l < 2; ++l)
                j.Next[i][k][l][0] = 1.0;
    j.Next[0][0][0][1] = b;
    j.Next[0][0][0][0] = 1.0 - b;
    return j;
}

double MinFractionA(int reichweite) {
    return reichweite == 2 ? 2.0 / 3.0 : reichweite == 3 ? 0.75 : 0.0;
}

std::string CheckParams(const TMixedLayerParams& p, const TGrid& grid) {
    const auto finite = [](double v) { return std::isfinite(v); };
    if (p.A.Mineral < 0 || p.A.Mineral >= MineralItemCount || p.B.Mineral < 0 ||
        p.B.Mineral >= MineralItemCount)
        return "Unknown layer kind";
    if (!D001Range.Holds(p.A.D001) || !D001Range.Holds(p.B.D001))
        return "Layer thickness d001 must lie between 5 and 50 A";
    if (!ProbabilityRange.Holds(p.FractionA)) return "Fraction of A must lie between 0 and 1";
    if (p.Reichweite < 0 || p.Reichweite > 3) return "Reichweite must be R0, R1, R2 or R3";
    if (p.Reichweite == 2 && p.FractionA < 2.0 / 3.0 - 1e-9)
        return "R2 needs at least two A for every B: fraction of A from 0.6667";
    if (p.Reichweite == 3 && p.FractionA < 0.75 - 1e-9)
        return "R3 needs at least three A for every B: fraction of A from 0.75";
    if (!ProbabilityRange.Holds(p.JunctionBB)) return "Probability of BB must lie between 0 and 1";
    const TThickness& t = p.Thickness;
    if (!StackLayersRange.Holds(t.MinLayers) || !StackLayersRange.Holds(t.MaxLayers) ||
        t.MinLayers > t.MaxLayers)
        return "Stacks must have from 1 to 200 layers, the least not above the most";
    if (t.Mode == TThicknessMode::LogNormal) {
        if (!finite(t.MeanLayers) || t.MeanLayers < t.MinLayers || t.MeanLayers > t.MaxLayers)
            return "Mean number of layers must lie between the least and the most";
        if (!Beta2Range.Holds(t.Beta2)) return "Beta^2 must lie between 0 and 5";
    }
    if (p.IrradiatedLength &&
        (!PositiveRange.Holds(p.Geometry.GoniometerRadius) ||
         !PositiveRange.Holds(p.Geometry.Slit) || !PositiveRange.Holds(p.Geometry.SampleLength)))
        return "Goniometer radius, slit and sample length must be greater than 0";
    if (!NotNegativeRange.Holds(p.Scale)) return "Scale must not be negative";
    if (!BackgroundRange.Holds(p.Background))
        return "Background must lie between -2147483647 and 2147483647";
    if (grid.PointCount < 1 || !PositiveRange.Holds(grid.Step) || !finite(grid.Start2Theta) ||
        !finite(grid.Wavelength))
        return "No pattern grid";
    if (!WavelengthRange.Holds(grid.Wavelength)) return "Wavelength must lie between 0.01 and 10 A";
    if (!AngleRange.Holds(grid.Start2Theta) ||
        !AngleRange.Holds(grid.Start2Theta + (grid.PointCount - 1) * grid.Step))
        return "The pattern's angles must lie between 0 and 180 degrees";
    return {};
}

std::string CheckCurve(const std::vector<double>& curve) {
    for (const double v : curve)
        if (!(v >= -MaxCurveCount && v <= MaxCurveCount))
            return "The simulated counts exceed the 2147483647 a pattern holds: lower the scale "
                   "or the background";
    return {};
}

std::vector<double> StackFractions(const TThickness& t) {
    const int lo = std::clamp(t.MinLayers, 1, MaxStackLayers);
    const int hi = std::clamp(t.MaxLayers, lo, MaxStackLayers);
    std::vector<double> p(hi + 1, 0.0);
    if (t.Mode == TThicknessMode::Range) {
        for (int M = lo; M <= hi; ++M)
            p[M] = 1.0 / (hi - lo + 1);
        return p;
    }
    const double mean =
        std::clamp(std::isfinite(t.MeanLayers) ? t.MeanLayers : lo, double(lo), double(hi));
    const double beta2 = std::isfinite(t.Beta2) ? std::max(t.Beta2, 0.0) : 0.0;
    if (beta2 < 1e-6) {
        const int below = std::min(static_cast<int>(std::floor(mean)), hi);
        const double frac = mean - below;
        p[below] += 1.0 - frac;
        if (frac > 0.0) p[below + 1] += frac;
        return p;
    }
    const double mu = std::log(mean) - beta2 / 2.0;
    double sum = 0.0;
    for (int M = lo; M <= hi; ++M) {
        const double dev = std::log(static_cast<double>(M)) - mu;
        p[M] = std::exp(-dev * dev / (2.0 * beta2)) / M;
        sum += p[M];
    }
    for (double& v : p)
        v /= sum;
    return p;
}

double MeanStackLayers(const std::vector<double>& fractions) {
    double mean = 0.0;
    for (size_t M = 0; M < fractions.size(); ++M)
        mean += M * fractions[M];
    return mean;
}

double AlphaOf(double meanLayers, double beta2, double meanSpacing) {
    return std::log(meanLayers * meanSpacing * 0.1) - beta2 / 2.0;
}

double MeanLayersOf(double alpha, double beta2, double meanSpacing) {
    return std::exp(alpha + beta2 / 2.0) / (meanSpacing * 0.1);
}

TMixedLayerSimulator::TMixedLayerSimulator(
    const std::array<TLayerStructure, LayerStructureCount>& structures)
    : structures_(structures) {}

void TMixedLayerSimulator::PrepareKind(TKindCache& c, const TLayerKind& kind, TLayerUnit unit,
                                       TStackFaces faces, const TGrid& grid, bool gridChanged) {
    const int structure = LayerStructureOf(kind);
    const size_t n = grid.PointCount;
    if (gridChanged || c.Structure != structure) {
        c.Centre =
            SheetCentre(structures_[structure],
                        MineralItems[std::clamp(kind.Mineral, 0, MineralItemCount - 1)].D001);
        for (auto* v : {&c.UpRe, &c.UpIm, &c.LowRe, &c.LowIm, &c.BelowRe, &c.BelowIm})
            v->resize(n);
        for (size_t i = 0; i < n; ++i) {
            const double theta = (grid.Start2Theta + i * grid.Step) / 2.0;
            double up[2], low[2], below[2];
            LayerHalves(structures_[structure], c.Centre, theta, grid.Wavelength, up, low, below);
            c.UpRe[i] = up[0];
            c.UpIm[i] = up[1];
            c.LowRe[i] = low[0];
            c.LowIm[i] = low[1];
            c.BelowRe[i] = below[0];
            c.BelowIm[i] = below[1];
        }
        c.Structure = structure;
        c.D001 = 0.0; // phases and amplitudes too
    }
    if (c.D001 == kind.D001 && c.Unit == unit && c.Faces == faces) return;
    for (auto* v :
         {&c.PhaseRe, &c.PhaseIm, &c.Re, &c.Im, &c.BottomRe, &c.BottomIm, &c.TopRe, &c.TopIm})
        v->resize(n);
    const bool whole = unit == TLayerUnit::WholeInterlayer;
    const bool bare = faces == TStackFaces::WholeAbove;
    for (size_t i = 0; i < n; ++i) {
        const double q = points_.Q[i];
        const double phi = 2.0 * Pi * q * kind.D001;
        const TComplex phase{std::cos(phi), std::sin(phi)};
        c.PhaseRe[i] = phase.r;
        c.PhaseIm[i] = phase.i;
        const TComplex up{c.UpRe[i], c.UpIm[i]}, low{c.LowRe[i], c.LowIm[i]};
        const TComplex below{c.BelowRe[i], c.BelowIm[i]};
        TComplex unitF, bottom, top;
        if (whole) {
            // From this sheet's centre to the next one's: the lower half belongs to the sheet
            // above, d001 higher. The stack starts with the first sheet's lower half (and the
            // interlayer under it, unless the bottom is bare) and ends above the last unit's
            // interlayer (with the lower face of that interlayer, unless it is whole).
            unitF = up + low * phase;
            bottom = bare ? low - below : low;
            top = bottom * phase;
        } else {
            // The table's layer from its origin; a bare bottom takes its lower face away and
            // the top gets the last layer's lower face one d001 up, a whole interlayer.
            const double psi = 2.0 * Pi * q * c.Centre;
            const TComplex origin{std::cos(psi), std::sin(psi)};
            unitF = (up + low) * origin;
            if (bare) {
                bottom = -1.0 * (below * origin);
                top = bottom * phase;
            }
        }
        c.Re[i] = unitF.r;
        c.Im[i] = unitF.i;
        c.BottomRe[i] = bottom.r;
        c.BottomIm[i] = bottom.i;
        c.TopRe[i] = top.r;
        c.TopIm[i] = top.i;
    }
    c.D001 = kind.D001;
    c.Unit = unit;
    c.Faces = faces;
}

void TMixedLayerSimulator::Prepare(const TMixedLayerParams& p, const TGrid& grid) {
    const bool gridChanged = !points_.Valid || !SameGrid(points_.Grid, grid);
    const size_t n = grid.PointCount;
    if (gridChanged) {
        points_.Grid = grid;
        points_.Valid = true;
        points_.Q.resize(n);
        for (size_t i = 0; i < n; ++i)
            points_.Q[i] = ReciprocalSpacing(grid.Start2Theta + i * grid.Step, grid.Wavelength);
    }
    if (gridChanged || points_.Lp != p.Lp || points_.IrradiatedLength != p.IrradiatedLength ||
        (p.IrradiatedLength && !SameGeometry(points_.Geometry, p.Geometry))) {
        points_.Factor.resize(n);
        const double beam = p.Geometry.GoniometerRadius * std::tan(p.Geometry.Slit * DegToRad);
        for (size_t i = 0; i < n; ++i) {
            const double twoTheta = grid.Start2Theta + i * grid.Step;
            double factor = LpFactor(twoTheta, p.Lp);
            if (p.IrradiatedLength) {
                const double length = beam / std::sin(twoTheta / 2.0 * DegToRad);
                if (length > p.Geometry.SampleLength) factor *= p.Geometry.SampleLength / length;
            }
            points_.Factor[i] = factor;
        }
        points_.Lp = p.Lp;
        points_.IrradiatedLength = p.IrradiatedLength;
        points_.Geometry = p.Geometry;
    }
    PrepareKind(a_, p.A, p.Unit, p.Faces, grid, gridChanged);
    PrepareKind(b_, p.B, p.Unit, p.Faces, grid, gridChanged);
}

void TMixedLayerSimulator::Simulate(const TMixedLayerParams& params, const TGrid& grid,
                                    std::vector<double>& out) {
    Simulate(params, grid, 0, grid.PointCount, out);
}

void TMixedLayerSimulator::Simulate(const TMixedLayerParams& params, const TGrid& grid, int first,
                                    int count, std::vector<double>& out) {
    first = std::clamp(first, 0, std::max(grid.PointCount, 0));
    count = std::clamp(count, 0, std::max(grid.PointCount, 0) - first);
    out.assign(count, params.Background);
    if (count == 0) return;
    Prepare(params, grid);

    // c_k = Σ_{M>k} p(M)·(M−k), the weight of the pairs of layers k apart; g_k = Σ_{M>k} p(M),
    // of the pairs of a layer and a face k layers away; p(k+1), of the two faces.
    const std::vector<double> p = StackFractions(params.Thickness);
    const int maxLayers = static_cast<int>(p.size()) - 1;
    pairs_.assign(maxLayers, 0.0);
    faces_.assign(maxLayers, 0.0);
    for (int M = 1; M <= maxLayers; ++M)
        for (int k = 0; k < M; ++k) {
            pairs_[k] += p[M] * (M - k);
            faces_[k] += p[M];
        }

    const double wa = Clamp01(params.FractionA);
    // Split layers with half interlayers on the faces are the units alone.
    const bool faces =
        params.Unit == TLayerUnit::WholeInterlayer || params.Faces == TStackFaces::WholeAbove;
    if (params.Reichweite == 2) {
        const TPairJunctions pairs = PairJunctionProbabilities(wa);
        double weight[4], nextB[4];
        for (int x = 0; x < 4; ++x) {
            weight[x] = pairs.Pair[x >> 1][x & 1];
            nextB[x] = pairs.Next[x >> 1][x & 1][1];
        }
        if (faces)
            AccumulateChain<2, true>(params, weight, nextB, p, first, count, out);
        else
            AccumulateChain<2, false>(params, weight, nextB, p, first, count, out);
        return;
    }
    if (params.Reichweite == 3) {
        const TTripleJunctions triples = TripleJunctionProbabilities(wa);
        double weight[8], nextB[8];
        for (int x = 0; x < 8; ++x) {
            weight[x] = triples.Triple[x >> 2][(x >> 1) & 1][x & 1];
            nextB[x] = triples.Next[x >> 2][(x >> 1) & 1][x & 1][1];
        }
        if (faces)
            AccumulateChain<3, true>(params, weight, nextB, p, first, count, out);
        else
            AccumulateChain<3, false>(params, weight, nextB, p, first, count, out);
        return;
    }
    const TJunctions j = JunctionProbabilities(wa, params.Reichweite, params.JunctionBB);
    if (faces)
        Accumulate<true>(params, wa, j, p, first, count, out);
    else
        Accumulate<false>(params, wa, j, p, first, count, out);
}

// With the faces, a stack of M layers is the M units of its kinds t_1 … t_M, plus what its first
// layer adds below them, b = Bottom_{t_1} (with whole interlayers the lower half of the first
// sheet, with the half interlayer under it unless the bottom is bare), less what the last unit
// carries above the stack, e = Top_{t_M}·Φ_M: E|S + b − e|² expands into E|S|² and terms that
// pair a unit with a face or the two faces, each again a row vector u·Q^k times a column.
template <bool Faces>
void TMixedLayerSimulator::Accumulate(const TMixedLayerParams& params, double wa,
                                      const TJunctions& j, const std::vector<double>& p, int first,
                                      int count, std::vector<double>& out) {
    const double wb = 1.0 - wa;
    const int maxLayers = static_cast<int>(p.size()) - 1;
    const double* c = pairs_.data();
    const double* g = faces_.data();
    const double* pm = p.data() + 1; // p(k+1)
    for (int n = 0; n < count; ++n) {
        const int i = first + n;
        const TComplex fa{a_.Re[i], a_.Im[i]}, fb{b_.Re[i], b_.Im[i]};
        const TComplex phA{a_.PhaseRe[i], a_.PhaseIm[i]}, phB{b_.PhaseRe[i], b_.PhaseIm[i]};
        // Q = ΦP: row i is exp(2πi·q·d_i) times the junction probabilities out of kind i.
        const TComplex q11 = j.AA * phA, q12 = j.AB * phA, q21 = j.BA * phB, q22 = j.BB * phB;
        // r = u·Q^k with u = (W_A F_A*, W_B F_B*); Rc = Σ_{k≥1} c_k r, Rg = Σ_{k≥0} g_k r.
        TComplex r1 = wa * Conj(fa), r2 = wb * Conj(fb);
        TComplex Rc1, Rc2, Rg1, Rg2;
        // s = (W_A Low_A*, W_B Low_B*)·Q^k; Sg = Σ g_k s, Sp = Σ p(k+1) s.
        TComplex la, lb, s1, s2, Sg1, Sg2, Sp1, Sp2;
        if constexpr (Faces) {
            la = {a_.BottomRe[i], a_.BottomIm[i]};
            lb = {b_.BottomRe[i], b_.BottomIm[i]};
            s1 = wa * Conj(la);
            s2 = wb * Conj(lb);
            Rg1 = g[0] * r1;
            Rg2 = g[0] * r2;
            Sg1 = g[0] * s1;
            Sg2 = g[0] * s2;
            Sp1 = pm[0] * s1;
            Sp2 = pm[0] * s2;
        }
        for (int k = 1; k < maxLayers; ++k) {
            const TComplex n1 = r1 * q11 + r2 * q21;
            const TComplex n2 = r1 * q12 + r2 * q22;
            r1 = n1;
            r2 = n2;
            Rc1 = Rc1 + c[k] * r1;
            Rc2 = Rc2 + c[k] * r2;
            if constexpr (Faces) {
                const TComplex m1 = s1 * q11 + s2 * q21;
                const TComplex m2 = s1 * q12 + s2 * q22;
                s1 = m1;
                s2 = m2;
                Rg1 = Rg1 + g[k] * r1;
                Rg2 = Rg2 + g[k] * r2;
                Sg1 = Sg1 + g[k] * s1;
                Sg2 = Sg2 + g[k] * s2;
                Sp1 = Sp1 + pm[k] * s1;
                Sp2 = Sp2 + pm[k] * s2;
            }
        }
        const double self = wa * (fa.r * fa.r + fa.i * fa.i) + wb * (fb.r * fb.r + fb.i * fb.i);
        double intensity = c[0] * self + 2.0 * ReDot(Rc1, Rc2, fa, fb);
        if constexpr (Faces) {
            const TComplex ea{a_.TopRe[i], a_.TopIm[i]}, eb{b_.TopRe[i], b_.TopIm[i]};
            intensity += wa * (la.r * la.r + la.i * la.i + ea.r * ea.r + ea.i * ea.i) +
                         wb * (lb.r * lb.r + lb.i * lb.i + eb.r * eb.r + eb.i * eb.i);
            intensity += 2.0 * ReDot(Sg1, Sg2, fa, fb);
            intensity -= 2.0 * ReDot(Rg1, Rg2, ea, eb);
            intensity -= 2.0 * ReDot(Sp1, Sp2, ea, eb);
        }
        out[n] = params.Background + params.Scale * points_.Factor[i] * intensity;
    }
}

// The same sums over the chain of the last Bits layers: state x is a layer of kind x & 1 with
// the layers below it in the higher bits (the oldest in bit Bits − 1), with the probability
// weight[x]; one step goes from x to y = (x << 1 | k) within Bits bits with the probability that
// k follows x and the phase of the thickness of x's layer. The row vectors carry the structure
// factor (or lower half) of the state's newest layer, the columns those of the state reached.
// Faces as in Accumulate. The chains run here (the most ordered R2 and R3) never have two B among
// their last Bits layers: those states have no weight and are never entered, so their vectors
// stay zero and are not stepped (three of four states remain with R2, four of eight with R3).
template <int Bits, bool Faces>
void TMixedLayerSimulator::AccumulateChain(const TMixedLayerParams& params, const double* weight,
                                           const double* nextB, const std::vector<double>& p,
                                           int first, int count, std::vector<double>& out) {
    constexpr int States = 1 << Bits;
    constexpr int Oldest = 1 << (Bits - 1);
    const int maxLayers = static_cast<int>(p.size()) - 1;
    const double* c = pairs_.data();
    const double* g = faces_.data();
    const double* pm = p.data() + 1; // p(k+1)
    double w[2] = {0.0, 0.0};
    // next[k][x]: the probability that k follows x.
    double next[2][States];
    // The states with at most one B.
    const auto live = [](int x) { return std::popcount(static_cast<unsigned>(x)) <= 1; };
    for (int x = 0; x < States; ++x) {
        w[x & 1] += weight[x];
        next[1][x] = nextB[x];
        next[0][x] = 1.0 - nextB[x];
    }
    for (int n = 0; n < count; ++n) {
        const int i = first + n;
        const TComplex f[2] = {{a_.Re[i], a_.Im[i]}, {b_.Re[i], b_.Im[i]}};
        const TComplex ph[2] = {{a_.PhaseRe[i], a_.PhaseIm[i]}, {b_.PhaseRe[i], b_.PhaseIm[i]}};
        TComplex low[2], top[2];
        if constexpr (Faces) {
            low[0] = {a_.BottomRe[i], a_.BottomIm[i]};
            low[1] = {b_.BottomRe[i], b_.BottomIm[i]};
            top[0] = {a_.TopRe[i], a_.TopIm[i]};
            top[1] = {b_.TopRe[i], b_.TopIm[i]};
        }
        TComplex r[States], s[States], Rc[States], Rg[States], Sg[States], Sp[States];
        for (int x = 0; x < States; ++x) {
            r[x] = weight[x] * Conj(f[x & 1]);
            if constexpr (Faces) {
                s[x] = weight[x] * Conj(low[x & 1]);
                Rg[x] = g[0] * r[x];
                Sg[x] = g[0] * s[x];
                Sp[x] = pm[0] * s[x];
            }
        }
        // One step into y from its two states below, x0 = y >> 1 and x1 = x0 | Oldest, whose
        // newest layer (bit 1 of y) lays down its thickness.
        const auto step = [&](TComplex(&v)[States]) {
            TComplex nv[States];
            for (int y = 0; y < States; ++y) {
                if (!live(y)) continue;
                const int x0 = y >> 1, x1 = x0 | Oldest, k = y & 1;
                nv[y] = ph[x0 & 1] * (next[k][x0] * v[x0] + next[k][x1] * v[x1]);
            }
            for (int y = 0; y < States; ++y)
                if (live(y)) v[y] = nv[y];
        };
        for (int k = 1; k < maxLayers; ++k) {
            step(r);
            for (int x = 0; x < States; ++x) {
                if (!live(x)) continue;
                Rc[x] = Rc[x] + c[k] * r[x];
            }
            if constexpr (Faces) {
                step(s);
                for (int x = 0; x < States; ++x) {
                    if (!live(x)) continue;
                    Rg[x] = Rg[x] + g[k] * r[x];
                    Sg[x] = Sg[x] + g[k] * s[x];
                    Sp[x] = Sp[x] + pm[k] * s[x];
                }
            }
        }
        // Σ_x v_x · column(newest layer of x).
        const auto dot = [](const TComplex(&v)[States], const TComplex(&col)[2]) {
            double sum = 0.0;
            for (int x = 0; x < States; ++x)
                sum += v[x].r * col[x & 1].r - v[x].i * col[x & 1].i;
            return sum;
        };
        const double self =
            w[0] * (f[0].r * f[0].r + f[0].i * f[0].i) + w[1] * (f[1].r * f[1].r + f[1].i * f[1].i);
        double intensity = c[0] * self + 2.0 * dot(Rc, f);
        if constexpr (Faces) {
            for (int k = 0; k < 2; ++k)
                intensity += w[k] * (low[k].r * low[k].r + low[k].i * low[k].i +
                                     top[k].r * top[k].r + top[k].i * top[k].i);
            intensity += 2.0 * dot(Sg, f);
            intensity -= 2.0 * dot(Rg, top);
            intensity -= 2.0 * dot(Sp, top);
        }
        out[n] = params.Background + params.Scale * points_.Factor[i] * intensity;
    }
}

} // namespace dorvane
