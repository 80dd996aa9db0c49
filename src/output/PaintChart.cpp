#include "output/PaintChart.h"

#include "core/Numbers.h"
#include "interaction/ChartMouse.h"
#include "interaction/DescriptionDrawing.h"
#include "interaction/Descriptions.h"
#include "minerals/ReferenceMarksDrawing.h"
#include "processing/BackgroundModel.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace dorvane {

namespace {

// The marks: the series (all, or only the one being dragged, for the overlay) and the phases.
// The patterns the user opened: without background removal's temporary curve.
int ShownDiffractograms(const TProgramState& state) {
    return state.BackgroundPreview && state.DiffractogramCount >= 2 ? state.DiffractogramCount - 1
                                                                    : state.DiffractogramCount;
}

void DrawDLines(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                bool draggedOnly, bool printing) {
    TDLinePaint paint;
    const int shown = ShownDiffractograms(state);
    paint.Current = shown > 0 ? state.Diffractograms[shown - 1].get() : nullptr;
    paint.DraggedOutside = state.Interaction.DraggedOutside;
    paint.InColor = state.Print.Colors == 0;
    paint.PrintScale = state.Print.PrintScale;
    DrawDLines(state.Chart.DLines, view, canvas, draggedOnly, printing, paint);
}

void DrawPhases(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                bool printing) {
    DrawPhases(state.Chart.Phases, state.Chart.MineralDatabase, view, canvas, printing,
               state.Print.Colors == 0, state.Print.PrintScale);
}

// A mixed-layer simulation's curve over the pattern it simulates, drawn as that pattern is.
void DrawSimulatedCurve(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                        bool printing, const std::vector<int32_t>& curve, int over) {
    if (over < 0 || over >= ShownDiffractograms(state) || curve.empty()) return;
    const TDiffractogram& d = *state.Diffractograms[over];
    const TColor pen = canvas.Pen.Color;
    const int width = canvas.Pen.Width;
    canvas.Pen.Color = printing && state.Print.Colors != 0 ? clBlack : clRed;
    if (!printing) canvas.Pen.Width = 2;
    view.DrawCurve(canvas, curve, d.Offset, d.Scale, d.MultiplyFactor, d.MultiplyFrom);
    canvas.Pen.Color = pen;
    canvas.Pen.Width = width;
}

void DrawSimulatedCurves(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                         bool printing) {
    DrawSimulatedCurve(state, view, canvas, printing, state.SimulatedCurve,
                       state.SimulatedCurveOver);
    DrawSimulatedCurve(state, view, canvas, printing, state.SecondSimulatedCurve,
                       state.SecondSimulatedCurveOver);
}

// Every curve's vertices first, then the drawing: a scan of the counts between drawing calls
// finds the caches cold.
void DrawDiffractogramCurves(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                             int shown, bool black) {
    std::vector<std::vector<TPoint>>& lists = view.CurveLists(static_cast<size_t>(shown));
    for (int i = 0; i < shown; ++i) {
        const TDiffractogram& d = *state.Diffractograms[i];
        view.CurveVertices(d.SmoothedCounts, d.Offset, d.Scale, d.MultiplyFactor, d.MultiplyFrom,
                           lists[i]);
    }
    for (int i = 0; i < shown; ++i) {
        canvas.Pen.Color = black ? clBlack : state.Diffractograms[i]->PenColor;
        TChartView::DrawCurveVertices(canvas, lists[i]);
    }
}

// The white of a picture or the screen before the chart.
void FillWhite(TCanvas& canvas) {
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(canvas.ClipRect());
}

} // namespace

