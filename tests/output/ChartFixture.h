#pragma once
// A program state with patterns drawn from plain numbers, for painting tests.

#include "state/ProgramState.h"

#include <memory>

namespace dorvane::test {

inline void OpenSyntheticPatterns(TProgramState& state, int count, int width = 800,
                                  int height = 600) {
    TChart& w = state.Chart;
    for (int k = 0; k < count; ++k) {
        auto d = std::make_unique<TDiffractogram>();
        for (int i = 0; i < 500; ++i)
            d->SmoothedCounts[i] = d->Counts[i] = 100 + (i % 50) + (i > 200 && i < 220 ? 80 : 0);
        d->Scale = d->MultiplyFactor = 1.0;
        d->MaxCount = 229;
        d->Offset = 30 * k;
        d->PenColor = k == 0 ? clRed : clBlue;
        state.Diffractograms[k] = std::move(d);
    }
    state.DiffractogramCount = count;
    w.PointCount = 500;
    w.Step = 0.02;
    w.Start2Theta = 2.0;
    w.End2Theta = 499 * 0.02 + 2.0;
    w.FullMax = 300;
    w.ShowWholeDiffractogram();
    state.OffscreenBitmap = {width, height};
}

} // namespace dorvane::test
