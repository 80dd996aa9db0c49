#pragma once
// The radiation the header of a text pattern states, in whichever way instruments and beam
// lines write it: "key,value" lines of a CSV export ("Anode material,Cu", "K-Alpha1
// wavelength,1.5405980"), "#", ";" and "!" comment lines and "/* … */" blocks ("# Calibrated
// wavelength = 0.414581", "Wavelength: 4.066e-11 m").

#include <string>
#include <string_view>

namespace dorvane {

struct TStatedRadiation {
    std::string Anode;       // "Cu", … as AnodeOfName gives it; "" when none is stated
    double Wavelength = 0.0; // Å, the Kα1 or the one wavelength stated; 0 for none
    bool Alpha1Only = false; // a Kα1 stated with no Kα2, or a Kα2 ratio of 0
};

// From the lines of bytes that hold no data point (a line of numbers only is a point).
TStatedRadiation RadiationOfTextHeader(std::string_view bytes);

} // namespace dorvane
