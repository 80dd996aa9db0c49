#pragma once
// A program state with patterns on a common grid, and a host that records what the
// processing windows asked of the main window.

#include "core/Numbers.h"
#include "processing/Smoothing.h"
#include "state/AfterChange.h"
#include "state/ProgramState.h"
#include "support/RecordingUiHost.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dorvane::test {

class RecordingProcessingHost : public RecordingUiHost {
  public:
    int FullRepaints = 0;
    bool MainWindowEnabled = true;

    void FullRepaint() override { ++FullRepaints; }
    void EnableMainWindow(bool enabled) override { MainWindowEnabled = enabled; }
};

// The grid of 2° to 40° in steps of 0.02 (1901 points), everything in view.
inline void SetGrid(TProgramState& s, double start = 2.0, double step = 0.02, int points = 1901) {
    TChart& w = s.Chart;
    w.Start2Theta = start;
    w.Step = step;
    w.PointCount = points;
    w.End2Theta = (points - 1) * step + start;
    w.FirstPoint = 0;
    w.LastPoint = points - 1;
    w.VisiblePoints = points;
    w.VisibleMin2Theta = start;
    w.VisibleMax2Theta = w.End2Theta;
}

// Appends a pattern whose point i holds value(i), with the display fields of an opening.
inline TDiffractogram& AddPattern(TProgramState& s, const std::string& name, int32_t maxCount,
                                  int32_t offset,
                                  const std::function<int32_t(int)>& value = nullptr) {
    auto d = std::make_unique<TDiffractogram>();
    ResizeCounts(*d, s.Chart.PointCount);
    d->SampleName = name;
    d->MaxCount = maxCount;
    d->Offset = offset;
    d->Scale = 1.0;
    d->MultiplyFactor = 1.0;
    for (int i = 0; i < s.Chart.PointCount; ++i)
        d->Counts[i] = value ? value(i) : maxCount;
    ApplySmoothing(*d, s.SmoothHalfWidth, s.Chart.PointCount);
    TDiffractogram& added = *d;
    s.Diffractograms[s.DiffractogramCount++] = std::move(d);
    return added;
}

// FullMax from the patterns, and the view unzoomed.
inline void FitView(TProgramState& s) {
    ComputeFullMax(s, s.DiffractogramCount);
    s.Chart.VisibleMax = s.Chart.FullMax;
}

} // namespace dorvane::test
