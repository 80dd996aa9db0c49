#pragma once
// The irradiated-length (LB) correction: at low angles the divergent beam is longer than the
// sample, so part of the beam misses it and the measured intensity is too low.

#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "platform/Canvas.h"

#include <optional>
#include <string>

namespace dorvane {

struct TLBGeometry {
    double GoniometerRadius = 20.0; // R0, cm
    double Slit = 1.0;              // primary slit, degrees
    double SampleLength = 4.0;      // cm
};

// The three edits' texts as a geometry, when each converts to a real number greater than 0.
std::optional<TLBGeometry> ParseLBGeometry(const std::string& r0, const std::string& slit,
                                           const std::string& sampleLength);

// Whether "Correct" may be pressed: valid texts and a pattern not corrected yet.
bool CorrectLBEnabled(const std::string& r0, const std::string& slit,
                      const std::string& sampleLength, const TDiffractogram* current);

// Multiplies every point whose irradiated length R·tan(slit)/sin θ exceeds the sample length by
// that ratio, rescales the pattern so that its maximum is MaxCount again, marks it LBCorrected
// and smooths it anew. A pattern already corrected is left alone (returns false).
bool CorrectLB(TDiffractogram& pattern, const TChart& chart, const TLBGeometry& geometry,
               int smoothHalfWidth);

// The sketch of the beam geometry on a width x height surface.
void PaintLBSketch(TCanvas& canvas, int width, int height);

} // namespace dorvane
