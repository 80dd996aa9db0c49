#pragma once
// The mineral database: the built-in minerals first, then the user's own, each with up to 51
// powder lines. Phases and work files refer to a mineral by its number (its position from 0).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

constexpr int MineralLineSlots = 51;
constexpr int MineralNameLength = 31; // characters (code points)
// Slots the database was laid out for: 41 built-in minerals plus the user file's 1000 fit.
constexpr int MineralBaseCapacity = 1051;

struct TMineralLine {
    double D = 0;          // ångström; 0 marks an empty slot
    uint8_t Intensity = 0; // percent of the strongest line
};

class TMineralEntry {
  public:
    std::string Name; // UTF-8, at most MineralNameLength characters
    // Slot s of the line list is Reflections[s - 1]; used slots come first.
    std::array<TMineralLine, MineralLineSlots> Reflections{};

    // Slots with D != 0, wherever they stand.
    int LineCount() const;
};

class TMineralDatabase {
  public:
    int Count() const { return static_cast<int>(items_.size()); }

    // Appends an empty mineral (empty name, all slots zero) and returns it.
    TMineralEntry& AddMineral();

    // Items(i) for 1 <= i <= Count(); throws std::out_of_range otherwise.
    TMineralEntry& Items(int i);
    const TMineralEntry& Items(int i) const;

    // The mineral with number n (Items(n + 1)), or nullptr when there is none: work files and
    // phases carry numbers that may not fit the database of this run.
    const TMineralEntry* MineralByNumber(int n) const;

    // Number of the first mineral whose name equals name regardless of letter case, or -1.
    int MineralNumberOf(std::string_view name) const;

  private:
    // Pointers, so that a mineral handed out by AddMineral stays where it is.
    std::vector<std::unique_ptr<TMineralEntry>> items_;
};

// Names compared without regard to letter case (ASCII and the Latin letters of U+00C0..U+017F,
// which cover the European names users type). Invalid UTF-8 compares byte by byte.
bool SameMineralName(std::string_view a, std::string_view b);

} // namespace dorvane
