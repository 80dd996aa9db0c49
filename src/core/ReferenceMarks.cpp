#include "core/ReferenceMarks.h"

#include <utility>

namespace dorvane {

bool TFaza::AddPhase(int32_t mineralNo) {
    if (Count >= MaxPhaseCount) return false;
    ++Count;
    MineralNo[Count] = mineralNo;
    return true;
}

void TFaza::RemovePhase(int32_t i) {
    if (i < 1 || i > Count) return;
    std::swap(MineralNo[i], MineralNo[Count]);
    std::swap(Colour[i], Colour[Count]);
    std::swap(Style[i], Style[Count]);
    if (PreviewSlot == i)
        PreviewSlot = 0;
    else if (PreviewSlot == Count)
        PreviewSlot = i;
    --Count;
}

void TFaza::RemoveAll() {
    Count = 0;
    PreviewSlot = 0;
}

void Tlinie_d::AddDLine(double d) {
    if (Count >= MaxDLineCount) return;
    ++Count;
    BaseD[Count] = d;
    Dragged[Count] = false;
}

void Tlinie_d::SwapWithLast(int32_t i) {
    if (i < 1 || i > Count) return;
    std::swap(BaseD[i], BaseD[Count]);
    std::swap(Dragged[i], Dragged[Count]);
    std::swap(Colour[i], Colour[Count]);
    std::swap(Style[i], Style[Count]);
}

void Tlinie_d::RemoveDLine(int32_t i) {
    if (i < 1 || i > Count) return;
    SwapWithLast(i);
    Dragged[Count] = false;
    --Count;
}

void Tlinie_d::RemoveAll() {
    Count = 0;
    Dragged.fill(false);
}

} // namespace dorvane
