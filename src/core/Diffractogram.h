#pragma once
// One open diffractogram: a plain record that the opening code fills and every other part reads.

#include "platform/Color.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace dorvane {

constexpr int MaxPoints = 4000;           // the limit of the own readers (OwnReadersLimit)
constexpr int CountSlots = MaxPoints + 1; // slots 0..4000 of both intensity arrays at least
// Points a pattern read through the other readers may hold (indices 0..65535).
constexpr int MaxLongPoints = 65536;
constexpr int MaxDiffractograms = 15; // opened at most; the list has room for one more
constexpr int MaxSampleName = 40;     // characters
// No diffractometer measures 2θ of 180° or more either way: a grid beyond is no measurement.
constexpr double MaxTwoTheta = 180.0;
constexpr bool IsMeasurableTwoTheta(double twoTheta) {
    return twoTheta > -MaxTwoTheta && twoTheta < MaxTwoTheta;
}

// An intensity array: CountSlots slots, or the pattern's own length when it is longer. Slots
// after the last point are zero and not part of the pattern.
using TCounts = std::vector<int32_t>;

struct TDiffractogram {
    TCounts SmoothedCounts = TCounts(CountSlots); // drawn and measured
    TCounts Counts = TCounts(CountSlots);         // working intensities
    std::string SampleName;                       // UTF-8, at most MaxSampleName characters
    TColor PenColor = 0;
    int32_t MaxCount = 0;
    double Scale = 0.0;
    int32_t Offset = 0;
    int32_t Reserved = 0;
    double MultiplyFactor = 0.0;
    int32_t MultiplyFrom = 0;
    bool LBCorrected = false;
    // What was done to Counts since opening, for the header of exported data. Not part of the
    // work file, so a loaded work knows only LBCorrected.
    bool BackgroundRemoved = false;
    bool CutOff = false;
};

// The slots both arrays of d have; every index below it may be read.
inline int32_t SlotCount(const TDiffractogram& d) {
    return static_cast<int32_t>(std::min(d.Counts.size(), d.SmoothedCounts.size()));
}

// Makes both arrays hold points values: CountSlots slots for a pattern that fits them, exactly
// points slots for a longer one. Kept values stay, new slots are zero.
inline void ResizeCounts(TDiffractogram& d, int points) {
    const auto length = static_cast<size_t>(std::clamp(points, CountSlots, MaxLongPoints));
    d.Counts.resize(length, 0);
    d.SmoothedCounts.resize(length, 0);
    d.Counts.shrink_to_fit();
    d.SmoothedCounts.shrink_to_fit();
}

} // namespace dorvane
