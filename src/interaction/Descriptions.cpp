/*
 * Keeps the owned descriptions packed in slots 0 to DescriptionCount - 1, with the current one
 * last. Additions and deletions happen at the end, so an entry elsewhere is first swapped there.
 * Deleting therefore may change the order of the survivors.
 */
#include "interaction/Descriptions.h"

#include <new>
#include <utility>

namespace dorvane {

namespace {

bool Temporary(const TDescription& d) {
    return d.Hidden || d.Kind == okOrderingMark || d.Kind == okMeringMark;
}

// Brings the first description that satisfies pred to the top and deletes it.
template <class Pred> bool DeleteFirst(TProgramState& state, Pred pred) {
    // The scan ends at the first deletion because the swap has put an unexamined entry into slot
    // i. Callers repeat from the start until nothing matches. Deleting A from A, B, C leaves C, B.
    for (int i = 0; i < state.DescriptionCount; ++i) {
        if (!pred(*state.Descriptions[i])) continue;
        BringToTop(state, i);
        DeleteCurrentDescription(state);
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<TDescription> NewDescription(const TProgramState& state, uint8_t kind) {
    std::unique_ptr<TDescription> d(new (std::nothrow) TDescription(kind));
    if (d) d->Font = state.ChartFont;
    return d;
}

bool AppendDescription(TProgramState& state, std::unique_ptr<TDescription> d) {
    // The parameter owns d, so a refused description is freed on return.
    if (!d || state.DescriptionCount >= MaxDescriptions) return false;
    state.Descriptions[state.DescriptionCount++] = std::move(d);
    return true;
}

TDescription* CurrentDescription(TProgramState& state) {
    return state.DescriptionCount > 0 ? state.Descriptions[state.DescriptionCount - 1].get()
                                      : nullptr;
}

const TDescription* CurrentDescription(const TProgramState& state) {
    return state.DescriptionCount > 0 ? state.Descriptions[state.DescriptionCount - 1].get()
                                      : nullptr;
}

void BringToTop(TProgramState& state, int i) {
    const int last = state.DescriptionCount - 1;
    // A negative index, such as a missed hit test gives, and the last entry itself need no swap.
    if (i < 0 || i >= last) return;
    std::swap(state.Descriptions[i], state.Descriptions[last]);
}

void DeleteCurrentDescription(TProgramState& state) {
    if (state.DescriptionCount == 0) return;
    // Lowering the count first yields the old last slot, which is freed and left null.
    state.Descriptions[--state.DescriptionCount].reset();
}

void RemoveTemporaryDescriptions(TProgramState& state) {
    while (DeleteFirst(state, Temporary)) {
    }
}

void DeletePeakDescriptionsOf(TProgramState& state, int patternNo) {
    while (DeleteFirst(state, [patternNo](const TDescription& d) {
        return d.Kind == okPeak && d.DiffractogramNo == patternNo;
    })) {
    }
}

void FreeDescriptions(TProgramState& state) {
    while (state.DescriptionCount > 0)
        DeleteCurrentDescription(state);
}

} // namespace dorvane
