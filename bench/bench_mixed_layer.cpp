// The mixed-layer simulation as a slider follows it: 4001 points, R1, stacks of up to 50 layers,
// the fraction changed between calls, against the bare arithmetic of the same matrix products
// written out flat here over precomputed matrices; and a fit of four parameters to a noisy
// pattern of 4001 points against as many of those bare products as the fit simulates.

#include "bench_ratios.h"

#include "simulation/MixedLayerFit.h"
#include "simulation/MixedLayerSimulation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int Points = 4001;
constexpr int Layers = 50;

TGrid BenchGrid() {
    return TGrid{2.0, 0.01, Points, 1.5418};
}

TMixedLayerParams BenchParams() {
    TMixedLayerParams p;
    p.Reichweite = 1;
    p.FractionA = 0.7;
    p.Thickness = {TThicknessMode::LogNormal, 10.0, 0.3, 1, Layers};
    return p;
}

// Per point the 2×2 matrix Q, the two starting rows and the two columns; per k the weights.
struct Flat {
    std::vector<double> q; // 8 reals per point
    std::vector<double> u; // r and s rows, 8 reals per point
    std::vector<double> v; // F and the top face's column, 8 reals per point
    std::vector<double> c, g, pm;
    std::vector<double> out;
};

std::shared_ptr<Flat> MakeFlat() {
    auto f = std::make_shared<Flat>();
    f->q.resize(8 * Points);
    f->u.resize(8 * Points);
    f->v.resize(8 * Points);
    for (int i = 0; i < 8 * Points; ++i) {
        f->q[i] = 0.3 + 0.1 * ((i * 7) % 5);
        f->u[i] = 0.5 - 0.05 * ((i * 3) % 7);
        f->v[i] = 1.0 + 0.01 * (i % 11);
    }
    f->c.assign(Layers, 0.5);
    f->g.assign(Layers, 0.4);
    f->pm.assign(Layers, 0.02);
    f->out.resize(Points);
    return f;
}

// Two row vectors times Q for every k, four weighted sums, five dot products at the end.
bool BareMatrixProducts(Flat& f) {
    for (int n = 0; n < Points; ++n) {
        const double* q = &f.q[8 * n];
        const double* u = &f.u[8 * n];
        const double* v = &f.v[8 * n];
        double r[4] = {u[0], u[1], u[2], u[3]}, s[4] = {u[4], u[5], u[6], u[7]};
        double Rc[4] = {}, Rg[4] = {}, Sg[4] = {}, Sp[4] = {};
        for (int k = 1; k < Layers; ++k) {
            const double r0 = r[0] * q[0] - r[1] * q[1] + r[2] * q[4] - r[3] * q[5];
            const double r1 = r[0] * q[1] + r[1] * q[0] + r[2] * q[5] + r[3] * q[4];
            const double r2 = r[0] * q[2] - r[1] * q[3] + r[2] * q[6] - r[3] * q[7];
            const double r3 = r[0] * q[3] + r[1] * q[2] + r[2] * q[7] + r[3] * q[6];
            const double s0 = s[0] * q[0] - s[1] * q[1] + s[2] * q[4] - s[3] * q[5];
            const double s1 = s[0] * q[1] + s[1] * q[0] + s[2] * q[5] + s[3] * q[4];
            const double s2 = s[0] * q[2] - s[1] * q[3] + s[2] * q[6] - s[3] * q[7];
            const double s3 = s[0] * q[3] + s[1] * q[2] + s[2] * q[7] + s[3] * q[6];
            r[0] = r0, r[1] = r1, r[2] = r2, r[3] = r3;
            s[0] = s0, s[1] = s1, s[2] = s2, s[3] = s3;
            for (int m = 0; m < 4; ++m) {
                Rc[m] += f.c[k] * r[m];
                Rg[m] += f.g[k] * r[m];
                Sg[m] += f.g[k] * s[m];
                Sp[m] += f.pm[k] * s[m];
            }
        }
        const auto dot = [](const double* x, const double* y) {
            return x[0] * y[0] - x[1] * y[1] + x[2] * y[2] - x[3] * y[3];
        };
        f.out[n] = dot(Rc, v) + dot(Sg, v) - dot(Rg, v + 4) - dot(Sp, v + 4) + u[0] * v[0];
    }
    benchmark::DoNotOptimize(f.out.data());
    return true;
}

