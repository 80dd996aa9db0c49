// Diffractogram processing against the chart's full repaint, with fifteen 4001-point patterns open
// at full-screen size: smoothing all of them (the Smooth window's OK without its repaint), and
// one move of a background-removal bar with the repaint it causes.

#include "bench_files.h"
#include "bench_ratios.h"
#include "bench_screen.h"

#include "processing/BackgroundModel.h"
#include "processing/Smoothing.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int SmoothingHalfWidth = 4; // the 9-point average, the costliest

Work FullRepaintWork(std::shared_ptr<Chart> chart) {
    return [chart] {
        chart->host->FullRepaint();
        benchmark::DoNotOptimize(chart->host->surface.constBits());
        return true;
    };
}

Work SmoothAllWork(std::shared_ptr<Chart> chart) {
    return [chart] {
        TProgramState& s = *chart->state;
        for (int i = 0; i < s.DiffractogramCount; ++i)
            ApplySmoothing(*s.Diffractograms[i], SmoothingHalfWidth, s.Chart.PointCount);
        benchmark::DoNotOptimize(s.Diffractograms[0]->SmoothedCounts.data());
        return true;
    };
}

struct BackgroundChart {
    std::shared_ptr<Chart> chart;
    std::unique_ptr<TBackgroundModel> model;
};

// The background window open over the chart; each call moves the offset bar one step, back
// and forth, as dragging its thumb does.
Work BarChangeWork(std::shared_ptr<BackgroundChart> b) {
    auto up = std::make_shared<bool>(false);
    return [b, up] {
        *up = !*up;
        TBackgroundBars bars = b->model->Bars;
        bars.OffsetPosition = *up ? 49 : 50;
        b->model->SetBars(bars);
        benchmark::DoNotOptimize(b->chart->host->surface.constBits());
        return b->model->IsOpen();
    };
}

std::shared_ptr<BackgroundChart> OpenBackground(const std::vector<std::filesystem::path>& paths) {
    auto b = std::make_shared<BackgroundChart>();
    b->chart = std::make_shared<Chart>(MakeChart(paths));
    b->model = std::make_unique<TBackgroundModel>(*b->chart->state, *b->chart->host);
    b->model->Open();
    return b;
}

// Timing a wrong result proves nothing: smoothing must change the drawn counts, and the bar
// must move the background curve.
void CheckWork(const std::vector<std::filesystem::path>& paths) {
    auto smoothed = std::make_shared<Chart>(MakeChart(paths));
    const TDiffractogram& d = *smoothed->state->Diffractograms[0];
    const auto raw = d.SmoothedCounts;
    SmoothAllWork(smoothed)();
    std::printf("check smoothing           %s\n",
                raw != d.SmoothedCounts ? "ok" : "nothing changed");

    auto b = OpenBackground(paths);
    const bool open = b->model->IsOpen() && b->chart->state->DiffractogramCount == PatternCount + 1;
    const int32_t before = b->model->Background()->Offset;
    BarChangeWork(b)();
    const bool moved = open && b->model->Background()->Offset != before;
    std::printf("check background bar      %s\n", moved ? "ok" : open ? "no change" : "not open");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    TemporaryFolder folder;
    const std::vector<std::filesystem::path> paths = WritePatterns(folder.path);
    CheckWork(paths);

    const Work repaint = FullRepaintWork(std::make_shared<Chart>(MakeChart(paths)));
    const Work smooth = SmoothAllWork(std::make_shared<Chart>(MakeChart(paths)));
    const Work bar = BarChangeWork(OpenBackground(paths));
    const int points = PatternCount * BenchPoints;

    AddFigure("processing/smooth_9pt_15x4001", smooth, points);
    AddFigure("processing/background_bar_change", bar, points + BenchPoints);
    // Smoothing every pattern should cost well under the repaint that follows it.
    AddRatio("smooth_15x4001_vs_full_repaint", smooth, repaint, 0.5, GoalSide::AtMost);
    // A bar step is a repaint with one curve more, and little else.
    AddRatio("background_bar_change_vs_full_repaint", bar, repaint, 1.5, GoalSide::AtMost);

    return RunFiguresAndRatios(argc, argv);
}
