#pragma once
// What the header of a file read through xylib tells about the sample: its name and the lamp.
// Instruments name their keys in many ways ("SAMPLE", "SampleIdent", "ANODE", "WL1",
// "LabdaAlpha1", …), so keys are compared by their letters and digits only, case ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

// Key and value pairs in the order they were found; earlier pairs win.
using MetadataPairs = std::vector<std::pair<std::string, std::string>>;

// The value without blanks around it and without enclosing quotes: _SAMPLE='illite'.
std::string_view Unquoted(std::string_view value);

// The sample's name, blanks and enclosing quotes removed; "" when no key names a sample.
std::string SampleNameFromMetadata(const MetadataPairs& pairs);

// Anodes are known by their symbol, as the table Anodes of core/Radiation.h writes it; "" is
// none.

// "Cu", "'FE'", "Cobalt", "Mo K-Alpha" … give the anode of their first word, anything else "".
std::string_view AnodeOfName(std::string_view value);
// The anode whose Kα1 or weighted mean Kα lies within 0.005 Å of the wavelength, else "".
std::string_view AnodeOfWavelength(double angstrom);
// The anode's weighted mean Kα in Å, 0 for "" or an unknown symbol.
double MeanWavelengthOfAnode(std::string_view symbol);
// The lamp of LampByIndex whose anode this is, -1 when the lamps have none of it.
int32_t LampOfAnodeSymbol(std::string_view symbol);

// The anode a key naming it gives, else the anode of the first wavelength; "" when neither does.
std::string AnodeFromMetadata(const MetadataPairs& pairs);
// The first Kα1 or single wavelength a key gives, in Å ("1.5406", "1.5406 A", "3.1e-11 m"); 0
// when no key gives one.
double WavelengthFromMetadata(const MetadataPairs& pairs);

// A lamp from a key naming the anode, else from a Kα1 or mean Kα wavelength; -1 when neither
// names a lamp of LampByIndex.
int32_t LampFromMetadata(const MetadataPairs& pairs);

// The lamp of AnodeOfWavelength, else -1.
int32_t LampOfWavelength(double angstrom);

// The lamp of AnodeOfName, else -1.
int32_t LampOfAnode(std::string_view value);

// A wavelength written with or without its unit ("1.5406", "1.5406 A", "0.1 nm", "3.1e-11 m",
// and a bare number below 1e-6 taken as metres), in Å; NaN when the text starts with no number.
double WavelengthInAngstrom(std::string_view value);

// The wavelength a comment line of a text file states ("# Wavelength: 3.0996e-11",
// "# wavelength = 0.4066 A"), in Å; 0 when no comment line states one.
double WavelengthFromComments(std::string_view text);

// XRDML headers that xylib keeps to itself: sample name, anode and Kα1, under keys the rules
// above understand.
MetadataPairs XrdmlMetadata(std::string_view bytes);

// Older XRDML files name the intensity list "counts"; xylib reads only "intensities". The text
// with the list's tags renamed when it has no "intensities" of its own, else unchanged.
std::string XrdmlWithIntensities(std::string_view bytes);

} // namespace dorvane
