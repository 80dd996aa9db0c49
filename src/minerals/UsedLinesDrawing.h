#pragma once
// The legend of the Used lines window: one row per phase, per d-line series and per
// reference line on the chart, each a sample of its line left of its text.

#include "chart/Chart.h"
#include "state/ProgramState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dorvane {

// A reference-line description as the legend needs it.
struct TRefLineMark {
    double AnchorX = 0; // 2θ of the line
    TColor LineColor = clBlack;
    int32_t LineStyle = 1;
};

struct TUsedLineRow {
    std::string Text;
    TColor Color = clBlack;
    int32_t Style = 1;
};

// Phases first, then the series, then the reference lines in list order. A phase whose
// mineral number is not in the database has no name to show and no row.
std::vector<TUsedLineRow> UsedLinesRows(const TChart& chart,
                                        const std::vector<TRefLineMark>& refLines);

// The reference-line descriptions in list order, as the legend shows them.
std::vector<TRefLineMark> RefLineMarks(const TProgramState& state);

// Clears the width x height box with the canvas's brush and writes the rows in the canvas's
// font. The chart only lends its styled-line drawing.
void DrawUsedLines(TChart& chart, TCanvas& canvas, int width, int height,
                   const std::vector<TUsedLineRow>& rows);

} // namespace dorvane
