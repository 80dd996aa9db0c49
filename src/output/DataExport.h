#pragma once
// Diffractograms written out as data: 2θ and counts as ".xy" (blank-separated, a "#" header) or
// ".csv" (a header row, one column per pattern). Angles are the program's own 2θ of each grid
// point and every number is written as the shortest text that reads back exactly, so a pattern
// read back from its export has the same grid and the same counts.

#include "core/Diffractogram.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

enum class TDataFormat { Xy, Csv };

// The format an output name asks for by its extension (any letter case); false for others.
bool DataFormatOfFileName(std::string_view fileName, TDataFormat& format);
// The name with the format's extension added unless it already ends in it.
std::string WithDataExtension(const std::string& fileName, TDataFormat format);

// The shared grid: point i lies at start + i × step; count points are written.
struct TDataGrid {
    double Start2Theta = 0.0;
    double Step = 0.0;
    int32_t PointCount = 0;
};

// One pattern to write: its name and at least PointCount values.
struct TDataColumn {
    std::string SampleName;
    std::span<const int32_t> Values;
};

// What the ".xy" header says about the pattern.
struct TDataHeader {
    std::string SampleName;
    std::string Anode; // "Cu", "Fe", "Co"
    double Wavelength = 0.0;
    std::vector<std::string> Processing; // empty: as read
};

// What was done to a pattern's values, in the order it is told: smoothing, background
// removal, cut off, LB correction.
std::vector<std::string> ProcessingNotes(const TDiffractogram& d, int smoothHalfWidth);

std::string XyText(const TDataGrid& grid, const TDataHeader& header,
                   std::span<const int32_t> values);
// A header row "2theta,<name>,…" and one row per point. Names are made distinct ("illite",
// "illite (2)") and quoted where CSV needs it.
std::string CsvText(const TDataGrid& grid, const std::vector<TDataColumn>& columns);

// One CSV field: quoted when it holds a comma, a quote or a line break. Text that a spreadsheet
// would take as a formula (starting with =, +, -, @ or a control character) gets a leading "'"
// so that a sample name read from a file is shown, never run.
std::string CsvField(std::string_view text);

} // namespace dorvane
