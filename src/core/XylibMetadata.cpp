#include "core/XylibMetadata.h"

#include "core/Radiation.h"
#include "core/Text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace dorvane {

namespace {

// Letters and digits of a key, lower case: "_WL1" and "wl1" are the same key.
std::string KeyLetters(std::string_view key) {
    std::string k;
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z')
            k += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            k += c;
    }
    return k;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// Headers often quote their values: _SAMPLE='illite'.
std::string_view CleanValue(std::string_view value) {
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front())
        value = Trimmed(value.substr(1, value.size() - 2));
    return value;
}

bool IsWavelengthKey(const std::string& k) {
    if (Contains(k, "alpha2") || Contains(k, "beta") || Contains(k, "ratio") || k == "wl2")
        return false;
    if (Contains(k, "alpha1") || k == "wl1") return true;
    static const std::array<const char*, 9> plain = {"wl",     "wavelength", "wavelength1",
                                                     "lambda", "lambda1",    "labda",
                                                     "labda1", "lamda",      "lamda1"};
    for (const char* p : plain)
        if (k == p) return true;
    const bool mean = Contains(k, "average") || Contains(k, "avg") || Contains(k, "mean");
    return mean && (Contains(k, "alpha") || Contains(k, "wl") || Contains(k, "wavelength") ||
                    Contains(k, "lambda") || Contains(k, "labda"));
}

// The number the value starts with ("1.5406", "1.5406 A"), NaN when it starts with none.
double LeadingNumber(std::string_view value) {
    value = CleanValue(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    (void)end;
    return ec == std::errc() ? v : NAN;
}

} // namespace

std::string_view Unquoted(std::string_view value) {
    return CleanValue(value);
}

std::string SampleNameFromMetadata(const MetadataPairs& pairs) {
    static const std::array<const char*, 5> keys = {"samplename", "sample", "sampleident",
                                                    "sampleidentification", "sampleid"};
    for (const char* key : keys)
        for (const auto& [k, v] : pairs) {
            if (KeyLetters(k) != key) continue;
            const std::string_view name = CleanValue(v);
            if (!name.empty()) return TextFromFile(name);
        }
    return {};
}

namespace {

std::string LowerCase(std::string_view s) {
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

std::string_view AnodeOfWavelength(double angstrom) {
    if (!std::isfinite(angstrom)) return {};
    for (const TAnode& a : Anodes)
        if (std::fabs(angstrom - a.Mean) <= 0.005 || std::fabs(angstrom - a.Alpha1) <= 0.005)
            return a.Symbol;
    return {};
}

std::string_view AnodeOfName(std::string_view value) {
    value = CleanValue(value);
    std::string word;
    for (const char c : value) {
        if (c >= 'A' && c <= 'Z')
            word += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            word += c;
        else
            break;
    }
    for (const TAnode& a : Anodes)
        if (word == LowerCase(a.Symbol) || word == a.Element) return a.Symbol;
    return {};
}

double MeanWavelengthOfAnode(std::string_view symbol) {
    for (const TAnode& a : Anodes)
        if (!symbol.empty() && symbol == a.Symbol) return a.Mean;
    return 0.0;
}

int32_t LampOfAnodeSymbol(std::string_view symbol) {
    if (symbol.empty()) return -1;
    for (int32_t lamp = 0; lamp < FixedLampCount; ++lamp)
        if (KeyLetters(LampByIndex(lamp).Anode) == KeyLetters(symbol)) return lamp;
    return -1;
}

int32_t LampOfWavelength(double angstrom) {
    return LampOfAnodeSymbol(AnodeOfWavelength(angstrom));
}

int32_t LampOfAnode(std::string_view value) {
    return LampOfAnodeSymbol(AnodeOfName(value));
}

int32_t LampFromMetadata(const MetadataPairs& pairs) {
    for (const auto& [k, v] : pairs)
        if (Contains(KeyLetters(k), "anode")) {
            const int32_t lamp = LampOfAnode(v);
            if (lamp >= 0) return lamp;
        }
    for (const auto& [k, v] : pairs)
        if (IsWavelengthKey(KeyLetters(k))) {
            const int32_t lamp = LampOfWavelength(LeadingNumber(v));
            if (lamp >= 0) return lamp;
        }
    return -1;
}

std::string AnodeFromMetadata(const MetadataPairs& pairs) {
    for (const auto& [k, v] : pairs)
        if (Contains(KeyLetters(k), "anode")) {
            const std::string_view anode = AnodeOfName(v);
            if (!anode.empty()) return std::string(anode);
        }
    for (const auto& [k, v] : pairs)
        if (IsWavelengthKey(KeyLetters(k))) {
            const std::string_view anode = AnodeOfWavelength(WavelengthInAngstrom(v));
            if (!anode.empty()) return std::string(anode);
        }
    return {};
}

double WavelengthInAngstrom(std::string_view value) {
    value = CleanValue(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || !std::isfinite(v) || !(v > 0.0)) return NAN;
    const std::string unit = KeyLetters(value.substr(static_cast<std::size_t>(end - value.data())));
    if (unit == "m") return v * 1e10;
    if (unit == "nm") return v * 10.0;
    if (unit == "pm") return v * 0.01;
    if (unit.empty() && v < 1e-6) return v * 1e10; // metres without their unit
    return v;
}

double WavelengthFromMetadata(const MetadataPairs& pairs) {
    for (const auto& [k, v] : pairs) {
        const std::string key = KeyLetters(k);
        // A mean Kα is the lamp's, not the file's one wavelength.
        if (!IsWavelengthKey(key) || Contains(key, "average") || Contains(key, "avg") ||
            Contains(key, "mean"))
            continue;
        const double angstrom = WavelengthInAngstrom(v);
        if (std::isfinite(angstrom)) return angstrom;
    }
    return 0.0;
}

double WavelengthFromComments(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || (line.front() != '#' && line.front() != ';' && line.front() != '!'))
            continue;
        line.remove_prefix(1);
        const std::size_t sep = line.find_first_of(":=");
        if (sep == std::string_view::npos || KeyLetters(line.substr(0, sep)) != "wavelength")
            continue;
        const double angstrom = WavelengthInAngstrom(line.substr(sep + 1));
        if (std::isfinite(angstrom)) return angstrom;
    }
    return 0.0;
}

