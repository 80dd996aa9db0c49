#include "DiffractogramFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace dorvane::test {

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

PatternFolder::PatternFolder(const std::string& tag) {
    dir_ = std::filesystem::temp_directory_path() /
           ("dorvane-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

PatternFolder::~PatternFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string PatternFolder::Path(const std::string& fileName) const {
    return (dir_ / fileName).string();
}

std::string PatternFolder::WriteExDollar(const std::string& name, const std::string& start,
                                         const std::string& step, const std::vector<int>& counts) {
    std::string text = "measured pattern\r\nsecond header line\r\n" + start + "\r\n" + step +
                       "\r\ncounts follow\r\n";
    for (size_t i = 0; i < counts.size(); ++i) {
        text += std::to_string(counts[i]);
        text += (i % 10 == 9 || i + 1 == counts.size()) ? "\r\n" : " ";
    }
    const std::string path = Path(name + ".ex$");
    WriteFile(path, text);
    return path;
}

std::string PatternFolder::WriteTwoColumns(const std::string& name, double start, double step,
                                           const std::vector<int>& counts,
                                           const std::vector<std::string>& header) {
    std::string text;
    for (const std::string& line : header)
        text += line + "\n";
    char row[64];
    for (size_t i = 0; i < counts.size(); ++i) {
        std::snprintf(row, sizeof row, "%.5f %d\n", start + static_cast<double>(i) * step,
                      counts[i]);
        text += row;
    }
    const std::string path = Path(name + ".xy");
    WriteFile(path, text);
    return path;
}

std::vector<int> PatternFolder::PeakCounts(int points, int max) {
    std::vector<int> counts(points);
    const double centre = points * 0.4;
    const double width = points * 0.03;
    for (int i = 0; i < points; ++i) {
        const double u = (i - centre) / width;
        counts[i] = 10 + static_cast<int>(std::lround((max - 10) * std::exp(-u * u)));
    }
    return counts;
}

std::string PatternFolder::WriteUxd(const std::string& name, const std::string& anode, double start,
                                    double step, const std::vector<int>& counts) {
    char number[64];
    std::string text;
    for (int line = 1; line <= 30; ++line) {
        if (line == 3)
            text += "_SAMPLE='" + name + "'";
        else if (line == 12)
            text += "_ANODE=" + anode;
        else if (line == 16) {
            std::snprintf(number, sizeof number, "_STEPSIZE=%.4f", step);
            text += number;
        } else if (line == 19) {
            std::snprintf(number, sizeof number, "_START=%.4f", start);
            text += number;
        } else {
            text += "; header";
        }
        text += "\r\n";
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        std::snprintf(number, sizeof number, "%8d", counts[i]);
        text += number;
        if (i % 8 == 7 || i + 1 == counts.size()) text += "\r\n";
    }
    const std::string path = Path(name + ".uxd");
    WriteFile(path, text);
    return path;
}

} // namespace dorvane::test
