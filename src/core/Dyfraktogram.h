#pragma once
// One open diffractogram: a plain record that the opening code fills and every other part reads.

#include "platform/Color.h"

#include <array>
#include <cstdint>
#include <string>

namespace dorvane {

constexpr int MaxPoints = 4000;          // the readers' limit
constexpr int CountSlots = MaxPoints + 1; // slots 0..4000 of both intensity arrays
constexpr int MaxDiffractograms = 15;     // opened at most; the list has room for one more
constexpr int MaxSampleName = 40;         // characters

struct TDyfraktogram {
    std::array<int32_t, CountSlots> SmoothedCounts{}; // drawn and measured
    std::array<int32_t, CountSlots> Counts{};         // working intensities
    std::string SampleName;                           // UTF-8, at most MaxSampleName characters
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

} // namespace dorvane
