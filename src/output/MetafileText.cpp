#include "output/MetafileText.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace dorvane {

namespace {

struct CodePageEntry {
    uint8_t Byte;
    char16_t Unicode;
};

// The bytes 0x80..0x9F of Windows-1252 that carry characters.
constexpr CodePageEntry Cp1252High[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
    {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178}};

// Windows-1253 outside ASCII and outside the Greek block 0xC0..0xFE.
constexpr CodePageEntry Cp1253High[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x89, 0x2030}, {0x8B, 0x2039}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
    {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9B, 0x203A},
    {0xA0, 0x00A0}, {0xA1, 0x0385}, {0xA2, 0x0386}, {0xA3, 0x00A3}, {0xA4, 0x00A4}, {0xA5, 0x00A5},
    {0xA6, 0x00A6}, {0xA7, 0x00A7}, {0xA8, 0x00A8}, {0xA9, 0x00A9}, {0xAB, 0x00AB}, {0xAC, 0x00AC},
    {0xAD, 0x00AD}, {0xAE, 0x00AE}, {0xAF, 0x2015}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x00B2},
    {0xB3, 0x00B3}, {0xB4, 0x0384}, {0xB5, 0x00B5}, {0xB6, 0x00B6}, {0xB7, 0x00B7}, {0xB8, 0x0388},
    {0xB9, 0x0389}, {0xBA, 0x038A}, {0xBB, 0x00BB}, {0xBC, 0x038C}, {0xBD, 0x00BD}, {0xBE, 0x038E},
    {0xBF, 0x038F}};

// The Greek letters of the font "Symbol" at 'A'..'Z' and 'a'..'z', in that font's order, where
// J, V, j and v hold the variant forms ϑ, ς, ϕ and ϖ.
constexpr char16_t SymbolCapitals[] = u"\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399"
                                      u"\u03D1\u039A\u039B\u039C\u039D\u039F\u03A0\u0398\u03A1"
                                      u"\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396";
constexpr char16_t SymbolSmall[] = u"\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9"
                                   u"\u03D5\u03BA\u03BB\u03BC\u03BD\u03BF\u03C0\u03B8\u03C1"
                                   u"\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6";

std::optional<uint8_t> Lookup(const CodePageEntry* begin, const CodePageEntry* end, char32_t c) {
    const auto it =
        std::find_if(begin, end, [c](const CodePageEntry& e) { return e.Unicode == c; });
    if (it == end) return std::nullopt;
    return it->Byte;
}

std::optional<uint8_t> ToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    return Lookup(std::begin(Cp1252High), std::end(Cp1252High), c);
}

std::optional<uint8_t> ToCp1253(char32_t c) {
    if (c < 0x80) return static_cast<uint8_t>(c);
    // The Greek block: 0xC0..0xFE are U+0390..U+03CE, 0xD2 is unassigned.
    if (c >= 0x0390 && c <= 0x03CE && c != 0x03A2) return static_cast<uint8_t>(c - 0x0390 + 0xC0);
    return Lookup(std::begin(Cp1253High), std::end(Cp1253High), c);
}

template <class Encode>
std::optional<std::string> EncodeAll(const std::vector<char32_t>& text, Encode encode) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char32_t c : text) {
        const std::optional<uint8_t> b = encode(c);
        if (!b) return std::nullopt;
        bytes.push_back(static_cast<char>(*b));
    }
    return bytes;
}

} // namespace

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool valid = i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::u16string ToUtf16(const std::vector<char32_t>& codePoints) {
    std::u16string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

std::optional<uint8_t> SymbolByte(char32_t c) {
    if (ToCp1252(c)) return std::nullopt;
    for (int i = 0; i < 26; ++i) {
        if (SymbolCapitals[i] == c) return static_cast<uint8_t>('A' + i);
        if (SymbolSmall[i] == c) return static_cast<uint8_t>('a' + i);
    }
    return std::nullopt;
}

TEightBitText ToEightBit(const std::vector<char32_t>& codePoints) {
    if (auto ansi = EncodeAll(codePoints, ToCp1252)) return {std::move(*ansi), AnsiCharset};
    if (auto greek = EncodeAll(codePoints, ToCp1253)) return {std::move(*greek), GreekCharset};
    std::string bytes;
    for (char32_t c : codePoints)
        bytes.push_back(static_cast<char>(ToCp1252(c).value_or('?')));
    return {bytes, AnsiCharset};
}

} // namespace dorvane
