/*
 * Measures description text and paints descriptions on a given canvas. DrawDescription finds the
 * block's place from its text position and alignment, checks that it touches the plot, and then
 * paints either the finished description or, for the overlay, the outline of a moving one.
 * DrawDescriptions runs it over the whole list in normal mode, DrawMovingDescription over the last
 * entry in overlay mode, and the Moving flag keeps a description from appearing in both. The
 * canvas's pen and font are changed and not put back.
 */
#include "interaction/DescriptionDrawing.h"

#include "core/Numbers.h"

#include <algorithm>

namespace dorvane {

namespace {

// For x = 300 and a width of 41, a block left of x starts at 260, because the width is halved and
// doubled in whole numbers, a centred one at 280, and other alignments at 300.
int32_t LeftOfBlock(const TChartView& w, const TDescription& d, int32_t width) {
    const int32_t x = w.AngleToX(d.TextX);
    switch (d.Alignment) {
    case AlignLeftOfX:
        return x - 2 * (width / 2);
    case AlignCentred:
        return x - width / 2;
    default:
        return x;
    }
}

void DrawBackgroundLine(const TProgramState& state, const TChartView& w, const TDescription& d,
                        TCanvas& canvas, bool printing, bool monochrome) {
    // Diffractogram numbers count from 1. A number outside the present list draws no line.
    if (d.DiffractogramNo < 1 || d.DiffractogramNo > state.DiffractogramCount) return;
    const TDiffractogram& p = *state.Diffractograms[d.DiffractogramNo - 1];
    // The stored range is held to the slots the pattern has now, so the indexes used below run
    // from 0 to SlotCount(p) - 1.
    const int32_t first = std::clamp(d.RangeFirst, 0, SlotCount(p) - 1);
    const int32_t last = std::clamp(d.RangeLast, 0, SlotCount(p) - 1);
    auto yOf = [&](int32_t i) {
        // The line follows the curve as displayed, scaled and then shifted: 200 counts with a
        // scale of 1.5 and an offset of 100 are drawn at intensity 400.
        return w.IntensityToY(Round(p.SmoothedCounts[i] * p.Scale + p.Offset));
    };
    const int32_t x1 = w.PointToX(first);
    const int32_t x2 = w.PointToX(last);
    canvas.Pen.Style = printing ? TPenStyle::psDash : TPenStyle::psDot;
    canvas.Pen.Color = monochrome ? clBlack : clGreen;
    if (x1 != x2) {
        canvas.MoveTo(x1, yOf(first));
        canvas.LineTo(x2, yOf(last));
    }
}

// Rises half a text line from the anchor, the same distance by which MoveDescription lifts the
// text above the pointer. It uses the pen the caller has set.
void DrawTick(const TChartView& w, const TDescription& d, TCanvas& canvas, int32_t lh) {
    const int32_t x = w.AngleToX(d.AnchorX);
    const int32_t y = w.IntensityToY(d.AnchorY);
    canvas.MoveTo(x, y);
    canvas.LineTo(x, y - lh / 2);
}

void DrawReferenceLine(const TChartView& w, const TDescription& d, TCanvas& canvas, int width) {
    // Starts at intensity 0 and ends at the height of the anchor. The true below goes with an end
    // row, where the legend's false goes with an end column.
    canvas.MoveTo(w.AngleToX(d.AnchorX), w.IntensityToY(0));
    w.DrawStyledLine(canvas, w.IntensityToY(d.AnchorY), true, d.LineStyle, width);
}

} // namespace

bool HeldInsideThePlot(const TChartView& w, const TDescription& d) {
    const int32_t x = w.AngleToX(d.TextX);
    if (x < w.LeftBand || x > w.LeftBand + w.PlotWidth - 1) return false;
    // An ordering mark moves only sideways. The row under the plot is intensity 0, where the
    // plot's last row maps to.
    if (d.Kind == okOrderingMark) return true;
    const int32_t y = w.IntensityToY(d.TextY);
    return y >= w.TopBand && y <= w.TopBand + w.PlotHeight;
}

int32_t LineHeightOf(TCanvas& canvas) {
    // The sample has a capital and a letter with a descender, so the height does not depend on the
    // text being drawn.
    return canvas.TextHeight("Wg");
}

TTextBox MeasureDescription(const TDescription& d, TCanvas& canvas) {
    // Returns before touching the canvas, so the font changes only for a description that is
    // shown.
    if (d.Hidden) return {};
    canvas.Font = d.Font;
    const int32_t lh = LineHeightOf(canvas);
    TTextBox box;
    box.Height = static_cast<int32_t>(d.Lines.size()) * lh;
    for (const std::string& line : d.Lines)
        box.Width = std::max(box.Width, canvas.TextWidth(line));
    return box;
}

void DrawDescriptionText(const TDescription& d, TCanvas& canvas, int x, int y) {
    const int32_t lh = LineHeightOf(canvas);
    for (const std::string& line : d.Lines) {
        canvas.TextOut(x, y, line);
        y += lh;
    }
}

std::optional<bool> DrawDescription(const TProgramState& state, const TChartView& w,
                                    const TDescription& d, TCanvas& canvas, bool normal,
                                    bool printing) {
    if (d.Hidden) return std::nullopt;
    const bool monochrome = printing && state.Print.Colors == 1;
    const int H = state.Print.PrintScale;
    const int V = state.Print.PrintScaleY;
    canvas.Pen.Width = 1;

    // Drawn before the visibility test, so the background line remains even when the text itself
    // lies off the plot.
    if ((d.Kind == okPeak || d.Kind == okOrderingMark) && !d.Moving)
        DrawBackgroundLine(state, w, d, canvas, printing, monochrome);

    // Sets the canvas font to d's font, which the line height below relies on. The colour has to
    // follow, because assigning the font would overwrite it.
    const TTextBox box = MeasureDescription(d, canvas);
    const int32_t lh = LineHeightOf(canvas);
    canvas.Font.Color = monochrome ? clBlack : d.Font.Color;

    const int32_t x = LeftOfBlock(w, d, box.Width);
    // TextY marks the bottom of the block: at row 200, three lines of 16 pixels start at row 152.
    const int32_t top = w.IntensityToY(d.TextY) - box.Height;
    // Touching the plot is enough for a description at rest: with LeftBand = 50 and a width of 40,
    // x may be as low as 11. A moving one must also have its held point inside.
    const bool visible = w.LeftBand - box.Width < x && x < w.LeftBand + w.PlotWidth &&
                         w.TopBand - box.Height < top && top < w.TopBand + w.PlotHeight &&
                         (!d.Moving || HeldInsideThePlot(w, d));
    if (!visible) return d.Moving ? std::optional<bool>(true) : std::nullopt;

    if (d.Moving && !normal) {
        canvas.Pen.Color = clRed;
        canvas.Pen.Style = TPenStyle::psSolid;
        canvas.MoveTo(x, top);
        canvas.LineTo(x + box.Width, top);
        canvas.LineTo(x + box.Width, top + box.Height);
        canvas.LineTo(x, top + box.Height);
        canvas.LineTo(x, top);
        if (d.Kind == okPoint || d.Kind == okMeringMark) {
            DrawTick(w, d, canvas, lh);
        } else if (d.Kind == okRefLine) {
            DrawReferenceLine(w, d, canvas, 1);
        } else if (d.Kind == okLegend) {
            canvas.MoveTo(x - box.Height / 2, top + box.Height / 2);
            w.DrawStyledLine(canvas, x - 40, false, d.LineStyle, 1);
        }
        return false;
    }
    // What is left here is a moving description in the chart painting or a resting one in the
    // overlay. Neither is drawn.
    if (d.Moving || !normal) return std::nullopt;

    canvas.Pen.Style = TPenStyle::psSolid;
    DrawDescriptionText(d, canvas, x, top);
    // The caret belongs to the last description only, recognised by its address, so d must be the
    // list's own object and not a copy.
    if (state.Interaction.LabelMode && state.DescriptionCount > 0 &&
        &d == state.Descriptions[state.DescriptionCount - 1].get()) {
        canvas.Pen.Color = clBlack;
        // The caret stands after the last line, where typed text is added.
        const int32_t caretX = x + (d.Lines.empty() ? 0 : canvas.TextWidth(d.Lines.back()));
        canvas.MoveTo(caretX, top + box.Height);
        canvas.LineTo(caretX, top + box.Height - w.LabelHeight);
    }
    switch (d.Kind) {
    case okPoint:
    case okMeringMark:
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = printing ? 3 * H : 1;
        DrawTick(w, d, canvas, lh);
        break;
    case okRefLine:
        canvas.Pen.Color = monochrome ? clBlack : d.LineColor;
        DrawReferenceLine(w, d, canvas, printing ? 3 * H : 1);
        break;
    case okLegend:
        canvas.Pen.Color = monochrome ? clBlack : d.LineColor;
        // The line sample runs leftwards from half a block height before the text, at mid-height,
        // to 40 pixels before it on screen or 180 * H in print.
        canvas.MoveTo(x - box.Height / 2, top + box.Height - box.Height / 2);
        if (printing)
            w.DrawStyledLine(canvas, x - 180 * H, false, d.LineStyle, 3 * V);
        else
            w.DrawStyledLine(canvas, x - 40, false, d.LineStyle, 1);
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool DrawDescriptions(const TProgramState& state, const TChartView& view, TCanvas& canvas,
                      bool printing) {
    bool offPlot = false;
    // A result of nothing counts as not off the plot, so only a moving description can set
    // offPlot.
    for (int i = 0; i < state.DescriptionCount; ++i)
        if (DrawDescription(state, view, *state.Descriptions[i], canvas, true, printing)
                .value_or(false))
            offPlot = true;
    return offPlot;
}

std::optional<bool> DrawMovingDescription(const TProgramState& state, TCanvas& canvas) {
    if (state.DescriptionCount == 0) return std::nullopt;
    // Only the last entry is looked at, which is why a drag begins by bringing its description to
    // the top.
    const TDescription& last = *state.Descriptions[state.DescriptionCount - 1];
    if (!last.Moving) return std::nullopt;
    return DrawDescription(state, state.Chart, last, canvas, false, false);
}

} // namespace dorvane
