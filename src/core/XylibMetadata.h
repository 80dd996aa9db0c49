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

// The sample's name, blanks and enclosing quotes removed; "" when no key names a sample.
std::string SampleNameFromMetadata(const MetadataPairs& pairs);

// 0 Cu, 1 Fe, 2 Co from a key naming the anode, else from a Kα1 or mean Kα wavelength;
// -1 when neither names one of the three.
int32_t LampFromMetadata(const MetadataPairs& pairs);

// The lamp whose Kα1 or weighted mean Kα lies within 0.005 Å of the wavelength, else -1.
int32_t LampOfWavelength(double angstrom);

// "Cu", "'FE'", "Cobalt", "Cu K-Alpha" … give the lamp of their first word, anything else -1.
int32_t LampOfAnode(std::string_view value);

// XRDML headers that xylib keeps to itself: sample name, anode and Kα1, under keys the rules
// above understand.
MetadataPairs XrdmlMetadata(std::string_view bytes);

// Older XRDML files name the intensity list "counts"; xylib reads only "intensities". The text
// with the list's tags renamed when it has no "intensities" of its own, else unchanged.
std::string XrdmlWithIntensities(std::string_view bytes);

} // namespace dorvane
