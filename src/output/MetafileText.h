#pragma once
// Text in the form the metafile records carry it: UTF-16 for enhanced metafiles, one byte per
// character in a Windows code page for old-style metafiles, which know no Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

// UTF-8 decoded into code points; invalid bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);

std::u16string ToUtf16(const std::vector<char32_t>& codePoints);

// The character sets a font of an old-style metafile can name.
constexpr uint8_t AnsiCharset = 0;    // Windows-1252
constexpr uint8_t GreekCharset = 161; // Windows-1253
constexpr uint8_t SymbolCharset = 2;  // the font "Symbol", whatever its code page

struct TEightBitText {
    std::string Bytes; // one byte per code point of the input
    uint8_t Charset = AnsiCharset;
};

// Windows-1252 when every character fits it, else Windows-1253 when every character fits that
// (the axis title "°2θ"), else Windows-1252 with "?" for what does not fit.
TEightBitText ToEightBit(const std::vector<char32_t>& codePoints);

// The byte of a character that Windows-1252 lacks in the font "Symbol" ("q" for θ), which
// players honour more widely than a font's character set; none when Windows-1252 has the
// character or the font does not.
std::optional<uint8_t> SymbolByte(char32_t c);

} // namespace dorvane
