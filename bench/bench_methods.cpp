// The clay methods' heavy sums: the G² curve of a layer structure over 4001 points and one BWA
// analysis of the bundled glycolated sample's 001 reflection, each against the bare arithmetic
// of the same sums written out flat here, and against the full repaint of a 15-pattern chart.

#include "bench_files.h"
#include "bench_ratios.h"
#include "bench_screen.h"

#include "interaction/ProcessSelection.h"
#include "methods/LpG2Model.h"
#include "physics/StructureFactor.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr double Pi = std::numbers::pi;
constexpr double Wavelength = 1.5418;

Work FullRepaintWork(std::shared_ptr<Chart> chart) {
    return [chart] {
        chart->host->FullRepaint();
        benchmark::DoNotOptimize(chart->host->surface.constBits());
        return true;
    };
}

// The layer as flat lists: one entry per occupied slot, with its plane's height.
struct FlatLayer {
    std::vector<double> Z;
    std::vector<int> Kind;
    std::vector<double> Occupancy;
};

FlatLayer Flatten(const TLayerStructure& layer) {
    FlatLayer f;
    for (const TLayerPosition& p : layer.Positions)
        for (const TScatterer& s : p.Slots)
            if (s.Occupancy != 0.0 && s.Kind <= ScatteringKindCount) {
                f.Z.push_back(p.Z);
                f.Kind.push_back(s.Kind);
                f.Occupancy.push_back(s.Occupancy);
            }
    return f;
}

double Fit(int set, double u) {
    const auto& c = ScatteringCoefficients[set].C;
    return c[0] + u * (c[1] + u * (c[2] + u * (c[3] + u * c[4])));
}

// G² at Bragg angle theta, the sums written out: nine fits, three Debye-Waller factors, the
// thirteen amplitudes, the phase sum over the planes.
double BareG2(const FlatLayer& f, double theta) {
    const double s = std::sin(theta * Pi / 180.0);
    const double q = 2.0 * s / Wavelength;
    const double u = 1.0 / (2.0 * q * q + 1.0);
    const double s2 = s * s / (Wavelength * Wavelength);
    const double t15 = std::exp(-1.5 * s2), t2 = std::exp(-2.0 * s2), t11 = std::exp(-11.0 * s2);
    double F[ScatteringKindCount + 1] = {};
    F[kO0] = Fit(2, u);
    F[kO] = Fit(3, u) * t2;
    F[kH] = Fit(0, u) * t15;
    F[kSi] = Fit(6, u) * t15;
    F[kM] = Fit(5, u) * t15;
    F[kFe] = Fit(8, u) * t15;
    F[kK] = Fit(7, u) * t15;
    F[kNa] = Fit(4, u) * t15;
    F[kC] = Fit(1, u);
    F[kOH] = F[kO] + F[kH];
    F[kH2O] = F[kO] + 2.0 * F[kH];
    F[kH2OInterlayer] = (Fit(3, u) + 2.0 * Fit(0, u)) * t11;
    F[kGly] = (3.0 * Fit(0, u) + F[kC] + F[kO0]) * t11;
    double A = 0.0, B = 0.0;
    for (size_t j = 0; j < f.Z.size(); ++j) {
        const double amplitude = f.Occupancy[j] * F[f.Kind[j]];
        const double phi = 2.0 * Pi * f.Z[j] * q;
        A += amplitude * std::cos(phi);
        B += amplitude * std::sin(phi);
    }
    return A * A + B * B;
}

struct G2Bench {
    TG2Tab tab;
    TChart chart;
    TCurveBuffer curve;
    FlatLayer flat;
    std::vector<double> bare;
    std::vector<double> x;
};

std::shared_ptr<G2Bench> MakeG2Bench() {
    auto g = std::make_shared<G2Bench>();
    g->chart.PointCount = BenchPoints;
    g->chart.Start2Theta = BenchStart;
    g->chart.Step = BenchStep;
    g->chart.Wavelength = Wavelength;
    g->flat = Flatten(g->tab.StructureInUse());
    g->bare.resize(BenchPoints);
    return g;
}

Work G2CurveWork(std::shared_ptr<G2Bench> g) {
    return [g] {
        ComputeG2Curve(g->tab, g->chart, g->curve);
        benchmark::DoNotOptimize(g->curve.CurveBuffer.data());
        return g->curve.CurveMax > 0.0;
    };
}

Work BareG2Work(std::shared_ptr<G2Bench> g) {
    return [g] {
        double top = 0.0;
        for (int i = 0; i < BenchPoints; ++i) {
            g->bare[i] = BareG2(g->flat, (BenchStart + i * BenchStep) / 2.0);
            top = std::max(top, g->bare[i]);
        }
        benchmark::DoNotOptimize(g->bare.data());
        return top > 0.0;
    };
}

// The glycolated sample opened, its 001 reflection selected from 2.6° to 7.8° 2θ as a user
// does, and the LpG2 window's logic opened in BWA mode on it.
struct BwaBench {
    std::unique_ptr<TProgramState> state;
    std::unique_ptr<ScreenHost> screen;
    TLpG2Model window;
    FlatLayer flat;
    std::vector<double> bare;
    std::vector<double> x;
};

