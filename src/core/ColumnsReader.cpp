#include "core/InstrumentReaders.h"

#include "core/StatedRadiation.h"

#include <charconv>
#include <cmath>

namespace dorvane {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r';
}

// The numbers of a line, at most three; false when anything else is on it.
bool LineNumbers(std::string_view line, double (&numbers)[3], int& count) {
    count = 0;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
        if (at == line.size()) return true;
        if (count == 3) return false;
        const char* first = line.data() + at;
        if (*first == '+') ++first;
        double v = 0.0;
        const auto [end, ec] = std::from_chars(first, line.data() + line.size(), v);
        if (ec != std::errc() || end == first) return false;
        const std::size_t next = static_cast<std::size_t>(end - line.data());
        if (next < line.size() && !IsSeparator(line[next])) return false;
        numbers[count++] = v;
        at = next;
    }
}

} // namespace

bool ReadPlainColumns(std::string_view bytes, TInstrumentFile& file) {
    TFileRange scan;
    bool textLineSeen = false, inComment = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        std::size_t first = 0;
        while (first < line.size() && IsSeparator(line[first]))
            ++first;
        line.remove_prefix(first);
        // A "/* … */" block, as beam lines write their headers.
        if (inComment || line.starts_with("/*")) {
            inComment = line.find("*/", inComment ? 0 : 2) == std::string_view::npos;
            continue;
        }
        if (line.empty() || line.front() == '#' || line.front() == '!') continue;
        double numbers[3];
        int count = 0;
        if (!LineNumbers(line, numbers, count) || count < 2) {
            // One line of words before the points (a name or the columns' titles) is allowed;
            // a header of keys or text among the points is another format's.
            if (scan.FilePoints > 0 || textLineSeen || line.front() == '_' || line.front() == ';' ||
                line.front() == '*' || line.front() == '<')
                return false;
            textLineSeen = true;
            continue;
        }
        scan.Add(numbers[0], numbers[1]);
    }
    if (scan.FilePoints < 2) return false;
    file.AddRange(std::move(scan));
    const TStatedRadiation stated = RadiationOfTextHeader(bytes);
    file.Wavelength = stated.Wavelength;
    file.Anode = stated.Anode;
    file.Alpha1Only = stated.Alpha1Only;
    return true;
}

} // namespace dorvane