namespace {

bool IsNameEnd(char c) {
    return c == '>' || c == '/' || static_cast<unsigned char>(c) <= ' ';
}

// Where "<tag" starts an element of that very name (not "<tagMore"), from `from` on.
std::size_t FindStartTag(std::string_view xml, std::string_view tag, std::size_t from) {
    const std::string open = "<" + std::string(tag);
    for (std::size_t at = xml.find(open, from); at != std::string_view::npos;
         at = xml.find(open, at + 1))
        if (at + open.size() < xml.size() && IsNameEnd(xml[at + open.size()])) return at;
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Element text with the XML character references replaced; unknown ones stay as written.
std::string DecodeXmlText(std::string_view text) {
    static const std::array<std::pair<const char*, char>, 5> named = {
        {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::string_view rest = text.substr(i + 1);
        bool done = false;
        for (const auto& [entity, c] : named)
            if (rest.substr(0, std::string_view(entity).size()) == entity) {
                out += c;
                i += std::string_view(entity).size();
                done = true;
                break;
            }
        const std::size_t semi = rest.find(';');
        if (!done && rest.size() > 1 && rest[0] == '#' && semi != std::string_view::npos &&
            semi < 12) {
            const bool hex = rest[1] == 'x' || rest[1] == 'X';
            const char* first = rest.data() + (hex ? 2 : 1);
            unsigned long code = 0;
            const auto [end, ec] = std::from_chars(first, rest.data() + semi, code, hex ? 16 : 10);
            if (ec == std::errc() && end == rest.data() + semi) {
                AppendUtf8(out, code);
                i += semi + 1;
                done = true;
            }
        }
        if (!done) out += '&';
    }
    return out;
}

// The text of the first element `tag` that starts at or after `from` and before `until`;
// found tells an empty element from a missing one.
std::string ElementText(std::string_view xml, std::string_view tag, std::size_t from,
                        std::size_t until, bool& found) {
    found = false;
    const std::size_t start = FindStartTag(xml, tag, from);
    if (start == std::string_view::npos || start >= until) return {};
    const std::size_t close = xml.find('>', start);
    if (close == std::string_view::npos || close >= until) return {};
    found = true;
    if (xml[close - 1] == '/') return {}; // <tag/>
    const std::size_t end = xml.find("</" + std::string(tag), close);
    if (end == std::string_view::npos || end > until) return {};
    return DecodeXmlText(xml.substr(close + 1, end - close - 1));
}

} // namespace

MetadataPairs XrdmlMetadata(std::string_view bytes) {
    MetadataPairs pairs;
    bool found = false;
    const std::size_t sample = FindStartTag(bytes, "sample", 0);
    if (sample != std::string_view::npos) {
        std::size_t sampleEnd = bytes.find("</sample>", sample);
        if (sampleEnd == std::string_view::npos) sampleEnd = bytes.size();
        std::string name = ElementText(bytes, "name", sample, sampleEnd, found);
        if (found) pairs.emplace_back("SampleName", std::move(name));
        std::string id = ElementText(bytes, "id", sample, sampleEnd, found);
        if (found) pairs.emplace_back("SampleId", std::move(id));
    }
    std::string anode = ElementText(bytes, "anodeMaterial", 0, bytes.size(), found);
    if (found) pairs.emplace_back("Anode", std::move(anode));
    std::string alpha1 = ElementText(bytes, "kAlpha1", 0, bytes.size(), found);
    if (found) pairs.emplace_back("KAlpha1", std::move(alpha1));
    return pairs;
}

std::string XrdmlWithIntensities(std::string_view bytes) {
    if (FindStartTag(bytes, "intensities", 0) != std::string_view::npos) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 64);
    std::size_t done = 0;
    for (std::size_t at = bytes.find("counts", 0); at != std::string_view::npos;
         at = bytes.find("counts", at + 1)) {
        const bool opening = at >= 1 && bytes[at - 1] == '<';
        const bool closing = at >= 2 && bytes[at - 1] == '/' && bytes[at - 2] == '<';
        const bool wholeName = at + 6 < bytes.size() && IsNameEnd(bytes[at + 6]);
        if (!(opening || closing) || !wholeName) continue;
        out.append(bytes.substr(done, at - done));
        out += "intensities";
        done = at + 6;
    }
    out.append(bytes.substr(done));
    return out;
}

} // namespace dorvane