struct SliderState {
    TMixedLayerSimulator sim;
    TMixedLayerParams params = BenchParams();
    TGrid grid = BenchGrid();
    std::vector<double> out;
    int calls = 0;
};

// One step of the slider: a new fraction, everything else as before.
bool SliderStep(SliderState& s) {
    s.params.FractionA = 0.5 + 0.01 * (s.calls++ % 40);
    s.sim.Simulate(s.params, s.grid, s.out);
    benchmark::DoNotOptimize(s.out.data());
    return s.out.size() == size_t(Points);
}

// The same with R2, the fraction of A between 0.7 and 1.
bool SliderStepR2(SliderState& s) {
    s.params.FractionA = 0.7 + 0.0075 * (s.calls++ % 40);
    s.sim.Simulate(s.params, s.grid, s.out);
    benchmark::DoNotOptimize(s.out.data());
    return s.out.size() == size_t(Points);
}

// The same with R3, the fraction of A between 0.76 and 1.
bool SliderStepR3(SliderState& s) {
    s.params.FractionA = 0.76 + 0.006 * (s.calls++ % 40);
    s.sim.Simulate(s.params, s.grid, s.out);
    benchmark::DoNotOptimize(s.out.data());
    return s.out.size() == size_t(Points);
}

// The first curve of a new pair of layer kinds: the structure factors of every point as well.
bool ColdSimulation(SliderState& s) {
    TMixedLayerSimulator sim;
    sim.Simulate(s.params, s.grid, s.out);
    benchmark::DoNotOptimize(s.out.data());
    return s.out.size() == size_t(Points);
}

struct FitState {
    TMixedLayerSimulator sim;
    TGrid grid = BenchGrid();
    std::vector<double> observed;
    TMixedLayerParams start;
    TFitOptions options;
    int evaluations = 0;
};

std::shared_ptr<FitState> MakeFit() {
    auto f = std::make_shared<FitState>();
    TMixedLayerParams truth = BenchParams();
    truth.Scale = 2e-4;
    truth.Background = 150.0;
    f->sim.Simulate(truth, f->grid, f->observed);
    std::mt19937 random(7);
    for (double& v : f->observed)
        v = std::poisson_distribution<long>(v)(random);
    f->start = truth;
    f->start.FractionA = 0.55;
    f->start.Thickness.MeanLayers = 6.0;
    f->start.Scale *= 1.5;
    f->start.Background = 300.0;
    f->options.First = 0;
    f->options.Count = Points;
    return f;
}

bool FourParameterFit(FitState& f) {
    const TFitResult r = FitMixedLayer(f.sim, f.start, f.grid, f.observed, f.options);
    f.evaluations = r.Evaluations;
    benchmark::DoNotOptimize(r.Rwp);
    return r.Refusal.empty() && r.Converged && r.Refined.size() == 4;
}

// The glycolated and the air-dried pattern of one sample fitted together, R1 and both d001 of
// each pattern free: three shared parameters (fraction of A, P(BB), mean layers) and four of
// each pattern's own (scale, background, two d001), over 2 × 4001 points.
struct JointFitState {
    TMixedLayerSimulator simGly, simAir;
    TGrid grid = BenchGrid();
    std::vector<double> observedGly, observedAir;
    TMixedLayerParams startGly, startAir;
    TJointFitOptions options;
};