std::shared_ptr<BwaBench> MakeBwaBench(const std::string& sample) {
    auto b = std::make_shared<BwaBench>();
    b->state = OpenPatterns({sample}, false);
    b->screen = std::make_unique<ScreenHost>(*b->state);
    b->screen->FullRepaint(); // lays the chart out for the selection's pixels
    TProgramState& s = *b->state;
    const TChart& w = s.Chart;
    s.Interaction.BwaMode = true;
    ProcessSelection(s, *b->screen, w.AngleToX(2.6), w.AngleToX(7.8), w.IntensityToY(500));
    b->window.OpenInBwaMode(s, *b->screen);
    b->window.PageChange(BWA_Sheet, s, *b->screen);
    b->flat = Flatten(b->window.G2.StructureInUse());
    b->bare.resize(BwaHarmonics);
    return b;
}

Work BwaWork(std::shared_ptr<BwaBench> b) {
    return [b] {
        TProgramState& s = *b->state;
        const TBwaInputs in{*s.Diffractograms[0], s.Chart, s.Interaction.PeakSelection,
                            b->window.G2, b->window.LpOption};
        const bool fresh = BWA_SheetEnter(*b->window.Bwa, in, true, *b->screen);
        benchmark::DoNotOptimize(b->window.Bwa->ThicknessDistribution.data());
        return fresh;
    };
}

// The analysis' sums bare: Lp·G² at every profile point, then the 101 cosine coefficients of
// the corrected profile.
Work BareBwaWork(std::shared_ptr<BwaBench> b) {
    return [b] {
        const TBwaTab& tab = *b->window.Bwa;
        const TChart& w = b->state->Chart;
        const int n = tab.ProfileCount;
        const int first = b->state->Interaction.PeakSelection.SelectionFirst;
        const double* profile = tab.CorrectedProfile.data();
        double corrected = 0.0;
        b->x.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const double twoTheta = w.Start2Theta + (first + k) * w.Step;
            corrected += profile[k] /
                         (LpFactor(twoTheta, b->window.LpOption) * BareG2(b->flat, twoTheta / 2.0));
            // The profile point's position in orders of the 001 reflection, about 0.
            b->x[k] =
                tab.PeakSpacing * 2.0 * std::sin(twoTheta / 2.0 * Pi / 180.0) / w.Wavelength - 1.0;
        }
        for (int t = 0; t < BwaHarmonics; ++t) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k)
                sum += profile[k] * std::cos(2.0 * Pi * t * b->x[k]);
            b->bare[t] = sum;
        }
        benchmark::DoNotOptimize(corrected);
        benchmark::DoNotOptimize(b->bare.data());
        return n > 0;
    };
}

// Timing a wrong result proves nothing: the flat G² must be the program's, and the analysis
// must give a thickness.
bool CheckWork(G2Bench& g, const BwaBench& b) {
    G2CurveWork(std::shared_ptr<G2Bench>(&g, [](G2Bench*) {}))();
    BareG2Work(std::shared_ptr<G2Bench>(&g, [](G2Bench*) {}))();
    double worst = 0.0;
    for (int i = 0; i < BenchPoints; ++i)
        worst = std::max(worst, std::abs(g.bare[i] - g.curve.CurveBuffer[i]) /
                                    std::max(1.0, std::abs(g.curve.CurveBuffer[i])));
    const bool same = worst < 1e-6;
    std::printf("check G2/bare sums        %s (worst relative difference %.2g)\n",
                same ? "ok" : "differ", worst);
    const TBwaTab& tab = *b.window.Bwa;
    const bool done = tab.BwaDone && tab.MeanThickness > 0.0;
    std::printf("check BWA                 %s (mean %s nm, %d profile points, %s)\n",
                done ? "ok" : "no result", tab.MeanLabel.c_str(), tab.ProfileCount,
                b.screen->last.empty() ? "no message" : b.screen->last.c_str());
    std::fflush(stdout);
    return same && done;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    TemporaryFolder folder;
    const std::vector<std::filesystem::path> paths = WritePatterns(folder.path);
    auto g2 = MakeG2Bench();
    auto bwa = MakeBwaBench(DORVANE_BENCH_SAMPLE);
    CheckWork(*g2, *bwa);

    const Work repaint = FullRepaintWork(std::make_shared<Chart>(MakeChart(paths)));
    const Work curve = G2CurveWork(g2);
    const Work bareCurve = BareG2Work(g2);
    const Work analysis = BwaWork(bwa);
    const Work bareAnalysis = BareBwaWork(bwa);

    AddFigure("methods/g2_curve_4001", curve, BenchPoints);
    AddFigure("methods/bwa_analysis", analysis, 1);
    AddRatio("g2_curve_vs_bare_sums", curve, bareCurve, 2, GoalSide::AtMost);
    AddRatio("bwa_analysis_vs_bare_sums", analysis, bareAnalysis, 2, GoalSide::AtMost);
    // Computations a click starts; reported beside the repaint that shows their result.
    AddRatio("g2_curve_vs_full_repaint", curve, repaint, 1, GoalSide::AtMost);
    AddRatio("bwa_analysis_vs_full_repaint", analysis, repaint, 1, GoalSide::AtMost);

    return RunFiguresAndRatios(argc, argv);
}
