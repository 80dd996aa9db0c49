#pragma once
// A chart with a known geometry for the reference-mark tests: Cu radiation, points every
// 0.02° from 2°, a plot 701 x 300 pixels, so that point i of the unzoomed window lies at
// column 15 + i / 2.

#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "support/RecordingCanvas.h"

#include <algorithm>
#include <map>
#include <vector>

namespace dorvane::test {

inline TChart MarksChart() {
    TChart w;
    w.Wavelength = 1.5418;
    w.Start2Theta = 2.0;
    w.Step = 0.02;
    w.PointCount = 1401;
    w.End2Theta = 30.0;
    w.LeftBand = 15;
    w.TopBand = 15;
    w.RightBand = 15;
    w.PlotWidth = 701;
    w.PlotHeight = 300;
    w.PlotRect = Rect(15, 15, 15 + 700, 15 + 299);
    w.FullMax = 1000;
    w.ShowWholeDiffractogram();
    return w;
}

// The vertical segments of a drawing, by column: the topmost row each column reaches.
inline std::map<int, int> TopRowByColumn(const RecordingCanvas& canvas) {
    std::map<int, int> top;
    for (const CanvasOp& op : canvas.OpsOfKind("LineTo")) {
        if (op.Points[0].X != op.Points[1].X) continue;
        const int x = op.Points[0].X;
        const int y = std::min(op.Points[0].Y, op.Points[1].Y);
        auto it = top.find(x);
        top[x] = it == top.end() ? y : std::min(it->second, y);
    }
    return top;
}

inline std::vector<int> Columns(const RecordingCanvas& canvas) {
    std::vector<int> xs;
    for (const auto& [x, y] : TopRowByColumn(canvas))
        xs.push_back(x);
    return xs;
}

} // namespace dorvane::test
