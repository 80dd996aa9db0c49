#include "state/CutOff.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace dorvane {

namespace {

double SlopeOf(const TCounts& values, int first, int last) {
    return (static_cast<double>(values[last]) - values[first]) / (last - first);
}

// The rise is rounded (halves to even) and then added to the start value. It is taken in 64
// bits, because between extreme end values it can exceed the int32 range.
void StraightLine(TCounts& values, int first, int last, double slope) {
    constexpr double Limit = 1e12; // far beyond any int32 sum, well inside int64
    const int64_t start = values[first];
    for (int i = first; i <= last; ++i) {
        const double r = std::clamp(std::nearbyint((i - first) * slope), -Limit, Limit);
        const auto rise = static_cast<int64_t>(r);
        values[i] = static_cast<int32_t>(std::clamp<int64_t>(start + rise,
                                                             std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
    }
}

bool KeepToSlots(const TDiffractogram& d, int& first, int& last) {
    first = std::clamp(first, 0, SlotCount(d) - 1);
    last = std::clamp(last, 0, SlotCount(d) - 1);
    if (first > last) std::swap(first, last);
    return first != last;
}

} // namespace

bool CutOff(TDiffractogram& d, int first, int last) {
    if (!KeepToSlots(d, first, last)) return false;
    return CutOff(d, first, last, SlopeOf(d.SmoothedCounts, first, last));
}

bool CutOff(TDiffractogram& d, int first, int last, double smoothedSlope) {
    if (!KeepToSlots(d, first, last)) return false;
    if (!std::isfinite(smoothedSlope)) smoothedSlope = SlopeOf(d.SmoothedCounts, first, last);
    StraightLine(d.SmoothedCounts, first, last, smoothedSlope);
    StraightLine(d.Counts, first, last, SlopeOf(d.Counts, first, last));
    return true;
}

void CutOffCurrent(TProgramState& state, int32_t first, int32_t last, double smoothedSlope) {
    const int n = state.DiffractogramCount;
    if (n < 1 || n > MaxDiffractograms + 1 || !state.Diffractograms[n - 1]) return;
    TDiffractogram& d = *state.Diffractograms[n - 1];
    const auto counts = d.Counts;
    const auto smoothed = d.SmoothedCounts;
    state.Undo.Remember(&d, UndoKind::CutOff, state.SmoothHalfWidth);
    // A cut along a line that is already straight leaves nothing to take back.
    if (!CutOff(d, first, last, smoothedSlope) ||
        (d.Counts == counts && d.SmoothedCounts == smoothed))
        state.Undo.Withdraw(&d);
    else
        d.CutOff = true;
}

} // namespace dorvane
