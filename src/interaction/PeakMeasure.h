#pragma once
// The measurement of a selected range of one pattern and the texts of peak and point
// descriptions. Pure arithmetic on the intensities; ProcessSelection applies it.

#include "state/InteractionState.h"
#include "state/PeakSelection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

// What the consumers need beyond PeakSelection.
struct TRangeMeasure {
    double Slope = 0.0; // of the background line through the range's end points, per point
    int32_t Base = 0;   // the background line at the maximum
};

// Maximum, background line, net area, height and integral width of counts[first..last]
// (first < last) on a grid of the given step; fills those fields of sel.
TRangeMeasure MeasureRange(const int32_t* counts, int32_t first, int32_t last, double step,
                           TPeakSelection& sel);

// Full width at half height around the maximum, walking from it over the visible points
// firstPoint..lastPoint; nullopt when both walks leave the visible window. lastPoint is a slot
// of counts (the caller keeps it inside the pattern's arrays).
std::optional<double> MeasureFwhm(const int32_t* counts, int32_t maxIndex, int32_t height,
                                  int32_t base, int32_t firstPoint, int32_t lastPoint, double step);

// A band [from, to] of 2θ measured as Peak param measures it with the whole pattern in view:
// the same points, maximum, background line, net height and area, integral width and FWHM.
enum class TBandProblem {
    None,
    OutsideDiffractogram, // an end lies off the pattern's grid
    NoPeak                // nothing rises above the background line (Peak param ignores it)
};
struct TBandMeasurement {
    TBandProblem Problem = TBandProblem::None;
    int32_t First = 0, Last = 0, MaxIndex = 0;
    double TwoTheta = 0.0; // of the maximum
    double D = 0.0;        // at the maximum, Å
    int32_t Height = 0;
    int32_t Area = 0;
    double IntegralWidth = 0.0;
    std::optional<double> Fwhm;
};
TBandMeasurement MeasureBand(const int32_t* counts, int32_t pointCount, double start2Theta,
                             double step, double from, double to, double wavelength);

// The lines of a peak description. AreaOfEarlierPeaks is subtracted from the area shown, which
// stops at 0.
struct TPeakText {
    double D = 0.0;
    int32_t Height = 0;
    int32_t Area = 0;
    int32_t AreaOfEarlierPeaks = 0;
    double IntegralWidth = 0.0;
    std::optional<double> Fwhm;
};
std::vector<std::string> PeakDescriptionLines(const TDescriptionOptions& options,
                                              const TPeakText& peak);

// The lines of a point (or reference-line) description at 2θ = twoTheta, spacing d.
std::vector<std::string> PointDescriptionLines(const TDescriptionOptions& options, double twoTheta,
                                               double d);

// Mean crystallite thicknesses from the integral width (°2θ).
bool SmectiteMctAccepts(double d);
double SmectiteThickness(double integralWidth);
bool IlliteMctAccepts(double d);
double IlliteThickness(double integralWidth, double twoTheta, double wavelength, double d);

inline const std::string SmectiteMctRefusal =
    "Possible only for 001 reflection of glycolated, non-mixed-layered smectite (d-spacing ca. "
    "16.9A)";
inline const std::string IlliteMctRefusal =
    "Possible only for 001, 002, 003, 005 reflection of free of mixed-layering I/S crystallite "
    "(d-spacing ca. 10, 5, 3.33, 2A respectively)";

} // namespace dorvane
