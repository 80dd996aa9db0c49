#pragma once
// Benchmark input: one synthetic 4001-point clay pattern written in every format the readers
// know, plus the data section of each file for a bare parse of the same numbers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane::bench {

inline constexpr int BenchPoints = 4001;
inline constexpr double BenchStart = 2.0;
inline constexpr double BenchStep = 0.02;

// What one token of a data section is and what the bare parse does with it: the least work
// that gives the reader's result, so that a reader is measured against an honest parse.
enum class TokenKind {
    Count,     // decimal integer, stored
    RealCount, // a count written as an integer or a real: an integer is read as one; only a
               // token going on with "." or an exponent is read as a real and rounded
    Angle,     // an angle the reader does not need: passed over unparsed
    Position,  // an angle that places the count after it: parsed, its index on the grid
               // (BenchStart, BenchStep) is where that count is stored
};

struct DataLayout {
    std::vector<TokenKind> cycle; // token kinds, repeated over the data section
    char separator = ' ';         // passed over like a blank
    char endMark = '\0';          // a token starting with it ends the data
};

struct BenchFile {
    std::string key;               // short name used in benchmark names: "uxd", "ex_dollar", ...
    std::string fileName;          // with the format's extension
    std::string text;              // whole file
    std::size_t dataStart{};       // offset of the data section in text
    DataLayout layout;             //
    std::vector<int32_t> expected; // what a correct reader gives (some formats hold only 4000)
    std::filesystem::path path;    // set by WriteBenchFiles
};

// The pattern's counts at 2, 2.02, ... 82 degrees, Cu radiation, seeded noise.
std::vector<int32_t> MakeBenchCounts();

// The ten files (".dat" in both layouts) for these counts; nothing written yet.
std::vector<BenchFile> MakeBenchFiles(const std::vector<int32_t>& counts);

// A two-column "angle count" text file of the same points, for other readers.
BenchFile MakeTwoColumnFile(const std::vector<int32_t>& counts);

// The same two columns under two lines of words, which plain-column reading refuses: a file
// that really goes through the reader program.
BenchFile MakeHeaderedTwoColumnFile(const std::vector<int32_t>& counts);

// A UXD file in the keyword layout of today's converters (_COUNTS under _START and
// _STEPSIZE), of these counts on the bench grid, Cu.
std::string UxdKeywordText(const std::vector<int32_t>& counts);

// An XRDML document (<intensities>, which xylib reads too) of these counts on the bench grid.
std::string XrdmlText(const std::vector<int32_t>& counts);

// A Bruker RAW v3 file (DIFFRACplus) of these counts on the bench grid, Cu.
std::string BrukerRawV3(const std::vector<int32_t>& counts);

// Writes each file into folder and sets its path.
void WriteBenchFiles(const std::filesystem::path& folder, std::vector<BenchFile>& files);

// Parses a data section with a tight digit loop (the least a reader of those numbers must do);
// returns the number of values stored (at most limit + 1), or -1 on a token that does not parse.
int ParseDataSection(std::string_view data, const DataLayout& layout, int32_t* values, int limit);

// Reads a whole file with one open, read and close; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

} // namespace dorvane::bench
