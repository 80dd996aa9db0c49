#pragma once
// Files of instruments other than the formats of the program's own readers, read through the
// xylib library. DiffractogramFormats.h chooses between the two.

#include "core/DiffractogramReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dorvane {

// xylib keeps every value of a file as a double, several per number read; a file past this
// size is no single pattern and would only cost memory and time.
inline constexpr std::size_t MaxXylibFileBytes = 32u << 20;

// Reads bytes through xylib: the type is guessed from the content (path helps), each block is a
// range, its first column the 2θ angles and its second the counts; range (0-based) is put on
// its grid by DiffractogramFromInstrumentFile, at most Limit + 1 points. Refuses with "Unknown file
// type" / "Caution" when xylib cannot read the file and with "Wrong file format" / "Sorry!" (or
// the grid's own message) when what it read is no pattern on a grid or has counts beyond int32.
// ReadName is the sample name of the file's header, "" without one. formatName, when given, is
// set to the name of the format xylib took the file for ("text" for plain columns), "" when none.
TReadResult ReadDiffractogramWithXylib(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit, int range = 0,
                                       std::string* formatName = nullptr);

} // namespace dorvane
