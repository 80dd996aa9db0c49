#pragma once
// Every kind of file the program writes, in one table. Each is written through the safe save
// (core/SafeFile.h), and only the temporary files of these kinds are ever removed as left over
// by a killed save: a file of another program that happens to be named alike is never touched.

#include <string_view>

namespace dorvane {

enum class TWrittenFile {
    WorkFile,
    Bitmap,
    WindowsMetafile,
    EnhancedMetafile,
    Png,
    Svg,
    Pdf,
    XyData,
    CsvData,
    MixedLayerParameters,
    Settings,
};

struct TWrittenFileRow {
    TWrittenFile Kind;
    std::string_view Extension; // with its dot, lower case
    std::string_view What;
};

inline constexpr TWrittenFileRow WrittenFiles[] = {
    {TWrittenFile::WorkFile, ".dvw", "work file (Save work)"},
    {TWrittenFile::Bitmap, ".bmp", "picture (Save Bitmap, a window's Shift+P)"},
    {TWrittenFile::WindowsMetafile, ".wmf", "picture"},
    {TWrittenFile::EnhancedMetafile, ".emf", "picture"},
    {TWrittenFile::Png, ".png", "picture"},
    {TWrittenFile::Svg, ".svg", "picture"},
    {TWrittenFile::Pdf, ".pdf", "picture"},
    {TWrittenFile::XyData, ".xy", "data (Export data, --convert, --simulate)"},
    {TWrittenFile::CsvData, ".csv", "data (Export data, --convert, --measure, --simulate)"},
    {TWrittenFile::MixedLayerParameters, ".txt", "mixed-layer parameters (the window's Save)"},
    {TWrittenFile::Settings, ".conf", "the window's settings"},
};

constexpr std::string_view WrittenExtension(TWrittenFile kind) {
    for (const TWrittenFileRow& row : WrittenFiles)
        if (row.Kind == kind) return row.Extension;
    return {};
}

// Whether a file name ends in the extension (any letter case) of a kind in the table.
bool IsWrittenKindOfFile(std::string_view name);

} // namespace dorvane
