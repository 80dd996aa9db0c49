// Long scans, as strip detectors give them: fifteen patterns of 65,536 points opened from
// two-column files like the window opens them, against fifteen of 4001 points over the same
// angles. The full repaint at full-screen size is bounded by the plot's pixel columns, so the
// long patterns may cost little more.

#include "bench_long.h"
#include "bench_ratios.h"

#include "state/ProgramState.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

Chart OpenedChart(const std::vector<std::filesystem::path>& paths, int points) {
    Chart c;
    c.state = OpenPatterns(paths, false);
    if (c.state->DiffractogramCount != PatternCount || c.state->Chart.PointCount != points)
        throw std::runtime_error("the scans did not all open with every point");
    c.host = std::make_unique<ScreenHost>(*c.state);
    c.host->FullRepaint();
    return c;
}

Work FullRepaintWork(std::shared_ptr<Chart> chart) {
    return [chart] {
        chart->host->FullRepaint();
        benchmark::DoNotOptimize(chart->host->surface.constBits());
        return true;
    };
}

// The vertex lists alone, as the full repaint computes them before it draws.
Work CurveVerticesWork(std::shared_ptr<Chart> chart) {
    return [chart] {
        TProgramState& state = *chart->state;
        std::vector<TPoint> vertices;
        size_t total = 0;
        for (int i = 0; i < state.DiffractogramCount; ++i) {
            const TDiffractogram& d = *state.Diffractograms[i];
            state.Chart.CurveVertices(d.SmoothedCounts, d.Offset, d.Scale, d.MultiplyFactor,
                                      d.MultiplyFrom, vertices);
            total += vertices.size();
        }
        benchmark::DoNotOptimize(total);
        return total > 0;
    };
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    TemporaryFolder folder;
    const auto longPaths = WriteScans(folder.path, MaxLongPoints);
    const auto shortPaths = WriteScans(folder.path, CountSlots);
    auto longChart = std::make_shared<Chart>(OpenedChart(longPaths, MaxLongPoints));
    auto shortChart = std::make_shared<Chart>(OpenedChart(shortPaths, CountSlots));
    const Work longRepaint = FullRepaintWork(longChart);
    const Work shortRepaint = FullRepaintWork(shortChart);

    AddFigure("long/full_repaint_15x65536_1920x1080", longRepaint, PatternCount * MaxLongPoints);
    AddFigure("long/full_repaint_15x4001_1920x1080", shortRepaint, PatternCount * CountSlots);
    AddRatio("full_repaint_15x65536_vs_15x4001", longRepaint, shortRepaint, 1.5, GoalSide::AtMost);
    AddFigure("long/curve_vertices_15x65536_1920x1080", CurveVerticesWork(longChart),
              PatternCount * MaxLongPoints);
    AddFigure("long/curve_vertices_15x4001_1920x1080", CurveVerticesWork(shortChart),
              PatternCount * CountSlots);

    return RunFiguresAndRatios(argc, argv);
}
