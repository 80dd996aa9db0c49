#pragma once
// The squared structure factor G² of the basal reflections of a layer, from its one-dimensional
// model of atomic planes.

#include "physics/StructureTables.h"

namespace dorvane {

// 2·sin θ / λ (Å⁻¹), that is 1/d at this angle; twoTheta in degrees.
double ReciprocalSpacing(double twoTheta, double wavelength);

// exp(−B·sin²θ / λ²); theta in degrees.
double TemperatureFactor(double theta, double B, double wavelength);

// The fit of scattering coefficient set 0..8 at q (Å⁻¹); an index outside the sets gives 0.
double ScatteringFactor(int set, double q);

// The amplitudes F[1..13] of the scattering kinds at Bragg angle theta (degrees); F[0] is 0.
std::array<double, ScatteringKindCount + 1> ScatteringAmplitudes(double theta, double wavelength);

// The amplitude of one atomic plane: its scatterers' occupancies times their amplitudes F.
inline double PlaneAmplitude(const TLayerPosition& plane,
                             const std::array<double, ScatteringKindCount + 1>& F) {
    double amplitude = 0.0;
    for (const TScatterer& s : plane.Slots)
        if (s.Occupancy != 0.0 && s.Kind <= ScatteringKindCount)
            amplitude += s.Occupancy * F[s.Kind];
    return amplitude;
}

// G² = A² + B² of the layer at Bragg angle theta (degrees).
double StructureFactorSquared(const TLayerStructure& layer, double theta, double wavelength);

} // namespace dorvane
