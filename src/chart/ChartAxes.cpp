// Bands, axes, styled lines and frames of the chart.

#include "chart/Chart.h"

#include "core/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dorvane {

namespace {

// Dash, gap, dash, ... in units of the line width; a 0 ends the pattern.
constexpr std::array<std::array<int, 7>, 10> DashPatterns = {{
    {6, 2, 0, 0, 0, 0, 0},
    {2, 2, 2, 2, 0, 0, 0},
    {12, 12, 0, 0, 0, 0, 0},
    {12, 4, 0, 0, 0, 0, 0},
    {12, 0, 0, 0, 0, 0, 0},
    {6, 2, 2, 2, 0, 0, 0},
    {12, 4, 4, 4, 0, 0, 0},
    {12, 4, 4, 4, 4, 4, 0},
    {8, 2, 2, 2, 2, 2, 0},
    {8, 2, 8, 2, 2, 2, 0},
}};
constexpr int SolidStyle = 5;

// The tick steps tried in order, with the decimals their labels get.
struct TTickCandidate {
    double Step;
    int Decimals;
};
constexpr std::array<TTickCandidate, 8> TickCandidates = {{
    {0.01, 2},
    {0.05, 2},
    {0.1, 1},
    {0.5, 1},
    {1.0, 0},
    {5.0, 0},
    {10.0, 0},
    {50.0, 0},
}};
constexpr TTickCandidate WidestTicks = {100.0, 0};

// A view no plot can show sensibly (a damaged work file, a huge window) must not keep the
// painting busy with millions of ticks.
constexpr int MaxAngleTicks = 10000;

// The axis title's font: the canvas's font name at 12 points, bold or regular.
TFont TitleFont(const TFont& base, bool bold) {
    TFont f = base;
    f.Size = 12;
    f.Style = TFontStyles{};
    f.Style.Bold = bold;
    return f;
}

void Segment(TCanvas& canvas, bool vertical, int f, int from, int to) {
    if (vertical) {
        canvas.MoveTo(f, from);
        canvas.LineTo(f, to);
    } else {
        canvas.MoveTo(from, f);
        canvas.LineTo(to, f);
    }
}

} // namespace

void TChartView::ComputeLayout(TCanvas& canvas, const TChartMargins& margins, bool bold,
                               bool withAxisTitle, bool withScale) {
    LabelHeight = canvas.TextHeight("napis");
    if (withScale)
        LeftBand = canvas.TextWidth("100") + margins.Left + LabelHeight / 2;
    else
        LeftBand = margins.Left + 10;

    BottomBand = margins.Bottom;
    if (withAxisTitle) {
        BottomBand += Round(LabelHeight * 1.5);
        // Without a title the band shrinks to the tick labels.
        if (!AxisTitle.empty()) {
            const TFont saved = canvas.Font;
            canvas.Font = TitleFont(saved, bold);
            BottomBand += canvas.TextHeight(AxisTitle);
            canvas.Font = saved;
        }
    }
    RightBand = margins.Right;
    TopBand = margins.Top;

    const TRect c = canvas.ClipRect();
    PlotHeight = c.Bottom - TopBand - BottomBand;
    PlotWidth = c.Right - LeftBand - RightBand;
    PlotRect = Rect(LeftBand, TopBand, LeftBand + PlotWidth - 1, TopBand + PlotHeight - 1);

    canvas.FillRect(Rect(LeftBand, 0, c.Right, TopBand));
    canvas.FillRect(Rect(LeftBand + PlotWidth, 0, c.Right, TopBand + PlotHeight));
}

void TChartView::DrawIntensityScale(TCanvas& canvas) const {
    // FullMax is 105 % of the highest drawn maximum; c is that maximum, the 100 % level.
    const double c = FullMax * 100.0 * (1.0 / 105.0);
    const double step = VisibleMax > c ? 0.2 * c : 0.2 * VisibleMax;

    canvas.FillRect(Rect(0, 0, LeftBand, TopBand + PlotHeight));
    auto tick = [&](int y, const std::string& label) {
        canvas.MoveTo(LeftBand, y);
        canvas.LineTo(LeftBand - LabelHeight / 3, y);
        canvas.TextOut(LeftBand - canvas.TextWidth(label) - LabelHeight / 2, y - LabelHeight / 2,
                       label);
    };
    if (IntensityView == TIntensityView::Logarithmic && c > 0.0) {
        // Decades of the highest maximum (100, 10, 1, 0.1 ... %), from the highest one under
        // the top down to where they would crowd each other or the bottom.
        int decade = 0;
        while (c * std::pow(10.0, -decade) > VisibleMax && decade < 8)
            ++decade;
        const int bottom = TopBand + PlotHeight;
        for (int y0 = -1; decade <= 8; ++decade) {
            const double percent = 100.0 * std::pow(10.0, -decade);
            const int y = IntensityToY(Round(c * percent / 100.0));
            if (y > bottom - LabelHeight) break;
            if (y0 >= 0 && y < y0 + LabelHeight) continue;
            tick(y, FormatFixed(percent, 9, std::max(decade - 2, 0)));
            y0 = y;
        }
        return;
    }
    for (int i = 1; i <= 5; ++i) {
        const double v = i * step;
        tick(IntensityToY(Round(v)), c > 0.0 ? std::to_string(Round(v / c * 100.0)) : "0");
    }
}

