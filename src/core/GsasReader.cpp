// GSAS powder data (the "standard" raw file of GSAS and GSAS-II):
//   line 1                  a title
//   comment lines           "#" …, "Instrument parameter file: …"
//   BANK n nchan nrec BINTYP bcoef1 bcoef2 bcoef3 bcoef4 TYPE
//   data records            of the bank, until the next BANK line
// BINTYP CONST (or CONS): a constant-wavelength scan, 2θ start bcoef1 and step bcoef2 in
// centidegrees. TYPE STD: records of ten 8-character fields, each 2 characters of counters and
// 6 of intensity; ESD: five pairs of 8-character intensity and error; FXY, FXYE: "2θ intensity
// [error]" on each line, 2θ in centidegrees. Every bank is a range.

#include "core/LabFormatReaders.h"

#include "core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace dorvane {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A number standing alone (blanks around it allowed); NaN for anything else, 0 for blanks only
// when blankIsZero.
double FieldNumber(std::string_view s, bool blankIsZero) {
    s = Trim(s);
    if (s.empty()) return blankIsZero ? 0.0 : NAN;
    if (s.front() == '+') s.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : NAN;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && static_cast<unsigned char>(line[at]) <= ' ')
            ++at;
        const std::size_t from = at;
        while (at < line.size() && static_cast<unsigned char>(line[at]) > ' ')
            ++at;
        if (at > from) words.push_back(line.substr(from, at - from));
    }
    return words;
}

[[noreturn]] void Refuse(int64_t line, const std::string& why) {
    throw EInstrumentFileRefusal{"Line " + GroupedNumber(line) + " of this GSAS file " + why};
}

enum class TData { Std, Esd, Fxy, Fxye };

// The wavelength a comment names: the first number after "wavelength" or "lambda".
double CommentWavelength(std::string_view line) {
    const std::string upper = Upper(line);
    for (const char* word : {"WAVELENGTH", "LAMBDA"}) {
        const std::size_t at = upper.find(word);
        if (at == std::string::npos) continue;
        std::string_view rest = line.substr(at + std::string_view(word).size());
        // Past the key's end: "(A)", "=", ":" and blanks.
        while (!rest.empty() && !(rest.front() >= '0' && rest.front() <= '9') &&
               rest.front() != '.')
            rest.remove_prefix(1);
        double v = NAN;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        (void)end;
        if (ec == std::errc() && v > 0.01 && v < 10.0) return v;
    }
    return 0.0;
}

} // namespace

void ReadGsas(std::string_view bytes, TInstrumentFile& file) {
    TFileRange range;
    bool inBank = false;
    TData data = TData::Std;
    int64_t channels = 0;
    double wavelength = 0.0;
    auto finish = [&] {
        if (inBank) file.AddRange(std::move(range));
        range = TFileRange();
        inBank = false;
    };
    int64_t lineNumber = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            file.Name = TextFromFile(Trim(line));
            continue;
        }
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) continue;
        if (trimmed.front() == '#' || trimmed.front() == '!') {
            if (wavelength == 0.0) wavelength = CommentWavelength(trimmed);
            continue;
        }
        if (trimmed.size() >= 4 && (trimmed[0] == 'B' || trimmed[0] == 'b') &&
            Upper(trimmed.substr(0, 4)) == "BANK") {
            finish();
            const std::vector<std::string_view> w = Words(trimmed);
            if (w.size() < 5) Refuse(lineNumber, "is a BANK line without its bins");
            const std::string bins = Upper(w[4]);
            const std::string type = w.size() >= 10 ? Upper(w[9]) : "STD";
            if (bins != "CONST" && bins != "CONS")
                throw EInstrumentFileRefusal{"This GSAS file's " + TextFromFile(w[0]) + " " +
                                             TextFromFile(w[1]) + " is a time-of-flight scan (" +
                                             TextFromFile(w[4]) + " bins), not a 2\u03b8 scan"};
            if (type == "STD")
                data = TData::Std;
            else if (type == "ESD")
                data = TData::Esd;
            else if (type == "FXY")
                data = TData::Fxy;
            else if (type == "FXYE")
                data = TData::Fxye;
            else
                throw EInstrumentFileRefusal{"This GSAS file's data are of the type " +
                                             TextFromFile(w[9]) +
                                             ", which is not read (STD, ESD, FXY and FXYE are)"};
            const double count = FieldNumber(w[2], false);
            if (w.size() < 6) Refuse(lineNumber, "is a BANK line without its first angle");
            const double start = FieldNumber(w[5], false);
            const double step = w.size() >= 7 ? FieldNumber(w[6], false) : NAN;
            if (!(count >= 0.0 && count <= 1e12) || !std::isfinite(start))
                Refuse(lineNumber, "is a BANK line whose numbers cannot be read");
            channels = static_cast<int64_t>(count);
            // The points that follow, at most one a byte or two.
            const auto room = static_cast<std::size_t>(
                std::min<double>({count, static_cast<double>(MaxReadPoints),
                                  static_cast<double>(bytes.size() - at) / 2}));
            range.Counts.reserve(room);
            if (type == "FXY" || type == "FXYE") range.Angles.reserve(room);
            inBank = true;
            // Centidegrees.
            if (std::isfinite(step) && step > 0.0) {
                range.HeaderStart = start / 100.0;
                range.HeaderStep = step / 100.0;
            }
            continue;
        }
        if (!inBank) {
            // "Instrument parameter file: …" and other lines before the first bank.
            if (wavelength == 0.0) wavelength = CommentWavelength(trimmed);
            continue;
        }
        const auto add = [&](double count) {
            if (range.FilePoints >= channels) return;
            if (range.Counts.size() < static_cast<std::size_t>(MaxReadPoints))
                range.Counts.push_back(count);
            ++range.FilePoints;
        };
        if (data == TData::Std || data == TData::Esd) {
            if (!std::isfinite(range.HeaderStart))
                Refuse(lineNumber, "holds counts of a bank without a step");
            // Fixed fields: STD 2 + 6 characters, ESD 8 (intensity) + 8 (error).
            const std::size_t width = data == TData::Std ? 8 : 16;
            for (std::size_t f = 0; f < line.size() && range.FilePoints < channels; f += width) {
                const std::string_view field = line.substr(f, width);
                const std::string_view count =
                    data == TData::Std ? field.substr(std::min<std::size_t>(2, field.size()))
                                       : field.substr(0, 8);
                const double v = FieldNumber(count, false);
                if (!std::isfinite(v)) {
                    if (Trim(field).empty()) continue;
                    Refuse(lineNumber, "holds a field that is no number");
                }
                add(v);
            }
            range.LastAngle =
                range.HeaderStart + static_cast<double>(range.FilePoints - 1) * range.HeaderStep;
            continue;
        }
        // "2θ intensity [error]": the first two numbers.
        const char* p = trimmed.data();
        const char* const stop = p + trimmed.size();
        double xy[2];
        for (double& v : xy) {
            while (p < stop && static_cast<unsigned char>(*p) <= ' ')
                ++p;
            if (p == stop) Refuse(lineNumber, "has no angle and intensity");
            if (!NextDataNumber(p, stop, v) || (p<stop&& static_cast<unsigned char>(*p)> ' '))
                Refuse(lineNumber, "holds something that is no number");
        }
        if (range.FilePoints >= channels) continue;
        range.Add(xy[0] / 100.0, xy[1]);
    }
    finish();
    if (file.Ranges.empty()) throw EInstrumentFileRefusal{"This GSAS file holds no BANK"};
    file.Wavelength = wavelength;
}

} // namespace dorvane
