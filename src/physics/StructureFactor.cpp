/*
 * Sums the waves scattered by a layer's atomic planes into one squared amplitude.
 * StructureFactorSquared takes the amplitude of each scattering kind from ScatteringAmplitudes
 * once per angle, weights them by occupancy through PlaneAmplitude, and adds each plane with the
 * phase its height gives. Angles come in as degrees and are converted inside the helpers.
 */
#include "physics/StructureFactor.h"

#include <cmath>
#include <numbers>

namespace dorvane {

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

double ReciprocalSpacing(double twoTheta, double wavelength) {
    return 2.0 * std::sin(twoTheta / 2.0 * DegToRad) / wavelength;
}

double TemperatureFactor(double theta, double B, double wavelength) {
    const double s = std::sin(theta * DegToRad);
    return std::exp(-B * s * s / (wavelength * wavelength));
}

double ScatteringFactor(int set, double q) {
    if (set < 0 || set >= ScatteringSetCount) return 0.0;
    const auto& c = ScatteringCoefficients[set].C;
    // u falls from 1 at q = 0 towards 0 as q grows, so the fit tends to c0 at high angles; the
    // nested form below evaluates the polynomial without powers.
    const double u = 1.0 / (2.0 * q * q + 1.0);
    return c[0] + u * (c[1] + u * (c[2] + u * (c[3] + u * c[4])));
}

std::array<double, ScatteringKindCount + 1> ScatteringAmplitudes(double theta, double wavelength) {
    // ReciprocalSpacing halves its argument, so theta is doubled to pass the full 2θ.
    const double q = ReciprocalSpacing(2.0 * theta, wavelength);
    const double t15 = TemperatureFactor(theta, 1.5, wavelength);
    const double t2 = TemperatureFactor(theta, 2.0, wavelength);
    const double t11 = TemperatureFactor(theta, 11.0, wavelength);
    std::array<double, ScatteringKindCount + 1> F{};
    // The set numbers follow the rows of ScatteringCoefficients, not the values of the kinds: kH
    // is 3 but reads set 0.
    F[kO0] = ScatteringFactor(2, q);
    F[kO] = ScatteringFactor(3, q) * t2;
    F[kH] = ScatteringFactor(0, q) * t15;
    F[kSi] = ScatteringFactor(6, q) * t15;
    F[kM] = ScatteringFactor(5, q) * t15;
    F[kFe] = ScatteringFactor(8, q) * t15;
    F[kK] = ScatteringFactor(7, q) * t15;
    F[kNa] = ScatteringFactor(4, q) * t15;
    F[kC] = ScatteringFactor(1, q);
    // The groups reuse entries filled above, so they must come after kO and kH; each atom keeps
    // its own temperature factor.
    F[kOH] = F[kO] + F[kH];
    F[kH2O] = F[kO] + 2.0 * F[kH];
    // The interlayer groups take the large B = 11 instead of their atoms' own factors; built
    // from the bare fits so that no small factor is divided out.
    F[kH2OInterlayer] = (ScatteringFactor(3, q) + 2.0 * ScatteringFactor(0, q)) * t11;
    // F[kC] and F[kO0] can be reused because they carry no temperature factor, while F[kH] already
    // includes one and is therefore computed afresh.
    F[kGly] = (3.0 * ScatteringFactor(0, q) + F[kC] + F[kO0]) * t11;
    return F;
}

double StructureFactorSquared(const TLayerStructure& layer, double theta, double wavelength) {
    const double q = ReciprocalSpacing(2.0 * theta, wavelength);
    const auto F = ScatteringAmplitudes(theta, wavelength);
    double A = 0.0;
    double B = 0.0;
    for (const TLayerPosition& p : layer.Positions) {
        const double amplitude = PlaneAmplitude(p, F);
        if (amplitude == 0.0) continue;
        // With q = 1/d the phase is 2π·z/d: for d = 10 Å a plane at 5 Å gets π and counts
        // negatively, one at 10 Å gets 2π and counts fully.
        const double phi = 2.0 * std::numbers::pi * static_cast<double>(p.Z) * q;
        A += amplitude * std::cos(phi);
        B += amplitude * std::sin(phi);
    }
    return A * A + B * B;
}

} // namespace dorvane
