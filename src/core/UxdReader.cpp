// Bruker UXD (Diffrac-Plus) in its keyword layout: text lines "_KEY=value", ";" comments, and
// under a data keyword the data of one range until the next key:
//   _COUNTS, _CPS                   intensities one after the other, on the range's _START
//                                   (or _2THETA) and _STEPSIZE grid
//   _2THETACOUNTS, _2THETACPS, …    "angle intensity" on each line
// The keys before the first range are the file's (_SAMPLE, _ANODE, _WL1, _WL2, _WLRATIO,
// _WL_UNIT); those after a range's data begin the next range. Counts per second are counted
// over the range's _STEPTIME.

#include "core/LabFormatReaders.h"

#include "core/XylibMetadata.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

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

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r';
}

double KeyNumber(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    return ec == std::errc() && Trim(std::string_view(end, value.data() + value.size())).empty()
               ? v
               : NAN;
}

struct TRangeKeys {
    double Start = NAN, TwoTheta = NAN, Step = NAN, StepTime = NAN;
};

[[noreturn]] void Refuse(int64_t line, const std::string& why) {
    throw EInstrumentFileRefusal{"Line " + GroupedNumber(line) + " of this UXD file " + why};
}

// The lines of counts from at on, each an intensity after the other, until a line that begins
// with a key or a comment (or the end): its offset is returned, for the caller to read.
std::size_t ReadCountLines(std::string_view bytes, std::size_t at, double time, TFileRange& range,
                           int64_t& lineNumber) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin + at;
    const auto lastAngle = [&] {
        range.LastAngle =
            range.HeaderStart + static_cast<double>(range.FilePoints - 1) * range.HeaderStep;
    };
    while (p < end) {
        const char* const line = p;
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r'))
            ++p;
        if (p < end && (*p == '_' || *p == ';')) {
            lastAngle();
            return static_cast<std::size_t>(line - begin);
        }
        ++lineNumber;
        while (p < end && *p != '\n') {
            if (IsSeparator(*p)) {
                ++p;
                continue;
            }
            double v = 0.0;
            if (!NextDataNumber(p, end, v) || (p < end && !IsSeparator(*p) && *p != '\n'))
                Refuse(lineNumber, "holds something that is no number among the data");
            if (range.Counts.size() < static_cast<std::size_t>(MaxReadPoints))
                range.Counts.push_back(v * time);
            ++range.FilePoints;
        }
        if (p < end) ++p;
    }
    lastAngle();
    return bytes.size();
}

} // namespace

