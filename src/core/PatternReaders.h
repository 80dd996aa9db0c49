#pragma once
// The readers of the nine diffractogram formats, working on the bytes of a file so that tests,
// the fuzzer and the benchmarks need no file system. TOpenDiffractogram wraps them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

enum class PatternFormat { Ex, ExDollar, ExAmp, Int, Mac, Dat, Val, Udf, Uxd };

// The format of a lower-case extension with its dot (".ex", ".ex$", …), nullopt for others.
std::optional<PatternFormat> PatternFormatOf(std::string_view ext);
// The extensions in the order the formats are chosen.
extern const char* const PatternExtensions[9];

// Parts of a file name, "/" and "\" both separating folders.
std::string ExtensionOf(std::string_view path);  // with its dot, A-Z lowered; "" when none
std::string NameFromPath(std::string_view path); // between the last separator and the last "."
std::string FolderOf(std::string_view path);     // up to the last separator, "" when none

struct PatternReadResult {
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
    // The radiation the file names: -1 none, 0..4 a lamp (Cu, Fe, Co, Mo, Cr), 5 another
    // wavelength, given in Wavelength (Å).
    int32_t LampIndex = -1;
    double Wavelength = 0.0;
};

// Reads one pattern from bytes into Values[0..LastIndex]. Values has Limit + 1 slots and nothing
// outside them is touched, whatever the bytes hold. Formats without a name of their own take it
// from path. A file that leaves no point is refused as a wrong format.
PatternReadResult ReadPatternBytes(std::string_view bytes, PatternFormat format,
                                   std::string_view path, int32_t* Values, int Limit);

} // namespace dorvane
