#pragma once
// Cut off: a selected stretch of the current pattern replaced by the straight line between its
// end values, in both Counts and SmoothedCounts, so that a later smoothing keeps the cut.

#include "core/Diffractogram.h"
#include "state/ProgramState.h"

#include <cstdint>

namespace dorvane {

// Points first..last of d (first <= last, point indices of the selection) become the line
// between the end points; each array uses the slope of its own end values. A zero-width
// selection changes nothing. Indices are kept to the array's slots. Returns whether anything
// was replaced; the caller repaints.
bool CutOff(TDiffractogram& d, int first, int last);

// The same with the slope of SmoothedCounts given: the measurement of the selection has
// already computed it as its background line.
bool CutOff(TDiffractogram& d, int first, int last, double smoothedSlope);

// Cut off as a measured selection asks for it: the current (last) diffractogram is cut, the cut
// remembered for Undo (or withdrawn when it changed nothing) and the pattern marked as cut.
// The caller updates the menus and repaints.
void CutOffCurrent(TProgramState& state, int32_t first, int32_t last, double smoothedSlope);

} // namespace dorvane
