#pragma once
// The drawn values of a pattern: SmoothedCounts, a moving average of Counts.

#include "core/Diffractogram.h"
#include "state/UndoHistory.h"

#include <memory>
#include <span>

namespace dorvane {

// SmoothedCounts from Counts: a moving average over 2k+1 points on 0..n-1, the first and last
// k points copied unsmoothed. k is clamped to 0..4 and n to the slots there are.
void ApplySmoothing(TDiffractogram& d, int smoothHalfWidth, int pointCount);

// Undo of the newest edit (TUndoHistory::Undo) with the drawn values of the smoothing degree in
// force: those of the step when its degree is still smoothHalfWidth, else computed anew from the
// restored Counts. Returns the pattern restored, or null when nothing could be undone.
TDiffractogram* UndoEdit(TUndoHistory& history,
                         std::span<const std::unique_ptr<TDiffractogram>> open, int count,
                         int smoothHalfWidth, int pointCount);

} // namespace dorvane
