#pragma once
// The lamp of the whole program, the 2θ <-> d conversion and the smoothing of drawn values.

#include "core/Dyfraktogram.h"

#include <string>

namespace dorvane {

constexpr int LampCount = 3;
enum LampIndex : int { LampCu = 0, LampFe = 1, LampCo = 2 };

struct TLamp {
    const char* Anode;
    const char* StatusText;
    double Wavelength; // ångström
};

// Lamp 0 Cu, 1 Fe, 2 Co. An index outside 0..2 is taken as Cu.
const TLamp& LampByIndex(int index);

// Bragg's law. AngleToD(0) is infinite and DToAngle(d < λ/2) is NaN; callers keep to the
// domain or show the value as it is.
double AngleToD(double twoTheta, double wavelength);
double DToAngle(double d, double wavelength);

// SmoothedCounts from Counts: a moving average over 2k+1 points on 0..n-1, the first and last
// k points copied unsmoothed. k is clamped to 0..4 and n to the slots there are.
void ApplySmoothing(TDyfraktogram& d, int smoothHalfWidth, int pointCount);

// What the radiation window's OK applies: the chart's wavelength and the status text.
struct TRadiationChoice {
    double Wavelength;
    std::string StatusText;
};
TRadiationChoice RadiationOk(int selectedLamp);

} // namespace dorvane