TAngleTicks TChartView::ChooseAngleTicks(TCanvas& canvas) const {
    const int x0 = AngleToX(VisibleMin2Theta);
    int widthFor = -1; // label width is measured once per number of decimals
    int decimalsMeasured = -1;
    for (const TTickCandidate& t : TickCandidates) {
        if (t.Decimals != decimalsMeasured) {
            widthFor = 2 * canvas.TextWidth(FormatFixed(VisibleMax2Theta, 4, t.Decimals));
            decimalsMeasured = t.Decimals;
        }
        if (AngleToX(VisibleMin2Theta + t.Step) - x0 > widthFor) return {t.Decimals, t.Step};
    }
    return {WidestTicks.Decimals, WidestTicks.Step};
}

void TChartView::DrawAngleAxis(TCanvas& canvas, bool bold) const {
    const int b = TopBand + PlotHeight; // the row under the plot
    canvas.FillRect(Rect(0, b, LeftBand + PlotWidth + RightBand, b + BottomBand));

    const TAngleTicks ticks = ChooseAngleTicks(canvas);
    const double step = ticks.Step;
    // The tolerance lets a tick stand on an edge that misses a multiple only by rounding.
    int64_t k = Trunc(VisibleMin2Theta / step);
    if (VisibleMin2Theta - 0.001 > k * step) ++k;
    int drawn = 0;
    do {
        const double a = k * step;
        const int x = AngleToX(a);
        const std::string label = FormatFixed(a, 4, ticks.Decimals);
        canvas.MoveTo(x, b);
        canvas.LineTo(x, b + LabelHeight / 3);
        canvas.TextOut(x - canvas.TextWidth(label) / 2, b + LabelHeight / 2, label);
        ++k;
    } while (VisibleMax2Theta + 0.001 >= k * step && ++drawn < MaxAngleTicks);

    if (AxisTitle.empty()) return;
    const TFont saved = canvas.Font;
    canvas.Font = TitleFont(saved, bold);
    canvas.TextOut(LeftBand + PlotWidth / 2 - canvas.TextWidth(AxisTitle) / 2,
                   b + Round(LabelHeight * 1.5), AxisTitle);
    canvas.Font = saved;
}

void TChartView::DrawStyledLine(TCanvas& canvas, int32_t limit, bool vertical, int style,
                                int width) const {
    // An unknown style (say from a damaged work file) is drawn solid; a width below 1 would
    // never advance the dashes.
    const auto& p = DashPatterns[(style >= 1 && style <= 10 ? style : SolidStyle) - 1];
    width = std::max(width, 1);

    const int f = vertical ? canvas.PenPos.X : canvas.PenPos.Y;
    int64_t r = vertical ? canvas.PenPos.Y : canvas.PenPos.X;
    size_t k = 0;
    // The first dash is drawn even from at or past the limit, clamped to it: a legend taller
    // than its line still shows a stroke.
    do {
        int64_t e = std::max<int64_t>(r - static_cast<int64_t>(p[k]) * width, limit);
        Segment(canvas, vertical, f, static_cast<int>(r), static_cast<int>(e));
        for (int j = 1; j <= width / 2; ++j) {
            Segment(canvas, vertical, f + j, static_cast<int>(r), static_cast<int>(e));
            Segment(canvas, vertical, f - j, static_cast<int>(r), static_cast<int>(e));
        }
        ++k; // the gap
        r = e - static_cast<int64_t>(p[k]) * width;
        ++k;
        if (p[k] == 0) k = 0; // the pattern starts again
    } while (r > limit);
}

void TChartView::DrawLeftBottomFrame(TCanvas& canvas, const TRect& r) const {
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Left, r.Bottom);
    canvas.LineTo(r.Right, r.Bottom);
}

void TChartView::DrawFrame(TCanvas& canvas, const TRect& r) const {
    DrawLeftBottomFrame(canvas, r);
    canvas.LineTo(r.Right, r.Top);
    canvas.LineTo(r.Left, r.Top);
}

} // namespace dorvane
