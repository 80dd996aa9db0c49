#pragma once
// Our own readers of the formats most laboratories write today: Bruker RAW (versions 1 to 4),
// PANalytical XRDML, Bruker UXD in its keyword layout, Rigaku RASX and GSAS powder files. Each
// fills a TInstrumentFile (every range, the sample's name, the radiation) from the bytes of a
// file, or throws EInstrumentFileRefusal naming the format and saying why it cannot be read.
// Each is one row of the formats table (DiffractogramFormats.cpp).

#include "core/InstrumentReaders.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace dorvane {

// A number of a data section from p (no blanks before it), p moved past it: plain decimals of
// up to 15 digits ("2582", "10.020") digit by digit, exactly as from_chars would round them
// (the digits and the power of ten are both exact doubles, so one division rounds once);
// anything else by from_chars. False, p unchanged, when no number starts there.
inline bool NextDataNumber(const char*& p, const char* end, double& v) {
    static constexpr double Tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '-' || *q == '+')) ++q;
    int64_t n = 0;
    int digits = 0, decimals = 0;
    while (q < end && *q >= '0' && *q <= '9' && digits < 15) {
        n = n * 10 + (*q++ - '0');
        ++digits;
    }
    if (digits > 0 && q < end && *q == '.') {
        ++q;
        while (q < end && *q >= '0' && *q <= '9' && digits < 15) {
            n = n * 10 + (*q++ - '0');
            ++digits;
            ++decimals;
        }
    }
    if (digits > 0 && (q == end || !((*q >= '0' && *q <= '9') || *q == '.' || *q == 'e' ||
                                     *q == 'E' || *q == 'n' || *q == 'i'))) {
        // Whole counts need no division.
        const double m =
            decimals ? static_cast<double>(n) / Tens[decimals] : static_cast<double>(n);
        v = negative ? -m : m;
        p = q;
        return true;
    }
    const char* first = *p == '+' ? p + 1 : p;
    const auto [stop, ec] = std::from_chars(first, end, v);
    if (ec != std::errc() || stop == first) return false;
    p = stop;
    return true;
}

// Bruker (Siemens) RAW: "RAW " (v1), "RAW2" (v2), "RAW1.01" (v3) and "RAW4.00" (v4). Every
// range with its header's start and step; the anode and the wavelengths of the file's header.
void ReadBrukerRaw(std::string_view bytes, TInstrumentFile& file);

// PANalytical XRDML 1.x and 2.x: every scan of every measurement a range; <intensities> or
// <counts>, times <beamAttenuationFactors> where given; start and end or <listPositions> of the
// 2θ axis; the anode and the Kα lines of <usedWavelength>.
void ReadXrdml(std::string_view bytes, TInstrumentFile& file);

// Bruker UXD in its keyword layout: "_KEY=value" lines, each range's data under _COUNTS / _CPS
// (a list of intensities on the range's _START and _STEPSIZE) or _2THETACOUNTS / _2THETACPS
// (angle and intensity on each line).
void ReadUxdKeywords(std::string_view bytes, TInstrumentFile& file);
// Its refusal of a file with no data keyword at all: no UXD file of that layout.
inline constexpr std::string_view UxdWithoutDataMessage =
    "This UXD file holds no data: no _COUNTS, _CPS or _2THETACOUNTS line";

// Rigaku RASX: a zip archive holding Data*/Profile*.txt (lines "angle intensity [attenuator
// factor]", one range each) and Data*/MesurementConditions*.xml (the scan's axis, the sample's
// name, the X-ray generator's target and wavelengths).
void ReadRasx(std::string_view bytes, TInstrumentFile& file);

// GSAS powder data: a title line, comment lines, BANK lines with CONST bins (2θ start and step
// in centidegrees) and STD, ESD, FXY or FXYE data (FXY/FXYE angles in centidegrees too). The
// wavelength a "#" comment states. Time-of-flight banks (RALF, TIME_MAP …) are refused.
void ReadGsas(std::string_view bytes, TInstrumentFile& file);

} // namespace dorvane
