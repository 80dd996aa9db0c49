#include "workfile/WorkFileText.h"

#include "core/Text.h"

#include <charconv>
#include <cmath>

namespace dorvane {

std::string FormatExactReal(double value) {
    if (!std::isfinite(value)) value = 0.0;
    // Fixed notation of a double needs at most 309 integer and 1074 fraction digits.
    char buffer[1100];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    const size_t point = text.find('.');
    const size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos) text += '.';
    if (decimals < 2) text.append(2 - decimals, '0');
    return text;
}

std::string TextForFile(std::string_view utf8) {
    std::string text(utf8);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    if (!IsValidUtf8(text)) return text;

    std::string latin1;
    latin1.reserve(text.size());
    bool wide = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[++i]);
            latin1 += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
            wide = true;
        } else {
            return text; // a character beyond U+00FF
        }
    }
    // Latin-1 bytes that happen to form UTF-8 would be read back as other characters.
    if (wide && IsValidUtf8(latin1)) return text;
    return latin1;
}

TFontStyles StylesFromWords(const std::array<std::string, 4>& lines) {
    TFontStyles style;
    for (const std::string& line : lines) {
        if (line == StyleWords[0]) style.Bold = true;
        if (line == StyleWords[1]) style.Italic = true;
        if (line == StyleWords[2]) style.Underline = true;
        if (line == StyleWords[3]) style.StrikeOut = true;
    }
    return style;
}

uint8_t AlignmentFromWord(std::string_view word) {
    if (word == AlignmentWords[0]) return 0;
    if (word == AlignmentWords[1]) return 1;
    return 2;
}

const char* IntensityViewWord(TIntensityView view) {
    switch (view) {
    case TIntensityView::SquareRoot:
        return "sqrt";
    case TIntensityView::Logarithmic:
        return "log";
    case TIntensityView::Linear:
        break;
    }
    return "";
}

TIntensityView IntensityViewOfWord(std::string_view word) {
    while (!word.empty() && (word.back() == ' ' || word.back() == '\t'))
        word.remove_suffix(1);
    while (!word.empty() && (word.front() == ' ' || word.front() == '\t'))
        word.remove_prefix(1);
    if (word == "sqrt") return TIntensityView::SquareRoot;
    if (word == "log") return TIntensityView::Logarithmic;
    return TIntensityView::Linear;
}

} // namespace dorvane
