#pragma once
// Long scans for the benchmarks: fifteen LaB6-like two-column files of a given number of points
// over 4.6..148.6° 2θ, different from each other, on one grid.

#include "bench_screen.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dorvane::bench {

inline constexpr double FirstAngle = 4.6;
inline constexpr double LastAngle = 148.6;

// A LaB6-like pattern: a falling background and sharp lines a few hundredths of a degree wide,
// so that a long scan has many peaks narrower than a pixel column of the chart.
inline double Intensity(double twoTheta, int k) {
    double v = 200.0 + 3000.0 / twoTheta;
    for (int line = 1; line <= 40; ++line) {
        const double centre = 20.0 + 3.2 * line + 0.03 * k;
        const double u = (twoTheta - centre) / 0.02;
        v += (8000.0 / line) * std::exp(-u * u);
    }
    return v * (1.0 + 0.07 * k);
}

inline std::vector<std::filesystem::path> WriteScans(const std::filesystem::path& folder,
                                                     int points) {
    std::vector<std::filesystem::path> paths;
    const double step = (LastAngle - FirstAngle) / (points - 1);
    std::string text;
    char row[64];
    for (int k = 0; k < PatternCount; ++k) {
        text.clear();
        for (int i = 0; i < points; ++i) {
            const double a = FirstAngle + i * step;
            std::snprintf(row, sizeof row, "%.6f %ld\n", a, std::lround(Intensity(a, k)));
            text += row;
        }
        paths.push_back(folder /
                        ("scan" + std::to_string(points) + "_" + std::to_string(k) + ".xy"));
        std::ofstream(paths.back(), std::ios::binary) << text;
    }
    return paths;
}

} // namespace dorvane::bench
