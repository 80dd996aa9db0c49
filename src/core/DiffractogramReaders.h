#pragma once
// The program's own readers of diffractogram formats, working on the bytes of a file so that
// tests, the fuzzer and the benchmarks need no file system. DiffractogramFormats.h says which
// reader takes which file; TOpenDiffractogram wraps them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

struct TDiffractogramFormat;

// The most points the readers of instrument files (xylib, BRML, RAS) deliver; the program's own
// readers keep their own, smaller limits.
constexpr int MaxReadPoints = 65536;
// The program's own readers read at most this many points past the first (LastIndex), whatever
// room the caller has.
constexpr int OwnReadersLimit = 4000;

// One range (scan) of a file as the range chooser lists it.
struct TRangeGrid {
    double Start = 0.0; // 2θ, °
    double Step = 0.0;
    int64_t Points = 0; // in the file, before any limit
};

struct TReadResult {
    bool Ok = false;
    // On failure: the message box to show.
    std::string Message;
    std::string Title;
    // On success.
    int32_t LastIndex = -1;
    int32_t ReadMaxCount = 0;
    double ReadStep = 0.0;
    double ReadStart = 0.0;
    std::string ReadName; // UTF-8
    // The radiation the file names: a lamp of the table (LampByIndex 0..4), -1 none of them;
    // Wavelength is the ångström it gives (its Kα1 or its one wavelength), 0 for none. The lamp
    // wins; a wavelength without a lamp is opened as Other.
    int32_t TLampIndex = -1;
    double Wavelength = 0.0;
    // After a successful read, what the user should be told (points left out); usually "".
    std::string Notice;
    // Every range of the file when it holds more than one (the readers of instrument files);
    // Range is the one read, 0-based.
    std::vector<TRangeGrid> Ranges;
    int32_t Range = 0;

    // A refusal of the file with the message box to show.
    static TReadResult Refused(std::string message, std::string title) {
        TReadResult r;
        r.Message = std::move(message);
        r.Title = std::move(title);
        return r;
    }
    // A file refused from its size: the user is told the limit, not that the type is unknown.
    static TReadResult TooLarge(std::size_t capBytes) {
        return Refused("This file is too large to read: files of this type are read up to " +
                           std::to_string(capBytes >> 20) + " MiB",
                       "Sorry!");
    }
};

// Reads one pattern from bytes with the format's own reader (format.Read is set) into
// Values[0..LastIndex], at most min(Limit, OwnReadersLimit) + 1 points. Values has Limit + 1
// slots and nothing outside them is touched, whatever the bytes hold. The name follows the format's
// rule. A file that leaves no point is refused as a wrong format.
TReadResult ReadDiffractogramBytes(std::string_view bytes, const TDiffractogramFormat& format,
                                   std::string_view path, int32_t* Values, int Limit);

} // namespace dorvane