std::shared_ptr<JointFitState> MakeJointFit() {
    auto f = std::make_shared<JointFitState>();
    TMixedLayerParams gly = BenchParams();
    gly.JunctionBB = 0.2;
    gly.Scale = 2e-4;
    gly.Background = 150.0;
    TMixedLayerParams air = gly;
    air.B = {MineralTwoWaterSmectite, 0, 15.0};
    air.Scale = 1.5e-4;
    air.Background = 80.0;
    std::mt19937 random(11);
    for (auto [sim, truth, observed] : {std::tuple{&f->simGly, &gly, &f->observedGly},
                                        std::tuple{&f->simAir, &air, &f->observedAir}}) {
        sim->Simulate(*truth, f->grid, *observed);
        for (double& v : *observed)
            v = std::poisson_distribution<long>(v)(random);
    }
    f->startGly = gly;
    f->startGly.FractionA = 0.55;
    f->startGly.JunctionBB = 0.4;
    f->startGly.Thickness.MeanLayers = 6.0;
    f->startGly.Scale *= 1.5;
    f->startGly.Background = 300.0;
    f->startGly.B.D001 = 16.9;
    f->startAir = air;
    f->startAir.Scale *= 0.7;
    f->startAir.Background = 20.0;
    f->startAir.B.D001 = 14.8;
    f->options.First = 0;
    f->options.Count = Points;
    f->options.RefineD001 = true;
    return f;
}

bool JointFit(JointFitState& f) {
    const TJointFitResult r = FitMixedLayerJoint(
        {{&f.simGly, f.startGly, &f.observedGly}, {&f.simAir, f.startAir, &f.observedAir}}, f.grid,
        f.options);
    benchmark::DoNotOptimize(r.RwpTotal);
    return r.Refusal.empty() && r.Converged && r.Shared.size() == 3 && r.Own.size() == 2 &&
           r.Own[0].size() == 4;
}

} // namespace

int main(int argc, char** argv) {
    auto slider = std::make_shared<SliderState>();
    auto flat = MakeFlat();
    AddFigure(
        "mixed_layer/slider_step_4001_R1_50", [slider] { return SliderStep(*slider); }, Points);
    AddFigure(
        "mixed_layer/new_layer_kinds_4001_R1_50", [slider] { return ColdSimulation(*slider); },
        Points);
    // R2 runs the chain over pairs of layers: four states instead of two.
    auto sliderR2 = std::make_shared<SliderState>();
    sliderR2->params.Reichweite = 2;
    AddFigure(
        "mixed_layer/slider_step_4001_R2_50", [sliderR2] { return SliderStepR2(*sliderR2); },
        Points);
    // R3 over triples of layers: eight states.
    auto sliderR3 = std::make_shared<SliderState>();
    sliderR3->params.Reichweite = 3;
    AddFigure(
        "mixed_layer/slider_step_4001_R3_50", [sliderR3] { return SliderStepR3(*sliderR3); },
        Points);
    AddFigure(
        "mixed_layer/bare_matrix_products_4001_50", [flat] { return BareMatrixProducts(*flat); },
        Points);
    AddRatio(
        "mixed_layer_slider_vs_bare_matrix_products", [slider] { return SliderStep(*slider); },
        [flat] { return BareMatrixProducts(*flat); }, 2.0, GoalSide::AtMost);
    auto fit = MakeFit();
    if (!FourParameterFit(*fit)) return 1; // and counts the simulations one fit makes
    const int evaluations = fit->evaluations;
    AddFigure(
        "mixed_layer/fit_4_parameters_4001", [fit] { return FourParameterFit(*fit); }, Points);
    AddRatio(
        "mixed_layer_fit_vs_bare_matrix_products_of_its_simulations",
        [fit] { return FourParameterFit(*fit); },
        [flat, evaluations] {
            for (int i = 0; i < evaluations; ++i)
                BareMatrixProducts(*flat);
            return true;
        },
        2.0, GoalSide::AtMost);
    auto joint = MakeJointFit();
    if (!JointFit(*joint)) return 1;
    AddFigure(
        "mixed_layer/joint_fit_3_shared_2x4_own_2x4001", [joint] { return JointFit(*joint); },
        2 * Points);
    return RunFiguresAndRatios(argc, argv);
}
