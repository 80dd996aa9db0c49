/*
 * Collects the ranges that format readers parse and turns one of them into rounded int32 counts on
 * an even angle grid, with a radiation and a notice of points left out. A reader fills a
 * TFileRange and passes it to AddRange, which keeps the points of the wanted range only, so Wanted
 * has to be set before reading. The conversion then takes its grid from RangeOf, the same source
 * that describes the ranges to choose from. Limits exceeded during reading throw
 * EInstrumentFileRefusal, while the conversion reports its problems as a refused TReadResult.
 */
#include "core/InstrumentFile.h"

#include "core/Numbers.h"
#include "core/XylibMetadata.h"

#include <algorithm>
#include <cstdio>

namespace dorvane {

// Past MaxReadPoints a point is still counted and its angle remembered, though not stored. The
// notice of left-out points needs both, so FilePoints may exceed Counts.size().
void TFileRange::Add(double angle, double count) {
    if (Counts.size() < static_cast<std::size_t>(MaxReadPoints)) {
        Angles.push_back(angle);
        Counts.push_back(count);
    }
    ++FilePoints;
    LastAngle = angle;
}

namespace {

TReadResult WrongFormat() {
    return TReadResult::Refused("Wrong file format", "Sorry!");
}

// A start or step that is not finite counts as not given, and a zero or negative step is no grid
// either.
bool HeaderGivesGrid(const TFileRange& scan) {
    return std::isfinite(scan.HeaderStart) && std::isfinite(scan.HeaderStep) &&
           scan.HeaderStep > 0.0;
}

// The straight line through (i, angle i) that fits best: its value at 0 and its slope.
void FitGrid(const std::vector<double>& angles, double& start, double& step) {
    // Needs at least two angles, which RangeOf checks: with one, sxx is 0 and the slope has no
    // value.
    const std::size_t n = angles.size();
    // Sums about the middle index keep the products small.
    const double mid = 0.5 * static_cast<double>(n - 1);
    double meanAngle = 0.0;
    for (const double a : angles)
        meanAngle += a;
    meanAngle /= static_cast<double>(n);
    double sxy = 0.0, sxx = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) - mid;
        sxy += x * (angles[i] - meanAngle);
        sxx += x * x;
    }
    step = sxy / sxx;
    // The fitted line passes through the middle index and the mean angle. For 10.00, 10.02, 10.04:
    // mid 1, mean 10.02, sxy 0.04, sxx 2, so step 0.02 and start 10.00.
    start = meanAngle - step * mid;
    // Angles on an even grid give the fit back to the last bits of their arithmetic; the grid
    // of the first and last angle is then the one the file printed.
    const double even = (angles[n - 1] - angles[0]) / static_cast<double>(n - 1);
    // The tolerance scales with the step: 2e-11 degrees for a step of 0.02. Both slope and first
    // angle must agree, otherwise the fit stands.
    const double close = 1e-9 * std::fabs(step);
    if (std::fabs(even - step) <= close && std::fabs(angles[0] - start) <= close) {
        start = angles[0];
        step = even;
    }
}

std::string Degrees(double angle) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f\u00b0", angle);
    return text;
}

} // namespace

std::string GroupedNumber(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

std::vector<std::string> RangeChoiceLines(const std::vector<TRangeGrid>& ranges) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const TRangeGrid& r = ranges[i];
        // A range without points ends at its own start instead of one step before it.
        const double last =
            r.Start + static_cast<double>(std::max<int64_t>(r.Points - 1, 0)) * r.Step;
        char step[48];
        std::snprintf(step, sizeof step, "%.4f\u00b0", r.Step);
        lines.push_back("Range " + std::to_string(i + 1) + ": " + Degrees(r.Start) + " to " +
                        Degrees(last) + ", step " + step + ", " + GroupedNumber(r.Points) +
                        (r.Points == 1 ? " point" : " points"));
    }
    return lines;
}

void TInstrumentFile::AddRange(TFileRange range) {
    if (Ranges.size() >= MaxFileRanges)
        throw EInstrumentFileRefusal{"The file holds more than " +
                                     GroupedNumber(static_cast<int64_t>(MaxFileRanges)) +
                                     " ranges, more than any instrument writes"};
    // The summary has to be taken before the points are dropped, since RangeOf may fit the grid to
    // the angles. The emptied range is still added, so indexes keep matching the file's order. A
    // negative Wanted keeps the points of every range.
    if (Wanted >= 0 && Ranges.size() != static_cast<std::size_t>(Wanted)) {
        range.Summary = RangeOf(range);
        range.Angles = {};
        range.Counts = {};
    }
    Ranges.push_back(std::move(range));
}

void TInstrumentFile::CountUnpacked(std::size_t bytes, std::string_view format) {
    // Compares with the room left, because adding bytes to Unpacked first could wrap around. The
    // min keeps that room from going below zero.
    if (bytes > MaxUnpackedBytes - std::min(Unpacked, MaxUnpackedBytes))
        throw EInstrumentFileRefusal{"This " + std::string(format) + " file unpacks to more than " +
                                     std::to_string(MaxUnpackedBytes >> 20) +
                                     " MiB, more than any measurement takes"};
    Unpacked += bytes;
}

// A stored summary comes first, then the header's grid, then a fit to the angles. Points is the
// file's own count, including points not stored.
TRangeGrid RangeOf(const TFileRange& scan) {
    if (scan.Summary) return *scan.Summary;
    TRangeGrid range;
    range.Points = scan.FilePoints;
    if (HeaderGivesGrid(scan)) {
        range.Start = scan.HeaderStart;
        range.Step = scan.HeaderStep;
    } else if (scan.Angles.size() >= 2) {
        FitGrid(scan.Angles, range.Start, range.Step);
    } else if (!scan.Angles.empty()) {
        range.Start = scan.Angles[0];
    }
    return range;
}

