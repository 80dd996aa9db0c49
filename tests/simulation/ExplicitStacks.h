#pragma once
// Stacks of layers written out plane by plane, for the tests that check the simulation's matrix
// products. What a plane is (interlayer, sheet, the sheet's central plane) is found here from
// the structure table's atoms, not from how the simulation splits its layers: a 2:1 layer's
// sheet runs from one basal oxygen plane to the other with its central plane midway, and the
// planes outside are its interlayer; the 1:1 layers (kaolinite, serpentine) are sheet throughout,
// halved at half their d001.

#include "physics/StructureFactor.h"
#include "simulation/MixedLayerSimulation.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace dorvane::test {

// The planes of one kind by what they are, with heights from the centre of its sheet.
struct TKindPlanes {
    struct TPlane {
        double Height;
        TLayerPosition Position;
    };
    std::vector<TPlane> Below, Lower, Central, Upper, Above;
    double Centre = 0.0; // the sheet's centre in the table's heights
};

inline TKindPlanes KindPlanes(const TLayerKind& kind) {
    const TLayerStructure& layer = BuiltInLayerStructures[LayerStructureOf(kind)];
    const bool oneToOne = kind.Mineral == 0 || kind.Mineral == 1;
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    for (const TLayerPosition& p : layer.Positions)
        for (const TScatterer& s : p.Slots)
            if (s.Kind == kO && s.Occupancy != 0.0) {
                lowest = std::min(lowest, double(p.Z));
                highest = std::max(highest, double(p.Z));
            }
    TKindPlanes planes;
    planes.Centre = oneToOne ? MineralItems[kind.Mineral].D001 / 2.0 : (lowest + highest) / 2.0;
    if (oneToOne) lowest = -HUGE_VAL, highest = HUGE_VAL;
    // The plane in the middle of the sheet is its centre to the last digit of the table.
    for (const TLayerPosition& p : layer.Positions)
        if (std::abs(p.Z - planes.Centre) < 1e-3) planes.Centre = p.Z;
    for (const TLayerPosition& p : layer.Positions) {
        bool empty = true;
        for (const TScatterer& s : p.Slots)
            empty = empty && s.Occupancy == 0.0;
        if (empty) continue;
        const double z = p.Z;
        const TKindPlanes::TPlane plane{z - planes.Centre, p};
        if (z < lowest - 1e-3)
            planes.Below.push_back(plane);
        else if (z > highest + 1e-3)
            planes.Above.push_back(plane);
        else if (std::abs(z - planes.Centre) < 1e-3)
            planes.Central.push_back(plane);
        else
            (z < planes.Centre ? planes.Lower : planes.Upper).push_back(plane);
    }
    return planes;
}

// The amplitudes of a kind's five parts at one angle, each with its heights from the sheet's
// centre; Step the phase of one d001.
struct TPartAmplitudes {
    std::complex<double> Below, Lower, Central, Upper, Above, Step;
    double Centre = 0.0; // the sheet's centre in the table's heights, in radians of phase
};

inline TPartAmplitudes PartAmplitudes(const TKindPlanes& planes, double d001, double twoTheta,
                                      double wavelength) {
    const double q = ReciprocalSpacing(twoTheta, wavelength);
    const auto F = ScatteringAmplitudes(twoTheta / 2.0, wavelength);
    const auto sum = [&](const std::vector<TKindPlanes::TPlane>& part) {
        std::complex<double> s = 0.0;
        for (const TKindPlanes::TPlane& p : part)
            for (const TScatterer& slot : p.Position.Slots)
                if (slot.Occupancy != 0.0)
                    s += slot.Occupancy * F[slot.Kind] *
                         std::polar(1.0, 2.0 * std::numbers::pi * q * p.Height);
        return s;
    };
    return {sum(planes.Below),
            sum(planes.Lower),
            sum(planes.Central),
            sum(planes.Upper),
            sum(planes.Above),
            std::polar(1.0, 2.0 * std::numbers::pi * q * d001),
            2.0 * std::numbers::pi * q * planes.Centre};
}

// The amplitude of the stack of kinds t[0] (at the bottom) … t[M − 1], parts[k] those of kind k.
// Whole interlayers: sheet n sits at Φ_n (Φ_0 = 0, Φ_{n+1} = Φ_n + d(t_n)) and is made of the
// lower half of the kind under it (the first sheet: its own) and the upper half of its own kind,
// its central plane half from each; the interlayer above it is its own kind's. Split
// interlayers: the table's layers as they are, one d001 apart. The faces: half an interlayer of
// the kind next to each (centrosymmetric), or a bare bottom and a whole interlayer on top.
inline std::complex<double> StackAmplitude(const std::vector<TPartAmplitudes>& parts,
                                           const std::vector<int>& t, TLayerUnit unit,
                                           bool bareBottom = false) {
    const int M = static_cast<int>(t.size());
    std::complex<double> sum = 0.0, phase = 1.0;
    if (unit == TLayerUnit::SplitInterlayer) {
        for (int n = 0; n < M; ++n) {
            const TPartAmplitudes& k = parts[t[n]];
            const std::complex<double> centre = phase * std::polar(1.0, k.Centre);
            sum += (k.Below + k.Lower + k.Central + k.Upper + k.Above) * centre;
            if (bareBottom && n == 0) sum -= k.Below * centre;
            if (bareBottom && n == M - 1) sum += k.Below * centre * k.Step;
            phase *= k.Step;
        }
        return sum;
    }
    if (!bareBottom) sum += parts[t[0]].Below;
    for (int n = 0; n < M; ++n) {
        const TPartAmplitudes& own = parts[t[n]];
        const TPartAmplitudes& under = parts[t[n > 0 ? n - 1 : 0]];
        sum +=
            (under.Lower + 0.5 * under.Central + 0.5 * own.Central + own.Upper + own.Above) * phase;
        phase *= own.Step;
        if (n < M - 1 || bareBottom) sum += own.Below * phase;
    }
    return sum;
}

} // namespace dorvane::test
