#pragma once
// Readers of current instruments' native formats that xylib does not read. Each fills a
// TInstrumentFile (every range, the sample's name, the radiation) from the bytes of a file, or
// throws EInstrumentFileRefusal saying what the file is and why it cannot be read.

#include "core/InstrumentFile.h"

#include <string>
#include <string_view>

namespace dorvane {

// Bruker BRML: a zip archive of XML; each Experiment*/RawData*.xml is a range, its Datum lines
// the points, its TwoTheta scan axis the grid.
void ReadBrml(std::string_view bytes, TInstrumentFile& file);

// Rigaku RAS: text, "*KEY "value"" header lines; each *RAS_HEADER_START … *RAS_INT_END block is
// a scan, its lines "angle intensity [attenuator factor]".
void ReadRas(std::string_view bytes, TInstrumentFile& file);

// Plain columns "angle count [more]" (blanks, tabs, commas or semicolons between), "#" and "!"
// comment lines, at most one line of words before the points: the one range with its angles and
// the wavelength a comment names. False, with file untouched, for any other layout.
bool ReadPlainColumns(std::string_view bytes, TInstrumentFile& file);

// A zip or XML file of this size is no single pattern; refusing it keeps memory bounded.
inline constexpr std::size_t MaxArchiveEntryBytes = 64u << 20;

} // namespace dorvane
