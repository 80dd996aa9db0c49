#include "minerals/UsedLinesDrawing.h"

#include "core/Numbers.h"

namespace dorvane {

std::vector<TUsedLineRow> UsedLinesRows(const TChart& w,
                                        const std::vector<TRefLineMark>& refLines) {
    std::vector<TUsedLineRow> rows;
    const TPhases& phases = w.Phases;
    for (int32_t p = 1; p <= phases.Count; ++p)
        if (const TMineralEntry* m = w.MineralDatabase.MineralByNumber(phases.MineralNo[p]))
            rows.push_back({m->Name, phases.Color[p], phases.Style[p]});
    const TDLines& series = w.DLines;
    for (int32_t k = 1; k <= series.Count; ++k)
        rows.push_back(
            {FormatFixed(series.BaseD[k], 4, 2) + "A phase", series.Color[k], series.Style[k]});
    for (const TRefLineMark& r : refLines)
        rows.push_back(
            {FormatFixed(w.AngleToD(r.AnchorX), 4, 2) + "A ref. line", r.LineColor, r.LineStyle});
    return rows;
}

void DrawUsedLines(TChart& chart, TCanvas& canvas, int width, int height,
                   const std::vector<TUsedLineRow>& rows) {
    canvas.FillRect(Rect(0, 0, width, height));
    const int xText = Round(0.6 * width);
    const int h = canvas.TextHeight("COS");
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = static_cast<int>(r) * h;
        canvas.TextOut(xText, y, rows[r].Text);
        canvas.Pen.Color = rows[r].Color;
        canvas.MoveTo(xText - 15, y + h / 2);
        chart.DrawStyledLine(canvas, 0, false, rows[r].Style, 1);
    }
}

std::vector<TRefLineMark> RefLineMarks(const TProgramState& state) {
    std::vector<TRefLineMark> marks;
    for (int i = 0; i < state.DescriptionCount; ++i) {
        const TDescription* d = state.Descriptions[i].get();
        if (d && d->Kind == okRefLine) marks.push_back({d->AnchorX, d->LineColor, d->LineStyle});
    }
    return marks;
}

} // namespace dorvane