TChartPainting PaintChart(const TProgramState& state, TCanvas& canvas, bool printing) {
    // The chart's view, laid out on this canvas.
    TChartView w = state.Chart;
    const TPrintSettings& print = state.Print;

    w.AxisTitle = print.ThetaLabel ? DefaultAxisTitle : std::string();

    TChartMargins margins;
    if (printing) {
        canvas.Pen.Width = 3;
        const TRect page = canvas.ClipRect();
        margins.Top = margins.Bottom = Round(page.Bottom * print.VerticalMarginPct * 0.005);
        margins.Left = margins.Right = Round(page.Right * print.HorizontalMarginPct * 0.005);
    } else {
        canvas.Pen.Width = 1;
        margins = {.Top = 15, .Right = 15, .Bottom = 0, .Left = 5};
    }

    canvas.Pen.Color = clBlack;
    canvas.Font = state.ChartFont;

    const int shown = ShownDiffractograms(state);
    const bool withScale = shown == 1 && state.IntensityScaleChecked;
    w.ComputeLayout(canvas, margins, printing, true, withScale);
    if (withScale) w.DrawIntensityScale(canvas);
    if (!printing && shown >= 2) canvas.FillRect(Rect(0, 0, w.LeftBand, w.TopBand + w.PlotHeight));
    w.DrawAngleAxis(canvas, printing);

    canvas.FillRect(w.PlotRect);
    canvas.SetClip(w.PlotRect);

    const bool inColor = print.Colors == 0;
    DrawDLines(state, w, canvas, false, printing);
    DrawPhases(state, w, canvas, printing);

    canvas.Pen.Style = TPenStyle::psSolid;
    if (printing)
        canvas.Pen.Width = print.Resolution == 0 ? print.PrintScale : 3 * print.PrintScale;
    else
        canvas.Pen.Width = 1;

    DrawDiffractogramCurves(state, w, canvas, shown, printing && !inColor);
    if (shown < state.DiffractogramCount) {
        // The background as Remove will subtract it, drawn on the current pattern's own offset
        // and scale, so that it lies where it meets that pattern's curve.
        const TDiffractogram& b = *state.Diffractograms[shown];
        const TDiffractogram& p = *state.Diffractograms[shown - 1];
        std::vector<int32_t> level(b.Counts.size());
        const int points = std::clamp(w.PointCount, 0, SlotCount(b));
        for (int k = 0; k < points; ++k)
            level[k] = Round(BackgroundAt(b, k));
        canvas.Pen.Color = printing && !inColor ? clBlack : b.PenColor;
        w.DrawCurve(canvas, level, p.Offset, p.Scale, p.MultiplyFactor, p.MultiplyFrom);
    }
    DrawSimulatedCurves(state, w, canvas, printing);

    const bool movingOffPlot = DrawDescriptions(state, w, canvas, printing);
    canvas.ClearClip();

    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Mode = TPenMode::pmCopy;

    const TRect& r = w.PlotRect;
    if (printing) {
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(r.Left, r.Top);
        canvas.Pen.Width = 5 * print.PrintScale;
        canvas.LineTo(r.Left, r.Bottom);
        canvas.Pen.Width = 5 * print.PrintScaleY;
        canvas.LineTo(r.Right, r.Bottom);
        canvas.Pen.Width = 5 * print.PrintScale;
        canvas.LineTo(r.Right, r.Top);
        canvas.Pen.Width = 5 * print.PrintScaleY;
        canvas.LineTo(r.Left, r.Top);
    } else {
        canvas.Pen.Color = clOlive;
        canvas.Pen.Width = 3;
        w.DrawLeftBottomFrame(canvas, r);
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 1;
        w.DrawFrame(canvas, r);
    }
    return {static_cast<TChartLayout&&>(std::move(w)), movingOffPlot};
}

void PaintOffscreen(TProgramState& state, TCanvas& canvas) {
    FillWhite(canvas);
    if (state.DiffractogramCount == 0) return;
    canvas.Pen.Mode = TPenMode::pmCopy;
    TChartPainting painted = PaintChart(state, canvas, false);
    static_cast<TChartLayout&>(state.Chart) = std::move(painted.Layout);
    if (painted.MovingDescriptionOffPlot) state.Interaction.DraggedOutside = true;
}

void PaintPicture(const TProgramState& state, TCanvas& canvas, bool printing) {
    if (!printing) {
        FillWhite(canvas);
        if (state.DiffractogramCount == 0) return;
    }
    canvas.Pen.Mode = TPenMode::pmCopy;
    PaintChart(state, canvas, printing);
}

void PaintOverlay(TProgramState& state, TCanvas& canvas) {
    if (state.DiffractogramCount == 0) return;
    canvas.Pen.Mode = TPenMode::pmNotXor;
    canvas.SetClip(state.Chart.PlotRect);
    DrawDLines(state, state.Chart, canvas, true, false);
    if (const std::optional<bool> outside = DrawMovingDescription(state, canvas))
        state.Interaction.DraggedOutside = *outside;
    canvas.ClearClip();
    DrawBand(state, canvas);
}

} // namespace dorvane
