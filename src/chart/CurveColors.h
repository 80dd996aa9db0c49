#pragma once
// The colors of newly opened curves. Black unless Options › Colored curves is checked; then
// each position in the list gets a color of a palette that people with the common color
// vision deficiencies still tell apart, in an order that keeps neighbours distinct.

#include "platform/Color.h"

#include <array>
#include <cstddef>

namespace dorvane {

inline constexpr std::array<TColor, 7> CurvePalette = {
    RGB(0, 114, 178),   // blue
    RGB(213, 94, 0),    // vermilion
    RGB(0, 158, 115),   // bluish green
    RGB(204, 121, 167), // reddish purple
    RGB(230, 159, 0),   // orange
    RGB(86, 180, 233),  // sky blue
    RGB(0, 0, 0),       // black
};

// The pen color of a pattern opened at the 0-based position in the list.
constexpr TColor NewCurveColor(bool colored, int position) {
    if (!colored || position < 0) return clBlack;
    return CurvePalette[static_cast<std::size_t>(position) % CurvePalette.size()];
}

} // namespace dorvane
