#include "minerals/ReferenceMarksDrawing.h"

#include "core/Diffractogram.h"
#include "core/MineralDatabase.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dorvane {

namespace {

// More orders than this in one window are thousands per pixel column: a spacing no selection
// or drag produces, only a damaged work file.
constexpr double MaxDrawnOrders = 100000;
constexpr int HitOrders = 20;
constexpr int HitDistance = 2; // pixels, exclusive

int LineWidth(bool printing, int printScale) {
    return printing ? 3 * printScale : 1;
}

// Point index nearest to angle a, kept inside the intensity arrays of d.
int32_t PointIndexIn(const TChartView& w, const TDiffractogram& d, double a) {
    if (w.Step == 0.0) return 0;
    return std::clamp(Round((a - w.Start2Theta) / w.Step), 0, SlotCount(d) - 1);
}

// The smallest order n >= 1 whose line lies at or right of the window's left edge, or 0 when
// none does before the orders pass dEnd.
double FirstVisibleOrder(const TChartView& w, double d, double dEnd) {
    double n = 1;
    const double min = w.VisibleMin2Theta;
    if (min > 0) {
        // Orders below d / dStart lie left of the window; start just under that, so that the
        // search takes a step or two whatever d is.
        const double dStart = w.AngleToD(min);
        if (std::isfinite(dStart) && dStart > 0) n = std::max(1.0, std::floor(d / dStart) - 1);
    }
    while (d / n > dEnd && w.DToAngle(d / n) < min)
        ++n;
    return d / n > dEnd ? n : 0;
}

bool LineInWindow(const TChartView& w, double d, double dMin, int32_t x) {
    if (!(d > dMin)) return false;
    const double t = w.DToAngle(d);
    return t >= w.VisibleMin2Theta && t <= w.VisibleMax2Theta &&
           std::abs(static_cast<int64_t>(w.AngleToX(t)) - x) < HitDistance;
}

} // namespace

void DrawPhases(const TPhases& phases, const TMineralDatabase& minerals, const TChartView& w,
                TCanvas& canvas, bool printing, bool inColor, int printScale) {
    if (w.Step == 0.0) return;
    const int width = LineWidth(printing, printScale);
    for (int32_t p = 1; p <= phases.Count; ++p) {
        const TMineralEntry* mineral = minerals.MineralByNumber(phases.MineralNo[p]);
        if (mineral == nullptr) continue;
        for (const TMineralLine& line : mineral->Reflections) {
            if (line.D == 0) continue;
            const double a = w.DToAngle(line.D);
            if (!std::isfinite(a)) continue; // d below half the wavelength: no angle
            const int32_t t = Round((a - w.Start2Theta) / w.Step);
            if (!(w.FirstPoint < t && t < w.LastPoint)) continue;

            canvas.Pen.Color = printing && !inColor ? clBlack : phases.Color[p];
            canvas.Pen.Width = 1;
            canvas.MoveTo(w.AngleToX(a), w.IntensityToY(0)); // at its own angle, as the axis
            const int32_t h = Round(line.Intensity * static_cast<double>(w.VisibleMax) * 0.01);
            w.DrawStyledLine(canvas, w.IntensityToY(h), true, phases.Style[p], width);
        }
    }
}

void DrawDLines(const TDLines& s, const TChartView& w, TCanvas& canvas, bool draggedOnly,
                bool printing, const TDLinePaint& paint) {
    const int32_t top = w.IntensityToY(w.VisibleMax);
    canvas.Pen.Width = 1;
    const double dEnd = w.AngleToD(w.VisibleMax2Theta);
    if (!std::isfinite(dEnd) || dEnd <= 0) return;
    const int width = LineWidth(printing, paint.PrintScale);
    const TDiffractogram* current = paint.Current;

    for (int32_t k = 1; k <= s.Count; ++k) {
        if (s.Dragged[k] != draggedOnly) continue;
        if (s.Dragged[k] && paint.DraggedOutside) continue;
        canvas.Pen.Color = printing && !paint.InColor ? clBlack : s.Color[k];
        if (s.Dragged[k]) canvas.Pen.Color = clRed;

        const double d = s.BaseD[k];
        if (!std::isfinite(d) || d <= 0 || d / dEnd > MaxDrawnOrders * 100) continue;
        double n = FirstVisibleOrder(w, d, dEnd);
        if (n == 0) continue;
        for (const double last = n + MaxDrawnOrders; d / n > dEnd && n < last; ++n) {
            const double a = w.DToAngle(d / n);
            const int32_t x = w.AngleToX(a);
            int32_t yTop = top;
            if (current != nullptr && !s.Dragged[k]) {
                const int32_t i = PointIndexIn(w, *current, a);
                const int32_t v =
                    Round(current->SmoothedCounts[static_cast<size_t>(i)] * current->Scale +
                          current->Offset);
                yTop = std::max(w.IntensityToY(2.0 * v), top);
            }
            canvas.MoveTo(x, w.IntensityToY(0) - 2);
            w.DrawStyledLine(canvas, yTop, true, s.Style[k], width);
        }
    }
}

TSeriesLineHit HitDLine(const TChart& w, int32_t x) {
    const double dMin = w.AngleToD(w.VisibleMax2Theta);
    const TDLines& s = w.DLines;
    for (int32_t i = 1; i <= s.Count; ++i)
        for (int32_t j = 1; j <= HitOrders; ++j)
            if (LineInWindow(w, s.BaseD[i] / j, dMin, x)) return {i, j};
    return {};
}

int32_t HitPhaseLine(const TChart& w, int32_t x) {
    const double dMin = w.AngleToD(w.VisibleMax2Theta);
    const TPhases& phases = w.Phases;
    for (int32_t p = 1; p <= phases.Count; ++p) {
        const TMineralEntry* mineral = w.MineralDatabase.MineralByNumber(phases.MineralNo[p]);
        if (mineral == nullptr) continue;
        for (const TMineralLine& line : mineral->Reflections)
            if (line.D != 0 && LineInWindow(w, line.D, dMin, x)) return p;
    }
    return 0;
}

bool DragDLineTo(TChart& w, int32_t i, int32_t order, int32_t x, int32_t y) {
    TDLines& s = w.DLines;
    if (i < 1 || i > s.Count) return true;
    double& d = s.BaseD[i];
    d = x > w.LeftBand ? w.AngleToD(w.XToAngle(x)) * order : 40.0;
    return !(d <= 30.0) || x > w.PlotWidth + w.LeftBand || y < w.TopBand ||
           y > w.TopBand + w.PlotHeight;
}

void ReleaseDLine(TChart& w, int32_t i, bool draggedOutside) {
    TDLines& s = w.DLines;
    if (i < 1 || i > s.Count) return;
    s.Dragged[i] = false;
    if (draggedOutside) s.RemoveDLine(i);
}

double SeriesBaseD(const TChart& w, double twoTheta, int32_t order) {
    return w.AngleToD(twoTheta) * order;
}

} // namespace dorvane