void ReadUxdKeywords(std::string_view bytes, TInstrumentFile& file) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    MetadataPairs header;
    TRangeKeys keys;
    bool inData = false, pairs = false, perSecond = false, anyRange = false, otherAxis = false;
    TFileRange range;
    auto finish = [&] {
        if (inData && !otherAxis) file.AddRange(std::move(range));
        range = TFileRange();
        inData = false;
    };
    int64_t lineNumber = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (inData && !pairs && std::isfinite(range.HeaderStart)) {
            // The lines of a count list in one pass, up to the next key or comment.
            const double time = perSecond && std::isfinite(keys.StepTime) && keys.StepTime > 0.0
                                    ? keys.StepTime
                                    : 1.0;
            at = ReadCountLines(bytes, at, time, range, lineNumber);
            if (at >= bytes.size()) break;
        }
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trim(bytes.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '_') {
            const std::size_t equals = line.find('=');
            const std::string key = Upper(Trim(line.substr(
                1, equals == std::string_view::npos ? std::string_view::npos : equals - 1)));
            if (equals == std::string_view::npos) {
                const bool counts = key.ends_with("COUNTS") || key.ends_with("CPS");
                if (!counts) continue; // a key without a value
                // A data keyword: the range's keys are complete.
                finish();
                inData = anyRange = true;
                pairs = key != "COUNTS" && key != "CPS";
                perSecond = key.ends_with("CPS");
                // "_THETACOUNTS", "_OMEGACOUNTS" …: angles of another axis, no powder pattern.
                otherAxis = pairs && !key.starts_with("2THETA");
                // The counts that follow: instruments write them in fields of about eight.
                range.Counts.reserve(std::min<std::size_t>(MaxReadPoints, (bytes.size() - at) / 8));
                const double start = std::isfinite(keys.Start) ? keys.Start : keys.TwoTheta;
                if (std::isfinite(start) && std::isfinite(keys.Step) && keys.Step > 0.0) {
                    range.HeaderStart = start;
                    range.HeaderStep = keys.Step;
                }
                continue;
            }
            if (inData) {
                // The next range's keys begin.
                finish();
                keys = TRangeKeys();
            }
            const std::string_view value = Trim(line.substr(equals + 1));
            if (key == "START")
                keys.Start = KeyNumber(value);
            else if (key == "2THETA")
                keys.TwoTheta = KeyNumber(value);
            else if (key == "STEPSIZE")
                keys.Step = KeyNumber(value);
            else if (key == "STEPTIME")
                keys.StepTime = KeyNumber(value);
            else if (!anyRange)
                header.emplace_back(key, std::string(value));
            continue;
        }
        // Text before any data keyword: not a file of this layout.
        if (!anyRange) throw EInstrumentFileRefusal{std::string(UxdWithoutDataMessage)};
        if (!inData) Refuse(lineNumber, "is neither a key nor a comment");
        const double time =
            perSecond && std::isfinite(keys.StepTime) && keys.StepTime > 0.0 ? keys.StepTime : 1.0;
        // A list of intensities takes its angles from the grid.
        if (!pairs && !std::isfinite(range.HeaderStart))
            Refuse(lineNumber, "begins counts whose range gives no _START and _STEPSIZE");
        double first[2];
        int count = 0;
        const char* p = line.data();
        const char* const stop = p + line.size();
        while (true) {
            while (p < stop && IsSeparator(*p))
                ++p;
            if (p == stop) break;
            double v = 0.0;
            if (!NextDataNumber(p, stop, v) || (p < stop && !IsSeparator(*p)))
                Refuse(lineNumber, "holds something that is no number among the data");
            if (pairs) {
                if (count < 2) first[count] = v;
            } else {
                if (range.Counts.size() < static_cast<std::size_t>(MaxReadPoints))
                    range.Counts.push_back(v * time);
                ++range.FilePoints;
            }
            ++count;
        }
        if (pairs) {
            if (count < 2) Refuse(lineNumber, "has no angle and intensity");
            range.Add(first[0], first[1] * time);
            continue;
        }
        range.LastAngle =
            range.HeaderStart + static_cast<double>(range.FilePoints - 1) * range.HeaderStep;
    }
    finish();
    if (!anyRange) throw EInstrumentFileRefusal{std::string(UxdWithoutDataMessage)};
    if (file.Ranges.empty())
        throw EInstrumentFileRefusal{"This UXD file holds no 2\u03b8 scan (its data are of "
                                     "another axis)"};

    file.Name = SampleNameFromMetadata(header);
    const auto value = [&](std::string_view key) -> std::string {
        for (const auto& [k, v] : header)
            if (k == key) return v;
        return {};
    };
    std::string unit = Upper(Unquoted(value("WL_UNIT")));
    double alpha1 = WavelengthInAngstrom(value("WL1"));
    if (unit == "NM") alpha1 *= 10.0;
    const double alpha2 = KeyNumber(value("WL2"));
    const double ratio = KeyNumber(value("WLRATIO"));
    if (std::isfinite(alpha1) && alpha1 > 0.0) file.Wavelength = alpha1;
    file.Anode = std::string(AnodeOfName(value("ANODE")));
    if (file.Anode.empty()) file.Anode = std::string(AnodeOfWavelength(file.Wavelength));
    file.Alpha1Only = file.Wavelength > 0.0 && (!(alpha2 > 0.0) || ratio == 0.0);
}

} // namespace dorvane
