#pragma once
// The lamp of the whole program, the 2θ <-> d conversion and the smoothing of drawn values.

#include "core/Diffractogram.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

// The items of the radiation window: five lamps with their Kα wavelength, then "Other", a
// wavelength in ångström chosen by the user or named by a file (a synchrotron's, Ag's ...).
constexpr int LampCount = 6;
constexpr int FixedLampCount = 5;
enum TLampIndex : int { LampCu = 0, LampFe = 1, LampCo = 2, LampMo = 3, LampCr = 4, LampOther = 5 };

// The wavelengths "Other" takes, Å: from hard synchrotron X-rays to the softest tubes.
constexpr double MinOtherWavelength = 0.01;
constexpr double MaxOtherWavelength = 10.0;

struct TLamp {
    const char* Anode;
    const char* StatusText;
    double Wavelength; // ångström
};

// Lamp 0 Cu, 1 Fe, 2 Co, 3 Mo, 4 Cr. Any other index (Other included) is taken as Cu.
const TLamp& LampByIndex(int index);

// Bragg's law. AngleToD(0) is infinite and DToAngle(d < λ/2) is NaN; callers keep to the
// domain or show the value as it is.
double AngleToD(double twoTheta, double wavelength);
double DToAngle(double d, double wavelength);

// SmoothedCounts from Counts: a moving average over 2k+1 points on 0..n-1, the first and last
// k points copied unsmoothed. k is clamped to 0..4 and n to the slots there are.
void ApplySmoothing(TDiffractogram& d, int smoothHalfWidth, int pointCount);

// What the radiation window's OK applies: the chart's wavelength and the status text. Other
// takes otherWavelength ("λ 0.4133 Å", or "Cu Kα1" for an anode's Kα1); without a
// usable one (see OtherWavelengthIn) it is Cu.
struct TRadiationChoice {
    double Wavelength;
    std::string StatusText;
};
TRadiationChoice RadiationOk(int selectedLamp, double otherWavelength = 0.0);

// Whether w is a wavelength "Other" takes.
bool OtherWavelengthIn(double w);
// The wavelength typed into the radiation window ("0.4133", "0,4133", "0.4133 Å"), or nullopt
// when the text is no number in MinOtherWavelength..MaxOtherWavelength.
std::optional<double> ParseOtherWavelength(std::string_view text);
// A wavelength a file gives, to ten significant digits: a value converted from metres
// (4.066e-11 m) comes out as 0.4066 Å, not 0.40659999999999996.
double TidyWavelength(double w);
// A wavelength as the window and the status bar show it: at most five decimals, no trailing
// zeros ("0.41328", "0.7").
std::string WavelengthText(double w);
// The shortest text that reads back as exactly w: the window's edit and the work file.
std::string ExactWavelengthText(double w);
// The message when the typed wavelength is refused.
inline constexpr const char* BadWavelengthMessage =
    "Please enter a wavelength between 0.01 and 10 \u00C5";

} // namespace dorvane
