#include "output/DataExport.h"

#include "core/Numbers.h"
#include "core/WrittenFiles.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace dorvane {

namespace {

constexpr std::string_view XyExtension = WrittenExtension(TWrittenFile::XyData);
constexpr std::string_view CsvExtension = WrittenExtension(TWrittenFile::CsvData);

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - tail.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Header lines stay single lines whatever a sample name holds.
std::string OneLine(std::string_view text) {
    std::string s(text);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return s;
}

std::string Angle(const TDataGrid& grid, int32_t i) {
    return ShortestRoundTrip(grid.Start2Theta + i * grid.Step);
}

} // namespace

bool DataFormatOfFileName(std::string_view fileName, TDataFormat& format) {
    if (EndsWithNoCase(fileName, XyExtension)) {
        format = TDataFormat::Xy;
        return true;
    }
    if (EndsWithNoCase(fileName, CsvExtension)) {
        format = TDataFormat::Csv;
        return true;
    }
    return false;
}

std::string WithDataExtension(const std::string& fileName, TDataFormat format) {
    const std::string_view ext = format == TDataFormat::Xy ? XyExtension : CsvExtension;
    if (EndsWithNoCase(fileName, ext)) return fileName;
    return fileName + std::string(ext);
}

std::vector<std::string> ProcessingNotes(const TDiffractogram& d, int smoothHalfWidth) {
    std::vector<std::string> notes;
    if (smoothHalfWidth > 0)
        notes.push_back(std::to_string(2 * smoothHalfWidth + 1) + "-point moving average");
    if (d.BackgroundRemoved) notes.emplace_back("background removed");
    if (d.CutOff) notes.emplace_back("cut off");
    if (d.LBCorrected) notes.emplace_back("LB-corrected");
    return notes;
}

std::string XyText(const TDataGrid& grid, const TDataHeader& header,
                   std::span<const int32_t> values) {
    std::string notes;
    for (const std::string& note : header.Processing)
        notes += (notes.empty() ? "" : ", ") + note;
    std::string s = "# Dorvane data export\n";
    s += "# sample: " + OneLine(header.SampleName) + "\n";
    s += "# wavelength: " + ShortestRoundTrip(header.Wavelength) + " A (" + header.Anode + ")\n";
    s += "# processing: " + (notes.empty() ? std::string("none, as read") : notes) + "\n";
    s += "# 2theta counts\n";
    const int32_t n = std::min<int32_t>(grid.PointCount, static_cast<int32_t>(values.size()));
    for (int32_t i = 0; i < n; ++i)
        s += Angle(grid, i) + ' ' + std::to_string(values[i]) + '\n';
    return s;
}

std::string CsvField(std::string_view text) {
    std::string s(text);
    if (!s.empty()) {
        const auto first = static_cast<unsigned char>(s.front());
        if (first == '=' || first == '+' || first == '-' || first == '@' || first < 0x20)
            s.insert(s.begin(), '\'');
    }
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (const char c : s) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvText(const TDataGrid& grid, const std::vector<TDataColumn>& columns) {
    std::string s = "2theta";
    std::set<std::string> used{"2theta"};
    for (const TDataColumn& c : columns) {
        const std::string base =
            c.SampleName.empty() ? std::string("counts") : OneLine(c.SampleName);
        std::string name = base;
        for (int k = 2; used.count(name); ++k)
            name = base + " (" + std::to_string(k) + ")";
        used.insert(name);
        s += ',' + CsvField(name);
    }
    s += '\n';
    int32_t n = grid.PointCount;
    for (const TDataColumn& c : columns)
        n = std::min<int32_t>(n, static_cast<int32_t>(c.Values.size()));
    for (int32_t i = 0; i < n; ++i) {
        s += Angle(grid, i);
        for (const TDataColumn& c : columns)
            s += ',' + std::to_string(c.Values[i]);
        s += '\n';
    }
    return s;
}

} // namespace dorvane
