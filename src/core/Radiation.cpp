#include "core/Radiation.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvane {

namespace {
constexpr TLamp Lamps[LampCount] = {
    {"Cu", "Cu lamp", 1.5418},
    {"Fe", "Fe lamp", 1.93728},
    {"Co", "Co lamp", 1.79021},
};
} // namespace

const TLamp& LampByIndex(int index) {
    if (index < 0 || index >= LampCount) index = LampCu;
    return Lamps[index];
}

double AngleToD(double twoTheta, double wavelength) {
    const double theta = std::numbers::pi * twoTheta * (1.0 / 360.0);
    return wavelength / (2.0 * std::sin(theta));
}

double DToAngle(double d, double wavelength) {
    const double s = wavelength * 0.5 / d;
    const double a = std::atan2(s, std::sqrt(1.0 - s * s));
    return a * (1.0 / std::numbers::pi) * 360.0;
}

void ApplySmoothing(TDyfraktogram& d, int smoothHalfWidth, int pointCount) {
    const int k = std::clamp(smoothHalfWidth, 0, 4);
    const int n = std::clamp(pointCount, 0, CountSlots);
    for (int i = k; i <= n - 1 - k; ++i) {
        // Counts are int32; the sum is taken in 64 bits so that no file can overflow it.
        int64_t sum = 0;
        for (int j = i - k; j <= i + k; ++j) sum += d.Counts[j];
        d.SmoothedCounts[i] = Round(static_cast<double>(sum) / (2 * k + 1));
    }
    for (int j = 0; j < k && j < n; ++j) {
        d.SmoothedCounts[j] = d.Counts[j];
        d.SmoothedCounts[n - 1 - j] = d.Counts[n - 1 - j];
    }
}

TRadiationChoice RadiationOk(int selectedLamp) {
    const TLamp& lamp = LampByIndex(selectedLamp);
    return {lamp.Wavelength, lamp.StatusText};
}

} // namespace dorvane
