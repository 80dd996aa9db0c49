#pragma once
// The lamp of the whole program, the anodes files name, and the 2θ <-> d conversion.

#include <array>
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

// The anodes files name, by their symbol, with the element's name (lower case), Kα1 and the
// weighted mean of Kα1 and Kα2 (2:1), in ångström. The first FixedLampCount are the lamps, in
// the order of TLampIndex; the mean is the lamp's wavelength.
struct TAnode {
    const char* Symbol;
    const char* Element;
    double Alpha1;
    double Mean;
};
inline constexpr std::array<TAnode, 6> Anodes = {{
    {"Cu", "copper", 1.5406, 1.5418},
    {"Fe", "iron", 1.9360, 1.93728},
    {"Co", "cobalt", 1.7890, 1.79021},
    {"Mo", "molybdenum", 0.70932, 0.71073},
    {"Cr", "chromium", 2.28970, 2.29100},
    {"Ag", "silver", 0.55941, 0.56087},
}};
static_assert(Anodes.size() >= FixedLampCount, "every lamp is an anode of the table");

// The anode whose Kα1 this is (within 0.0002 Å: the makers' values differ in the last digits),
// else "".
std::string_view AnodeOfAlpha1(double angstrom);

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
