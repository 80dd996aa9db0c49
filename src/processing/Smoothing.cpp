/*
 * Fills the drawn counts with a moving average and recomputes them after an undo that could not
 * bring them back. The averages read Counts and write SmoothedCounts, so no average feeds the
 * next.
 */
#include "processing/Smoothing.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cstdint>

namespace dorvane {

void ApplySmoothing(TDiffractogram& d, int smoothHalfWidth, int pointCount) {
    const int k = std::clamp(smoothHalfWidth, 0, 4);
    const int n = std::clamp(pointCount, 0, SlotCount(d));
    // With k = 2 and n = 10, i runs from 2 to 7, keeping the window inside 0..9.
    for (int i = k; i <= n - 1 - k; ++i) {
        // Counts are int32; the sum is taken in 64 bits so that no file can overflow it.
        int64_t sum = 0;
        for (int j = i - k; j <= i + k; ++j)
            sum += d.Counts[j];
        d.SmoothedCounts[i] = Round(static_cast<double>(sum) / (2 * k + 1));
    }
    // The test against n keeps a short range in bounds: n = 3 with k = 4 copies just points 0 to
    // 2.
    for (int j = 0; j < k && j < n; ++j) {
        d.SmoothedCounts[j] = d.Counts[j];
        d.SmoothedCounts[n - 1 - j] = d.Counts[n - 1 - j];
    }
}

TDiffractogram* UndoEdit(TUndoHistory& history,
                         std::span<const std::unique_ptr<TDiffractogram>> open, int count,
                         int smoothHalfWidth, int pointCount) {
    const TUndoHistory::TUndone undone = history.Undo(open, count, smoothHalfWidth);
    if (undone.Diffractogram && !undone.SmoothedCountsRestored)
        ApplySmoothing(*undone.Diffractogram, smoothHalfWidth, pointCount);
    return undone.Diffractogram;
}

} // namespace dorvane