// A stated wavelength wins over the anode's mean, and the lamp is sought by anode symbol before it
// is sought by wavelength.
void SetRadiationOfFile(const TInstrumentFile& file, TReadResult& r) {
    r.Wavelength = file.Wavelength > 0.0 ? file.Wavelength : MeanWavelengthOfAnode(file.Anode);
    r.TLampIndex = LampOfAnodeSymbol(file.Anode);
    if (r.TLampIndex < 0) r.TLampIndex = LampOfAnodeSymbol(AnodeOfWavelength(file.Wavelength));
    // A beam of Kα1 alone is measured with Kα1, not with the anode's Kα mean: it opens as that
    // wavelength (Other), unless what the file states is the mean itself.
    if (file.Alpha1Only && file.Wavelength > 0.0 &&
        std::fabs(file.Wavelength - MeanWavelengthOfAnode(AnodeOfWavelength(file.Wavelength))) >
            1e-4)
        r.TLampIndex = -1;
}

TReadResult DiffractogramFromInstrumentFile(const TInstrumentFile& file, int range, int32_t* Values,
                                            int Limit) {
    const int rangeCount = static_cast<int>(file.Ranges.size());
    if (rangeCount == 0) return WrongFormat();
    if (range < 0 || range >= rangeCount)
        return TReadResult::Refused("The file holds " + std::to_string(rangeCount) + " range" +
                                        (rangeCount == 1 ? "" : "s") + "; there is no range " +
                                        std::to_string(range + 1),
                                    "Sorry!");
    const TFileRange& scan = file.Ranges[static_cast<std::size_t>(range)];
    // Its points were let go: read without asking for this range.
    if (scan.Summary) return WrongFormat();
    const bool angled = !scan.Angles.empty();
    if (angled && scan.Angles.size() != scan.Counts.size()) return WrongFormat();
    const std::size_t n = scan.Counts.size();
    if (n < 2) return WrongFormat();

    const TRangeGrid grid = RangeOf(scan);
    const double start = grid.Start, step = grid.Step;
    if (!angled && !HeaderGivesGrid(scan)) return WrongFormat();
    if (!std::isfinite(start) || !std::isfinite(step) || !(step > 0.0)) return WrongFormat();

    // Limit is the last index the caller's array can take, so it has Limit + 1 slots.
    const std::size_t slots = static_cast<std::size_t>(std::clamp(Limit + 1, 0, MaxReadPoints));
    const std::size_t kept = std::min(n, slots);
    if (kept < 2) return WrongFormat();
    if (angled) {
        // The point furthest from its place is the one to name.
        std::size_t worst = 0;
        double worstOff = 0.0;
        for (std::size_t i = 0; i < kept; ++i) {
            const double off = std::fabs(scan.Angles[i] - (start + static_cast<double>(i) * step));
            if (!(off <= worstOff)) {
                worst = i;
                worstOff = off;
            }
        }
        // Beyond half a step a point lies nearer to a neighbour's place. With start 10 and step
        // 0.02, point 6 belongs at 10.10, so 10.115 is refused.
        if (!(worstOff <= 0.5 * step))
            return TReadResult::Refused("Point " + GroupedNumber(static_cast<int64_t>(worst) + 1) +
                                            " (" + Degrees(scan.Angles[worst]) +
                                            ") is not on the file's angle grid",
                                        "Sorry!");
    }
    for (std::size_t i = 0; i < kept; ++i) {
        // Round and FitsInt32 in one, the hottest loop of a long scan.
        const double r = std::nearbyint(scan.Counts[i]);
        // The condition is negated so that NaN fails it too. A refusal here leaves Values partly
        // written, so its contents count only when Ok is set.
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) return WrongFormat();
        Values[i] = static_cast<int32_t>(r);
    }

    TReadResult r;
    r.Ok = true;
    r.LastIndex = static_cast<int32_t>(kept) - 1;
    // A scan with only negative counts reports 0 as its maximum.
    r.ReadMaxCount = std::max(0, *std::max_element(Values, Values + kept));
    r.ReadStart = start;
    r.ReadStep = step;
    r.ReadName = file.Name;
    SetRadiationOfFile(file, r);
    // Compares with the file's count, so points that Add did not store are reported too. With
    // 5,000 points from 10 in steps of 0.02 and 4,000 kept, a header grid gives 90.00 to 109.98 as
    // left out.
    if (scan.FilePoints > static_cast<int64_t>(kept)) {
        const double firstLeftOut =
            angled && kept < n ? scan.Angles[kept] : start + static_cast<double>(kept) * step;
        const double lastLeftOut = std::isfinite(scan.LastAngle)
                                       ? scan.LastAngle
                                       : start + static_cast<double>(scan.FilePoints - 1) * step;
        r.Notice = "The file holds " + GroupedNumber(scan.FilePoints) + " points; only the first " +
                   GroupedNumber(static_cast<int64_t>(kept)) + " are read. The points from " +
                   Degrees(firstLeftOut) + " to " + Degrees(lastLeftOut) + " are left out.";
    }
    // A file with one range leaves the list unfilled. Range counts from 0 here, unlike in the
    // messages.
    if (rangeCount > 1) {
        for (const TFileRange& s : file.Ranges)
            r.Ranges.push_back(RangeOf(s));
        r.Range = range;
    }
    return r;
}

} // namespace dorvane
