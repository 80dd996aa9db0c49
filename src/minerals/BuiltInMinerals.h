#pragma once
// The reference minerals every run starts with, in their fixed order.

#include "core/MineralDatabase.h"

#include <array>

namespace dorvane {

constexpr int BuiltInMineralCount = 41;
constexpr int BuiltInMaxLines = 16; // the longest built-in line list

struct TBuiltInMineral {
    const char* Name;
    int LineCount;
    // Lines in slot order, not sorted by d or intensity.
    std::array<TMineralLine, BuiltInMaxLines> Lines;
};

extern const std::array<TBuiltInMineral, BuiltInMineralCount> BuiltInMinerals;

// Appends the built-in minerals, in table order, through AddMineral.
void LoadBuiltInMinerals(TMineralDatabase& base);

} // namespace dorvane
