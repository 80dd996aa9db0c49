#include "core/InstrumentReaders.h"

#include "core/Text.h"
#include "core/XylibMetadata.h"

#include <charconv>
#include <cmath>
#include <map>

namespace dorvane {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// The next number of a data line, NaN when the rest holds none.
double NextNumber(std::string_view& rest) {
    rest = Trim(rest);
    if (rest.empty()) return NAN;
    if (rest.front() == '+') rest.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (ec != std::errc()) {
        rest = {};
        return NAN;
    }
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return v;
}

using Header = std::map<std::string, std::string, std::less<>>;

// A header value without its quotes.
std::string HeaderText(const Header& header, std::string_view key) {
    const auto it = header.find(key);
    return it == header.end() ? std::string() : std::string(Unquoted(it->second));
}

double HeaderNumber(const Header& header, std::string_view key) {
    const std::string text = HeaderText(header, key);
    std::string_view rest = text;
    const double v = NextNumber(rest);
    return Trim(rest).empty() ? v : NAN;
}

} // namespace

void ReadRas(std::string_view bytes, TInstrumentFile& file) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (Trim(bytes.substr(0, 64)).substr(0, 15) != "*RAS_DATA_START")
        throw EInstrumentFileRefusal{"This is not a Rigaku RAS file: it does not start with "
                                     "*RAS_DATA_START"};
    Header header;
    bool inData = false;
    TFileRange scan;
    int64_t lineNumber = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trim(bytes.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        if (line.front() == '*') {
            const std::size_t blank = line.find_first_of(" \t");
            const std::string_view key = line.substr(
                1, blank == std::string_view::npos ? std::string_view::npos : blank - 1);
            if (key == "RAS_HEADER_START") {
                header.clear();
            } else if (key == "RAS_INT_START") {
                inData = true;
                scan = TFileRange();
                scan.HeaderStart = HeaderNumber(header, "MEAS_SCAN_START");
                scan.HeaderStep = HeaderNumber(header, "MEAS_SCAN_STEP");
            } else if (key == "RAS_INT_END") {
                if (inData && scan.FilePoints > 0) file.AddRange(std::move(scan));
                inData = false;
                if (file.Ranges.size() == 1) {
                    // The first scan's header names the sample and the radiation.
                    file.Name = TextFromFile(HeaderText(header, "FILE_SAMPLE"));
                    file.Anode = std::string(AnodeOfName(HeaderText(header, "HW_XG_TARGET_NAME")));
                    const double alpha1 =
                        WavelengthInAngstrom(HeaderText(header, "HW_XG_WAVE_LENGTH_ALPHA1"));
                    if (std::isfinite(alpha1)) file.Wavelength = alpha1;
                    // A monochromated beam: Kα1 alone.
                    file.Alpha1Only = file.Wavelength > 0.0 &&
                                      HeaderText(header, "MEAS_COND_XG_WAVE_TYPE") == "Ka1";
                }
            } else if (!inData && blank != std::string_view::npos) {
                header.emplace(std::string(key), std::string(line.substr(blank + 1)));
            }
            continue;
        }
        if (!inData) continue;
        std::string_view rest = line;
        const double angle = NextNumber(rest);
        const double intensity = NextNumber(rest);
        if (!std::isfinite(angle) || !std::isfinite(intensity))
            throw EInstrumentFileRefusal{"Line " + GroupedNumber(lineNumber) +
                                         " of this RAS file is not a point (angle and intensity)"};
        // The third number, where there is one, is the attenuator's factor.
        const double factor = NextNumber(rest);
        scan.Add(angle, std::isfinite(factor) ? intensity * factor : intensity);
    }
    if (file.Ranges.empty()) throw EInstrumentFileRefusal{"This RAS file holds no scan"};
}

} // namespace dorvane
