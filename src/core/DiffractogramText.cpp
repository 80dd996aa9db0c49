/*
 * Turns the bytes of a text file into lines, fixed-width fields and numbers for the format
 * readers. TTextCursor moves one position forward through the bytes, and the views it returns
 * point into them, so the bytes must outlive both. The token parsers report bad input as nullopt,
 * while the count functions throw the wrong-format exception. Common short numbers take quick
 * paths; whatever those do not recognise goes to a slower, complete parse of the same text.
 */
#include "core/DiffractogramText.h"

#include "core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace dorvane {

void ThrowWrongFormat() {
    throw EDiffractogramFormat{};
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// After from_chars reported out of range: true when the token's value is below the smallest
// double (so it reads as zero), false when it is beyond the largest. The token is well formed.
bool IsUnderflow(std::string_view t) {
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool seenPoint = false, seenSignificant = false;
    // These two counts place the first significant digit: 0.00012 has three leading fraction
    // zeros, so its power of ten is -4; 12 has two integer digits, so it is 1. With the exponent
    // added, 0.00012e-400 gives -404, an underflow, and 12e400 gives 401, an overflow. The sign is
    // enough because a range error occurs only far from zero.
    long long intDigits = 0, leadingFractionZeros = 0;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            seenPoint = true;
        } else if (!seenSignificant && t[i] == '0') {
            if (seenPoint) ++leadingFractionZeros;
        } else {
            seenSignificant = true;
            if (!seenPoint) ++intDigits;
        }
    }
    // A mantissa of zeros is zero whatever its exponent.
    if (!seenSignificant) return true;
    // The power of ten of the first significant digit.
    const long long magnitude = intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1);
    long long exponent = 0;
    bool negative = false;
    if (i < t.size()) {
        ++i;
        if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
        // Growth stops once the exponent reaches 1000000000, so a long run of exponent digits
        // cannot overflow.
        for (; i < t.size(); ++i)
            if (exponent < 1000000000LL) exponent = exponent * 10 + (t[i] - '0');
    }
    return magnitude + (negative ? -exponent : exponent) < 0;
}

// Takes "5.", ".5" and "+1e-3", but not "." or "1e". It also keeps out "inf" and "nan", which
// from_chars would accept.
bool IsWellFormedReal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

} // namespace

std::optional<double> ParseRealToken(std::string_view t) {
    // Most tokens are short decimals: with at most 15 digits and at most 22 decimals the
    // mantissa and the power of ten are exact doubles, so one division rounds correctly.
    // Everything else goes to from_chars.
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t n = t.size();
    const bool negative = n > 0 && t[0] == '-';
    if (n > 0 && (t[0] == '+' || t[0] == '-')) ++i;
    uint64_t mantissa = 0;
    int digits = 0, significant = 0, fractionDigits = 0;
    // Leading zeros are not significant: 0.0012 gives mantissa 12 with four decimals, hence 12 /
    // 10000. A very long number may wrap the mantissa, but its digit count then exceeds 15 and the
    // value is not used.
    for (; i < n && IsDigit(t[i]); ++i, ++digits)
        if (significant > 0 || t[i] != '0') mantissa = mantissa * 10 + (t[i] - '0'), ++significant;
    if (i < n && t[i] == '.') {
        for (++i; i < n && IsDigit(t[i]); ++i, ++digits, ++fractionDigits)
            if (significant > 0 || t[i] != '0')
                mantissa = mantissa * 10 + (t[i] - '0'), ++significant;
    }
    if (i == n && digits > 0 && significant <= 15 && fractionDigits <= 22) {
        const double m = static_cast<double>(mantissa);
        const double v = fractionDigits == 0 ? m : m / Powers[fractionDigits];
        return negative ? -v : v;
    }
    // Must come before the from_chars part: it turns away an empty token, whose first character is
    // read below, and "+-5", which would pass as -5 once the plus is skipped.
    if (!IsWellFormedReal(t)) return std::nullopt;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (*first == '+') ++first; // from_chars takes no plus sign
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (!IsUnderflow(t)) return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return v;
}

std::optional<int32_t> ParseIntegerToken(std::string_view t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    // The negative side reaches one further, so -2147483648 is accepted. Checking after each digit
    // keeps v small enough for the next multiplication.
    const long long bound = negative ? 2147483648LL : 2147483647LL;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!IsDigit(t[i])) return std::nullopt;
        v = v * 10 + (t[i] - '0');
        if (v > bound) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -v : v);
}

std::optional<double> ParseRealField(std::string_view f) {
    while (!f.empty() && IsBlankByte(f.front()))
        f.remove_prefix(1);
    while (!f.empty() && IsBlankByte(f.back()))
        f.remove_suffix(1);
    return ParseRealToken(f);
}

// For "a,b,c,d" and a comma the result is "b", or "b,c" with toLast. With a single separator it is
// the rest of the line, which may be empty.
std::optional<std::string_view> FieldAfter(std::string_view line, char separator, bool toLast) {
    const std::size_t first = line.find(separator);
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = toLast ? line.rfind(separator) : line.find(separator, first + 1);
    if (second == std::string_view::npos || second == first) return line.substr(first + 1);
    return line.substr(first + 1, second - first - 1);
}

