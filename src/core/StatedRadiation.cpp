/*
 * Scans the first lines of a text pattern for key and value pairs that state an anode or a
 * wavelength. Each line is trimmed, stripped of comment marks, split by Pair and sorted by words
 * found in the reduced key. What is found collects in locals, and the result is settled only after
 * the loop, because a Kα1 line may come after a plain wavelength.
 */
#include "core/StatedRadiation.h"

#include "core/XylibMetadata.h"

#include <charconv>
#include <cmath>

namespace dorvane {

namespace {

// Drops control characters too, so the CR of a CRLF line goes; the unsigned cast keeps UTF-8 bytes
// from counting as below a space.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// Letters and digits of a key, lower case.
std::string Letters(std::string_view key) {
    // "K-Alpha1 wavelength" becomes "kalpha1wavelength", so spacing, hyphens and case don't affect
    // the searches.
    std::string k;
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z')
            k += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            k += c;
    }
    return k;
}

bool Has(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// A line of numbers only (and separators): a data point, no header.
bool IsDataLine(std::string_view line) {
    // A digit is required, so a rule such as "-----" does not pass for a data point.
    bool digit = false;
    for (const char c : line) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!(c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || c == ',' ||
                   c == ';' || static_cast<unsigned char>(c) <= ' '))
            return false;
    }
    return digit;
}

// "key<sep>value" with the first of ",", ";", tab, ":", "=" as the separator; false without.
bool Pair(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::size_t sep = line.find_first_of(",;\t:=");
    if (sep == std::string_view::npos || sep == 0) return false;
    key = Trim(line.substr(0, sep));
    value = Trim(line.substr(sep + 1));
    // "Kα1 (Å) = 1.5406" and "K-Alpha1 wavelength,1.5405980,Angstrom": the first field only.
    while (!value.empty() && (value.front() == '=' || value.front() == ':'))
        value = Trim(value.substr(1));
    const std::size_t more = value.find_first_of(",;\t");
    if (more != std::string_view::npos) value = Trim(value.substr(0, more));
    return !key.empty() && !value.empty();
}

// Reads the number at the start and ignores what follows it; NaN when there is none or it is out
// of range.
double Number(std::string_view value) {
    value = Unquoted(value);
    double v = NAN;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    (void)end;
    return ec == std::errc() ? v : NAN;
}

} // namespace

TStatedRadiation RadiationOfTextHeader(std::string_view bytes) {
    TStatedRadiation stated;
    double alpha2 = NAN, ratio = NAN, single = 0.0;
    bool alpha1Key = false, inBlock = false;
    std::size_t at = 0;
    // Headers come first; a look at the first lines is enough and keeps a long file cheap.
    int lines = 0;
    while (at < bytes.size() && lines < 400) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = Trim(bytes.substr(at, end - at));
        at = end + 1;
        ++lines;
        if (line.empty()) continue;
        if (line.starts_with("/*")) {
            inBlock = line.find("*/", 2) == std::string_view::npos;
            line = Trim(line.substr(2));
        } else if (inBlock && line.find("*/") != std::string_view::npos) {
            inBlock = false;
            line = Trim(line.substr(0, line.find("*/")));
        }
        // Inside an open block comment even a line of numbers goes on to Pair.
        if (!inBlock && IsDataLine(line)) continue;
        while (!line.empty() && (line.front() == '#' || line.front() == ';' ||
                                 line.front() == '!' || line.front() == '*'))
            line = Trim(line.substr(1));
        std::string_view key, value;
        if (!Pair(line, key, value)) continue;
        const std::string k = Letters(key);
        if (Has(k, "anode") || Has(k, "target") || k == "tube") {
            if (stated.Anode.empty()) stated.Anode = std::string(AnodeOfName(value));
            continue;
        }
        // Tested before the wavelengths: a key such as "K-Alpha2/K-Alpha1 ratio" contains
        // "alpha2", and its value would otherwise be taken as the Kα2 wavelength.
        if (Has(k, "ratio")) {
            if (Has(k, "alpha")) ratio = Number(value);
            continue;
        }
        const bool wavelengthKey =
            Has(k, "wavelength") || Has(k, "lambda") || k == "wl1" || Has(k, "alpha");
        if (!wavelengthKey || Has(k, "beta") || Has(k, "unit")) continue;
        const double angstrom = WavelengthInAngstrom(value);
        if (!std::isfinite(angstrom)) continue;
        if (Has(k, "alpha2") || k == "wl2") {
            alpha2 = angstrom;
        } else if (Has(k, "alpha1") || k == "wl1") {
            // The first Kα1 stated is kept, while a later Kα2 replaces an earlier one.
            if (!alpha1Key) stated.Wavelength = angstrom;
            alpha1Key = true;
        } else if (!(Has(k, "average") || Has(k, "mean") || Has(k, "avg")) && single == 0.0) {
            single = angstrom;
        }
    }
    // A Kα1 outranks a general wavelength wherever the two stand; single is still 0 when neither
    // was found.
    if (!alpha1Key) stated.Wavelength = single;
    if (stated.Anode.empty()) stated.Anode = std::string(AnodeOfWavelength(stated.Wavelength));
    // Written as !(alpha2 > 0.0) so that NaN, meaning no Kα2 was stated, counts as absent. With
    // both lines stated, a ratio of 0 gives true, while 0.5 or no ratio gives false.
    stated.Alpha1Only = alpha1Key && (!(alpha2 > 0.0) || ratio == 0.0);
    return stated;
}

} // namespace dorvane
