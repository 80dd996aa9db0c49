#pragma once
// Files of instruments other than the formats of the program's own readers, read through the
// xylib library. PatternFormats.h chooses between the two.

#include "core/PatternReaders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dorvane {

// xylib keeps every value of a file as a double, several per number read; a file past this
// size is no single pattern and would only cost memory and time.
inline constexpr std::size_t MaxXylibFileBytes = 32u << 20;

// Reads bytes through xylib: the type is guessed from the content (path helps), the first
// block's first column is the 2θ grid and its second the counts. At most Limit + 1 points are
// taken into Values. Refuses with "Unknown file type" / "Caution" when xylib cannot read the
// file and with "Wrong file format" / "Sorry!" when what it read is no pattern on an even grid
// or has counts beyond int32. ReadName is the sample name of the file's header, "" without one.
PatternReadResult ReadPatternWithXylib(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit);

} // namespace dorvane
