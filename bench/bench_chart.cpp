// Painting speed of the chart at full-screen size, with fifteen 4001-point patterns open:
// the full repaint the window does after a change, against bare QPainter drawing of the same
// curves, and one move step of a dragged zoom band against that full repaint. The patterns
// are opened from files like the window opens them; the screen side is replayed the way the
// main window paints (off-screen image, its copy as the screen image, the overlay on top).

#include "bench_files.h"
#include "bench_ratios.h"
#include "bench_screen.h"

#include "app/MainWindowModel.h"
#include "interaction/ChartMouse.h"
#include "output/PaintChart.h"
#include "platform/qt/QtCanvas.h"
#include "state/ProgramState.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

// The baseline: the same curves as the same polylines (each column's first, lowest, highest
// and last point, worked out beforehand), white fill and the copy to the surface, all with
// plain QPainter calls on an image of the same size.
struct BareChart {
    QImage image{ChartWidth, ChartHeight, QImage::Format_RGB32};
    QImage surface{ChartWidth, ChartHeight, QImage::Format_RGB32};
    std::vector<std::vector<QPoint>> curves;
};

std::shared_ptr<BareChart> MakeBareChart(TProgramState& state) {
    auto bare = std::make_shared<BareChart>();
    TChart& w = state.Chart; // its column cache only
    std::vector<TPoint> vertices;
    for (int k = 0; k < state.DiffractogramCount; ++k) {
        const TDiffractogram& d = *state.Diffractograms[k];
        w.CurveVertices(d.SmoothedCounts, d.Offset, d.Scale, d.MultiplyFactor, d.MultiplyFrom,
                        vertices);
        std::vector<QPoint> curve;
        for (const TPoint& p : vertices)
            curve.emplace_back(p.X, p.Y);
        bare->curves.push_back(std::move(curve));
    }
    return bare;
}

Work BareRepaintWork(std::shared_ptr<BareChart> bare) {
    return [bare] {
        {
            QPainter painter(&bare->image);
            painter.fillRect(bare->image.rect(), Qt::white);
            painter.setPen(Qt::black);
            for (const auto& curve : bare->curves)
                painter.drawPolyline(curve.data(), static_cast<int>(curve.size()));
        }
        QPainter painter(&bare->surface);
        painter.drawImage(0, 0, bare->image);
        return true;
    };
}

Work FullRepaintWork(std::shared_ptr<Chart> chart) {
    return [chart] {
        chart->host->FullRepaint();
        benchmark::DoNotOptimize(chart->host->surface.constBits());
        return true;
    };
}

// A zoom band held from 10 % to about 90 % of the plot; each call is one move step of its
// right end by a few pixels, out and back, as the window handles a mouse move; shown: with
// the paint event that follows it.
Work BandStepWork(std::shared_ptr<Chart> chart, bool shown) {
    TProgramState& s = *chart->state;
    const TRect& plot = s.Chart.PlotRect;
    const int left = plot.Left + plot.Width() / 10;
    const int right = plot.Left + plot.Width() * 9 / 10;
    const int y = plot.Top + plot.Height() / 3;
    TShiftState held;
    held.Left = true;
    ChartMouseDown(s, *chart->host, TMouseButton::mbLeft, held, left, y);
    ChartMouseMove(s, *chart->host, held, right, y);
    auto out = std::make_shared<bool>(true);
    return [chart, held, right, y, out, shown] {
        *out = !*out;
        ChartMouseMove(*chart->state, *chart->host, held, *out ? right + 3 : right, y);
        if (shown) chart->host->Show();
        return chart->state->Interaction.ZoomBandActive;
    };
}

// A point description held by the mouse (Shift+click), moved a few pixels each call, shown.
Work DragStepWork(std::shared_ptr<Chart> chart) {
    TProgramState& s = *chart->state;
    const TRect& plot = s.Chart.PlotRect;
    const int x = plot.Left + plot.Width() / 3;
    const int y = plot.Top + plot.Height() / 4;
    ChartMouseDown(s, *chart->host, TMouseButton::mbLeft, TShiftState{.Shift = true, .Left = true},
                   x, y);
    chart->host->Show();
    auto step = std::make_shared<int>(0);
    return [chart, x, y, step] {
        ChartMouseMove(*chart->state, *chart->host, TShiftState{.Shift = true, .Left = true},
                       x + 40 + (++*step % 200), y + 20);
        chart->host->Show();
        return chart->state->Interaction.PlacingNewDescription;
    };
}

