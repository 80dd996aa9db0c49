// The chart's interaction on 15 open patterns of 4001 points: the overlay repaint of one step of
// a description drag against a full repaint, and the measurement of a selection across the
// whole pattern against a full repaint. Painted with the screen's canvas on an image.

#include "bench_ratios.h"

#include "app/MainWindowModel.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "interaction/ProcessSelection.h"
#include "output/PaintChart.h"
#include "platform/qt/QtCanvas.h"
#include "state/ProgramState.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int Width = 1000;
constexpr int Height = 700;

// Paints the repaints the core asks for, as the main window does.
class PaintingHost : public TUiHost {
  public:
    TProgramState* State = nullptr;
    QImage Offscreen{Width, Height, QImage::Format_RGB32};
    QImage Screen{Width, Height, QImage::Format_RGB32};
    bool PaintFull = true;
    void MessageBox(const std::string&, const std::string&) override {}
    void FullRepaint() override {
        if (!PaintFull) return;
        Screen = QImage(); // as the chart widget: painted in place, not into a copy
        QtCanvas canvas(&Offscreen, Width, Height);
        PaintOffscreen(*State, canvas);
        Screen = Offscreen;
    }
    void OverlayRepaint() override {
        QtCanvas canvas(&Screen, Width, Height);
        PaintOverlay(*State, canvas);
    }
};

struct Chart {
    TProgramState State;
    PaintingHost Host;

    Chart() {
        Host.State = &State;
        TChart& w = State.Chart;
        for (int k = 0; k < MaxDiffractograms; ++k) {
            auto d = std::make_unique<TDiffractogram>();
            for (int i = 0; i < CountSlots; ++i) {
                const double u = (i - 1500.0 - 40 * k) / 60.0;
                d->SmoothedCounts[i] = d->Counts[i] =
                    200 + static_cast<int32_t>(5000 * std::exp(-u * u)) + (i * 7919 % 97);
            }
            d->MaxCount = 5300;
            d->Scale = d->MultiplyFactor = 1.0;
            d->Offset = static_cast<int32_t>(5300 * 0.2 * k);
            d->PenColor = RGB(20 * k, 0, 255 - 15 * k);
            State.Diffractograms[k] = std::move(d);
        }
        State.DiffractogramCount = MaxDiffractograms;
        w.PointCount = CountSlots;
        w.Step = 0.01;
        w.Start2Theta = 2.0;
        w.End2Theta = w.Start2Theta + (w.PointCount - 1) * w.Step;
        ComputeFullMax(State, MaxDiffractograms);
        w.ShowWholeDiffractogram();
        State.OffscreenBitmap = {Width, Height};
        Host.FullRepaint(); // lays the chart out
    }
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    auto chart = std::make_shared<Chart>();
    TProgramState& s = chart->State;
    TUiHost& host = chart->Host;
    const TChart& w = s.Chart;

    // A point description held by the mouse: each step is the overlay pair of one move.
    ChartMouseDown(s, host, TMouseButton::mbLeft, TShiftState{.Shift = true, .Left = true},
                   w.LeftBand + 300, w.TopBand + 200);
    auto step = std::make_shared<int>(0);
    Work dragStep = [chart, step] {
        TProgramState& st = chart->State;
        const int x = st.Chart.LeftBand + 200 + (++*step % 400);
        ChartMouseMove(st, chart->Host, TShiftState{.Shift = true, .Left = true}, x,
                       st.Chart.TopBand + 150);
        return st.Interaction.PlacingNewDescription;
    };
    Work fullRepaint = [chart] {
        chart->Host.FullRepaint();
        return true;
    };
    AddRatio("overlay-drag-step/full-repaint", dragStep, fullRepaint, 0.25, GoalSide::AtMost);

    // The measurement without its own repaint, over every point of the current pattern.
    auto measured = std::make_shared<Chart>();
    measured->Host.PaintFull = false;
    Work measure = [measured] {
        TProgramState& st = measured->State;
        Peakparam1Click(st, measured->Host);
        ProcessSelection(st, measured->Host, st.Chart.LeftBand,
                         st.Chart.LeftBand + st.Chart.PlotWidth - 1, st.Chart.TopBand + 50);
        const bool made = st.DescriptionCount == 1;
        Stopmethod1Click(st, measured->Host);
        return made && st.Interaction.PeakSelection.SelectionLast -
                               st.Interaction.PeakSelection.SelectionFirst ==
                           CountSlots - 1;
    };
    AddRatio("process-selection-4001/full-repaint", measure, fullRepaint, 1.0, GoalSide::AtMost);
    AddFigure("full-repaint-15-patterns", fullRepaint, MaxDiffractograms * CountSlots);

    return RunFiguresAndRatios(argc, argv);
}
