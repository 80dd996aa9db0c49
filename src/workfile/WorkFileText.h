#pragma once
// How single values look in a work file: exact reals for the grid, text in the file's
// encoding, and the words for font styles and alignments.

#include "chart/Chart.h"
#include "platform/Font.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane {

inline constexpr std::array<const char*, 4> StyleWords = {"fsBold", "fsItalic", "fsUnderline",
                                                          "fsStrikeOut"};
inline constexpr const char* NoStyleWord = "None";
inline constexpr std::array<const char*, 3> AlignmentWords = {"naLewo", "Centralnie", "naPrawo"};

// Fixed notation with as many decimals as the value needs to read back as the same double, and
// at least two. Non-finite values, which no grid has, are written as 0.00.
std::string FormatExactReal(double value);

// Text as it goes into the file: Latin-1 when every character fits and the bytes cannot be
// mistaken for UTF-8 on reading, otherwise UTF-8. Line breaks inside the text become blanks,
// so one value stays one line.
std::string TextForFile(std::string_view utf8);

// The style of a font from the four style lines: each line adds the style it names, wherever
// it stands.
TFontStyles StylesFromWords(const std::array<std::string, 4>& lines);

// 0 for "naLewo", 1 for "Centralnie", 2 for any other word.
uint8_t AlignmentFromWord(std::string_view word);

// The intensity view after the top intensity: "sqrt" or "log"; the linear view has no word, and
// any other word reads as linear.
const char* IntensityViewWord(TIntensityView view);
TIntensityView IntensityViewOfWord(std::string_view word);

} // namespace dorvane
