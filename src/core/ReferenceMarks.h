#pragma once
// The reference marks laid over the diffractograms: phases (minerals marked as present, every
// line of the mineral drawn at its angle) and d-line series (all orders d/1, d/2, ... of one
// spacing). Color and style belong to a slot, not to a mark: a new mark takes what its slot
// holds at that moment.
//
// The arrays are indexed from 1 like the slot numbers the hit tests, the popup commands and
// the work file use; element 0 is unused.

#include "platform/Color.h"

#include <array>
#include <cstdint>

namespace dorvane {

constexpr int MaxPhaseCount = 8;
constexpr int MaxDLineCount = 4;

class TPhases {
  public:
    int32_t Count = 0;
    std::array<int32_t, MaxPhaseCount + 1> MineralNo{};
    std::array<TColor, MaxPhaseCount + 1> Color{0,      clBlue, clTeal, clOlive, clFuchsia,
                                                clBlue, clBlue, clBlue, clBlue};
    std::array<int32_t, MaxPhaseCount + 1> Style{0, 1, 2, 3, 4, 1, 1, 1, 1};
    // The slot of the Associated-minerals window's preview, 0 when there is none. Removals
    // keep it pointing at the preview, so that replacing or dropping the preview never
    // touches a phase the user kept, whatever was removed from the chart meanwhile.
    int32_t PreviewSlot = 0;

    // Slot i holds a phase.
    bool Has(int32_t i) const { return i >= 1 && i <= Count; }

    // False, changing nothing, when all slots are taken. The slot keeps its color and style.
    bool AddPhase(int32_t mineralNo);
    // Moves the last phase, with its color and style, into slot i; the removed phase's color
    // and style wait in the freed slot. Out-of-range indices do nothing.
    void RemovePhase(int32_t i);
    void RemoveAll();
};

class TDLines {
  public:
    int32_t Count = 0;
    std::array<double, MaxDLineCount + 1> BaseD{};
    std::array<bool, MaxDLineCount + 1> Dragged{};
    std::array<TColor, MaxDLineCount + 1> Color{0, clGreen, clMaroon, clGray, clRed};
    std::array<int32_t, MaxDLineCount + 1> Style{0, 5, 6, 7, 8};

    // Slot i holds a series.
    bool Has(int32_t i) const { return i >= 1 && i <= Count; }

    // Does nothing when all four series exist.
    void AddDLine(double d);
    // Exchanges everything of slot i with the last series, for 1 <= i <= Count.
    void SwapWithLast(int32_t i);
    // The last series takes slot i's place; out-of-range indices do nothing.
    void RemoveDLine(int32_t i);
    void RemoveAll();
};

} // namespace dorvane