bool SameImage(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Timing a wrong picture proves nothing: the curves must be on it, and the overlay must give
// back the chart when its band goes.
void CheckPainting(const std::vector<std::filesystem::path>& paths) {
    Chart c = MakeChart(paths);
    const TRect& plot = c.state->Chart.PlotRect;
    int dark = 0;
    for (int y = plot.Top + 1; y < plot.Bottom; ++y)
        for (int x = plot.Left + 1; x < plot.Right; ++x)
            dark += qGray(c.host->offscreen.pixel(x, y)) < 128;
    const bool curves = dark > 15 * plot.Width() / 2;
    std::printf("check paint/curves        %s (%d dark pixels in the plot)\n",
                curves ? "ok" : "too few dark pixels", dark);

    const QImage before = c.host->screen.copy();
    TShiftState held;
    held.Left = true;
    const int x0 = plot.Left + plot.Width() / 10;
    const int y = plot.Top + plot.Height() / 3;
    ChartMouseDown(*c.state, *c.host, TMouseButton::mbLeft, held, x0, y);
    ChartMouseMove(*c.state, *c.host, held, plot.Left + plot.Width() * 9 / 10, y);
    const bool drawn = !SameImage(before, c.host->screen);
    // Shown where it changed only, the window must still show the screen image exactly.
    c.host->Show();
    for (int k = 1; k <= 5; ++k) {
        ChartMouseMove(*c.state, *c.host, held, plot.Left + plot.Width() * 9 / 10 - 7 * k, y);
        c.host->Show();
    }
    const bool shown = SameImage(c.host->surface, c.host->screen);
    c.host->OverlayRepaint(); // what the release erases before the zoom
    const bool restored = SameImage(before, c.host->screen);
    std::printf("check paint/band overlay  %s\n", drawn && restored ? "ok"
                                                  : drawn           ? "not restored"
                                                                    : "not drawn");
    std::printf("check paint/band shown    %s\n",
                shown ? "ok" : "the window shows other pixels than the screen image");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    TemporaryFolder folder;
    const std::vector<std::filesystem::path> paths = WritePatterns(folder.path);
    CheckPainting(paths);

    auto full = std::make_shared<Chart>(MakeChart(paths));
    auto dragged = std::make_shared<Chart>(MakeChart(paths));
    auto shown = std::make_shared<Chart>(MakeChart(paths));
    const Work repaint = FullRepaintWork(full);
    const Work bare = BareRepaintWork(MakeBareChart(*full->state));
    const Work step = BandStepWork(dragged, false);
    const Work shownStep = BandStepWork(shown, true);
    const int points = PatternCount * BenchPoints;

    AddFigure("chart/full_repaint_15x4001_1920x1080", repaint, points);
    AddFigure("chart/bare_qpainter_15_polylines", bare, points);
    AddFigure("chart/band_step", step, 1);
    AddFigure("chart/band_step_shown", shownStep, 1);
    AddRatio("full_repaint_vs_bare_qpainter", repaint, bare, 2, GoalSide::AtMost);
    AddRatio("band_step_vs_full_repaint", step, repaint, 0.25, GoalSide::AtMost);
    // The same step with the window's showing of the screen image after each overlay: only
    // the changed places are shown again, on a full-HD and on a 4K screen.
    AddRatio("band_step_shown_vs_full_repaint", shownStep, repaint, 0.05, GoalSide::AtMost);
    auto dragged1080 = std::make_shared<Chart>(MakeChart(paths));
    AddFigure("chart/drag_step_shown", DragStepWork(dragged1080), 1);
    AddRatio("drag_step_shown_vs_full_repaint",
             DragStepWork(std::make_shared<Chart>(MakeChart(paths))), repaint, 0.05,
             GoalSide::AtMost);
    auto full4k = std::make_shared<Chart>(MakeChart(paths, 3840, 2160));
    const Work repaint4k = FullRepaintWork(full4k);
    const Work shownStep4k =
        BandStepWork(std::make_shared<Chart>(MakeChart(paths, 3840, 2160)), true);
    AddFigure("chart/full_repaint_15x4001_3840x2160", repaint4k, points);
    AddFigure("chart/band_step_shown_3840x2160", shownStep4k, 1);
    AddRatio("band_step_shown_vs_full_repaint_3840x2160", shownStep4k, repaint4k, 0.05,
             GoalSide::AtMost);
    AddRatio("drag_step_shown_vs_full_repaint_3840x2160",
             DragStepWork(std::make_shared<Chart>(MakeChart(paths, 3840, 2160))), repaint4k, 0.05,
             GoalSide::AtMost);

    return RunFiguresAndRatios(argc, argv);
}
