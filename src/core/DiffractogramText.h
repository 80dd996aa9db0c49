#pragma once
// Reading the instruments' text files: lines, number tokens and fixed-width fields.
// Line ends are CR, CR LF or a lone LF; a byte 0x1A ends the file. A number token is preceded
// by characters of code 32 or less and runs up to the next one. Reading a number when only such
// characters remain gives 0. Every failure throws EDiffractogramFormat, which the readers turn
// into "Wrong file format".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dorvane {

struct EDiffractogramFormat {};

[[noreturn]] void ThrowWrongFormat();

inline bool IsBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
inline bool IsLineEndByte(char c) {
    return c == '\r' || c == '\n';
}

// A whole token holding a real ("." decimal point, optional sign and exponent) or a decimal
// integer. Anything else, including inf, nan, hex and values out of range, gives nullopt.
std::optional<double> ParseRealToken(std::string_view token);
std::optional<int32_t> ParseIntegerToken(std::string_view token);

// A real inside a header or data field: blanks allowed around it.
std::optional<double> ParseRealField(std::string_view field);

// The text after the first separator, up to the last one (toLast) or the next one; to the end of
// the line when there is no such second separator. nullopt when the line has no separator.
std::optional<std::string_view> FieldAfter(std::string_view line, char separator, bool toLast);

class TTextCursor {
  public:
    explicit TTextCursor(std::string_view bytes);

    bool Ended() const { return pos_ >= end_; }
    bool AtLineEnd() const { return pos_ >= end_ || IsLineEndByte(data_[pos_]); }

    // Passes blanks and line ends; true when a token follows.
    bool SkipBlanks() {
        while (pos_ < end_ && IsBlankByte(data_[pos_]))
            ++pos_;
        return pos_ < end_;
    }

    void SkipLine();
    void SkipLines(int n) {
        for (int i = 0; i < n; ++i)
            SkipLine();
    }
    // The rest of the current line without its line end; the position moves to the next line.
    std::string_view ReadLine();

    // Up to width characters, never past a line end.
    std::string_view ReadField(std::size_t width);
    void SkipChar() {
        if (pos_ < end_) ++pos_;
    }

    double ReadReal() {
        const std::string_view t = NextToken();
        if (t.empty()) return 0.0;
        const auto v = ParseRealToken(t);
        if (!v) ThrowWrongFormat();
        return *v;
    }
    int32_t ReadInteger() {
        const std::string_view t = NextToken();
        if (t.empty()) return 0;
        const auto v = ParseIntegerToken(t);
        if (!v) ThrowWrongFormat();
        return *v;
    }
    // A count written as an integer or a real: what RoundCount(ReadReal()) gives, with a
    // decimal integer (the usual case) read as one, in one pass.
    int32_t ReadCount();
    // ReadInteger() in one pass for a plain decimal integer.
    int32_t ReadIntegerFast() {
        int32_t v;
        if (TakeInteger(v)) return v;
        return ReadInteger();
    }
    // ReadField(width) followed by CountFromField of it, in one pass for a field of blanks and
    // at most 9 digits. False, with nothing read, when the field is empty.
    bool ReadCountField(std::size_t width, int32_t& value);
    // A real that is not needed: checked as ReadReal() checks it, without converting it.
    void SkipReal();
    // A header number stands first on its line; the rest of the line is passed over.
    double ReadHeaderReal() {
        const double v = ReadReal();
        SkipLine();
        return v;
    }
    int32_t ReadHeaderInteger() {
        const int32_t v = ReadInteger();
        SkipLine();
        return v;
    }

  private:
    // At a token of an optional sign and at most 18 digits whose value fits int32: reads it.
    // Otherwise false, and the position is where it was (a token to read the long way).
    bool TakeInteger(int32_t& value) {
        if (!SkipBlanks()) return false;
        std::size_t i = pos_;
        const bool negative = data_[i] == '-';
        if (negative || data_[i] == '+') ++i;
        const std::size_t digits = i;
        uint64_t v = 0;
        while (i < end_ && i - digits < 18 && static_cast<unsigned char>(data_[i] - '0') < 10)
            v = v * 10 + static_cast<unsigned>(data_[i++] - '0');
        if (i == digits || (i < end_ && !IsBlankByte(data_[i]))) return false;
        if (v > (negative ? 2147483648u : 2147483647u)) return false;
        pos_ = i;
        value = static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
        return true;
    }

    std::string_view NextToken() {
        if (!SkipBlanks()) return {};
        const std::size_t start = pos_;
        while (pos_ < end_ && !IsBlankByte(data_[pos_]))
            ++pos_;
        return {data_ + start, pos_ - start};
    }

    const char* data_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

// Round into int32, or "Wrong file format" when the value has no int32 rounding.
int32_t RoundCount(double v);

// A fixed-width count field, blanks allowed around it: RoundCount of its real, with a decimal
// integer read as one. "Wrong file format" when it holds no number.
int32_t CountFromField(std::string_view field);

inline int32_t TTextCursor::ReadCount() {
    int32_t v;
    if (TakeInteger(v)) return v;
    return RoundCount(ReadReal());
}

} // namespace dorvane