// The first 0x1A byte, the old DOS end-of-file mark, ends the data; what follows it is not read.
TTextCursor::TTextCursor(std::string_view bytes) : data_(bytes.data()) {
    const void* eof = std::memchr(bytes.data(), 0x1A, bytes.size());
    end_ =
        eof ? static_cast<std::size_t>(static_cast<const char*>(eof) - bytes.data()) : bytes.size();
}

void TTextCursor::SkipLine() {
    while (pos_ < end_ && !IsLineEndByte(data_[pos_]))
        ++pos_;
    if (pos_ >= end_) return;
    // CR LF counts as one line end; otherwise each line would be followed by an empty one.
    if (data_[pos_++] == '\r' && pos_ < end_ && data_[pos_] == '\n') ++pos_;
}

std::string_view TTextCursor::ReadLine() {
    const std::size_t start = pos_;
    while (pos_ < end_ && !IsLineEndByte(data_[pos_]))
        ++pos_;
    const std::string_view line(data_ + start, pos_ - start);
    // The position is already at the line end, so this just steps over it. At the end of the data
    // the result is an empty line, the same as for a blank one.
    SkipLine();
    return line;
}

std::string_view TTextCursor::ReadField(std::size_t width) {
    const std::size_t start = pos_;
    while (pos_ < end_ && pos_ - start < width && !IsLineEndByte(data_[pos_]))
        ++pos_;
    // The line end is left unread, so a field can be shorter than width and the caller has to move
    // past the line end itself.
    return {data_ + start, pos_ - start};
}

void TTextCursor::SkipReal() {
    if (!SkipBlanks()) return;
    // A plain decimal of at most 300 integer digits is always a finite real.
    std::size_t i = pos_;
    // Read without a bounds check, which relies on SkipBlanks returning false when no byte is
    // left.
    if (data_[i] == '-' || data_[i] == '+') ++i;
    std::size_t intDigits = 0, digits = 0;
    while (i < end_ && IsDigit(data_[i]))
        ++i, ++intDigits;
    digits = intDigits;
    if (i < end_ && data_[i] == '.')
        for (++i; i < end_ && IsDigit(data_[i]); ++i)
            ++digits;
    if (digits > 0 && intDigits <= 300 && (i == end_ || IsBlankByte(data_[i]))) {
        pos_ = i;
        return;
    }
    // Exponents, very long numbers and malformed tokens are read in full, so skipping is no more
    // lenient than reading.
    ReadReal();
}

bool TTextCursor::ReadCountField(std::size_t width, int32_t& value) {
    const std::size_t stop = std::min(end_, pos_ + width);
    std::size_t i = pos_;
    while (i < stop && (data_[i] == ' ' || data_[i] == '\t'))
        ++i;
    const std::size_t digits = i;
    int32_t v = 0;
    // Nine digits at most, so v cannot overflow.
    while (i < stop && i - digits < 9 && IsDigit(data_[i]))
        v = v * 10 + (data_[i++] - '0');
    const std::size_t digitsEnd = i;
    while (i < stop && (data_[i] == ' ' || data_[i] == '\t'))
        ++i;
    if (digitsEnd > digits && (i == stop || IsLineEndByte(data_[i]))) {
        pos_ = i;
        value = v;
        return true;
    }
    // pos_ has not moved yet, so the same field is read again. No bytes before the line end means
    // false, but a field of blanks alone is refused by CountFromField.
    const std::string_view field = ReadField(width);
    if (field.empty()) return false;
    value = CountFromField(field);
    return true;
}

int32_t CountFromField(std::string_view f) {
    while (!f.empty() && IsBlankByte(f.front()))
        f.remove_prefix(1);
    while (!f.empty() && IsBlankByte(f.back()))
        f.remove_suffix(1);
    // Eleven characters hold "-2147483648", the longest int32, and cannot overflow v. Text such as
    // "12.7" or "3000000000" drops through to the real parser and RoundCount.
    if (!f.empty() && f.size() <= 11) {
        std::size_t i = f[0] == '-' || f[0] == '+' ? 1 : 0;
        const std::size_t digits = i;
        int64_t v = 0;
        while (i < f.size() && IsDigit(f[i]))
            v = v * 10 + (f[i++] - '0');
        if (i == f.size() && i > digits) {
            if (f[0] == '-') v = -v;
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
        }
    }
    const auto v = ParseRealToken(f);
    if (!v) ThrowWrongFormat();
    return RoundCount(*v);
}

// The range test comes before the cast because casting a double outside int32 is undefined; NaN
// fails the test too. 12.0 returns at once, while 12.5 truncates to 12, differs and goes on to
// Round.
int32_t RoundCount(double v) {
    // Whole numbers, the usual case, need no rounding.
    if (v >= -2147483648.0 && v <= 2147483647.0) {
        const auto whole = static_cast<int32_t>(v);
        if (static_cast<double>(whole) == v) return whole;
    }
    if (!FitsInt32(v)) ThrowWrongFormat();
    return Round(v);
}

} // namespace dorvane
