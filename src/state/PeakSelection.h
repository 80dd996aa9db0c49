#pragma once
// The record of the last measured selection, overwritten by every selection band released.

#include <cstdint>

namespace dorvane {

struct TPeakSelection {
    double SelectionFrom2Theta = 0.0; // 2θ of the left end
    double SelectionTo2Theta = 0.0;   // 2θ of the right end
    int32_t SelectionLevel = 0;       // intensity at the band's top
    int32_t SelectionFirst = 0;       // point index F of the left end
    int32_t SelectionLast = 0;        // point index L of the right end
    int32_t PeakMaxCount = 0;         // greatest value in F..L
    int32_t PeakMaxIndex = 0;         // its point index (the first of equal maxima)
    int32_t PeakArea = 0;             // net area above the background line, counts × °2θ
    int32_t PeakHeight = 0;           // net height at the maximum, never negative
    double IntegralWidth = 0.0;       // PeakArea / PeakHeight in °2θ; 0 without height
};

} // namespace dorvane
