#include "core/ReferenceMarks.h"

#include <utility>

namespace dorvane {

bool TPhases::AddPhase(int32_t mineralNo) {
    if (Count >= MaxPhaseCount) return false;
    ++Count;
    MineralNo[Count] = mineralNo;
    return true;
}

void TPhases::RemovePhase(int32_t i) {
    if (i < 1 || i > Count) return;
    std::swap(MineralNo[i], MineralNo[Count]);
    std::swap(Color[i], Color[Count]);
    std::swap(Style[i], Style[Count]);
    if (PreviewSlot == i)
        PreviewSlot = 0;
    else if (PreviewSlot == Count)
        PreviewSlot = i;
    --Count;
}

void TPhases::RemoveAll() {
    Count = 0;
    PreviewSlot = 0;
}

void TDLines::AddDLine(double d) {
    if (Count >= MaxDLineCount) return;
    ++Count;
    BaseD[Count] = d;
    Dragged[Count] = false;
}

void TDLines::SwapWithLast(int32_t i) {
    if (i < 1 || i > Count) return;
    std::swap(BaseD[i], BaseD[Count]);
    std::swap(Dragged[i], Dragged[Count]);
    std::swap(Color[i], Color[Count]);
    std::swap(Style[i], Style[Count]);
}

void TDLines::RemoveDLine(int32_t i) {
    if (i < 1 || i > Count) return;
    SwapWithLast(i);
    Dragged[Count] = false;
    --Count;
}

void TDLines::RemoveAll() {
    Count = 0;
    Dragged.fill(false);
}

} // namespace dorvane
