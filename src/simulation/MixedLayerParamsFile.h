#pragma once
// The mixed-layer parameters as a small text file, one "key = value" a line, and the simulated
// curve as a two-column .xy file. The file also holds the grid (first 2θ, step, number of
// points, wavelength), so that it alone says which curve it makes:
//
//   # Dorvane mixed-layer simulation
//   LayerA = illite
//   SheetA = di
//   D001A = 10
//   ...
//
// Blank lines and lines starting with "#" are skipped; every key is optional (the defaults are
// those of a new window) and may appear once.
//
// A second pattern of the same sample fitted together with the first (the air-dried beside the
// glycolated) has keys of its own, SecondLayerB, SecondSheetB, SecondD001A, SecondD001B,
// SecondScale, SecondBackground and SecondIrradiatedLength; any of them makes the file one of
// two patterns, and one left out is the first pattern's (SecondD001B: the d001 of SecondLayerB's
// mineral when that is given). A file without them is one of one pattern.

#include "simulation/MixedLayerSimulation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

inline constexpr const char* MixedLayerParamsHeader = "# Dorvane mixed-layer simulation";

// How a key's value is written and read.
enum class TParamsValue {
    Real,    // up to ten significant digits
    Integer, // a whole number
    Word,    // one of Words (read in any letter case); the value is its index
    Mineral, // a caption of MineralItems (read in any letter case); the value is its index
};

// One key of the file. The reader and the writer both go through the table, so a key is added
// in one place. A pattern's parameters and grid are read and written through Get and Set as
// numbers (an index for words and minerals).
struct TMixedLayerParamsKey {
    const char* Name; // as written; read in any letter case
    bool Second;      // one of the second pattern's own keys (Set then takes the first's values)
    TParamsValue Value;
    std::array<const char*, 4> Words; // Word: the values, in the order of their index
    // The values CheckParams accepts; a value outside is refused after the file is read.
    TValueRange Range;
    double (*Get)(const TMixedLayerParams&, const TGrid&);
    void (*Set)(TMixedLayerParams&, TGrid&, double);
};

// In the order they are written.
std::span<const TMixedLayerParamsKey> MixedLayerParamsKeys();

// second, when given, is the second pattern's parameters (its layer kinds, scale, background and
// irradiated length are written).
std::string FormatMixedLayerParams(const TMixedLayerParams& params, const TGrid& grid,
                                   const TMixedLayerParams* second = nullptr);

struct TParsedMixedLayerParams {
    TMixedLayerParams Params;
    TGrid Grid;
    // The second pattern's parameters (the shared ones the first's), when the file has one.
    std::optional<TMixedLayerParams> Second;
    std::string Error; // "line N: …" when the text is refused; empty otherwise
};

// The parameters and grid of the text, checked with CheckParams.
TParsedMixedLayerParams ParseMixedLayerParams(std::string_view text);

// "2θ counts" lines, LF ends, "." decimal point: 2θ to four decimals, the counts as the shortest
// text that reads back as the same number (an exponent where that is shorter).
std::string FormatXy(const TGrid& grid, const std::vector<double>& counts);
// The same numbers comma-separated after a header row "2theta,counts".
std::string FormatCsv(const TGrid& grid, const std::vector<double>& counts);

// The largest parameter file read: far more than all the keys take.
inline constexpr std::size_t MaxParamsFileBytes = 64 * 1024;

// The text of a parameter file, read only as a regular file of at most MaxParamsFileBytes;
// nullopt with the message in error otherwise.
std::optional<std::string> ReadParamsFile(const std::string& path, std::string& error);

// dorvane --simulate PARAMS OUT.xy [OUT2.xy]: reads the parameters, simulates, writes the
// curve (as CSV when OUT ends in .csv, in any letter case). OUT gets the first pattern's curve;
// OUT2, when given, the second pattern's, which the file must then have. Returns the process exit
// code; a failure is written to error as one line.
int RunSimulateCommand(const std::string& paramsPath, const std::string& outPath,
                       std::string& error, const std::string& secondOutPath = {});

} // namespace dorvane
