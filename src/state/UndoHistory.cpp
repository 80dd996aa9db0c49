#include "state/UndoHistory.h"

#include <algorithm>

namespace dorvane {

void TUndoHistory::Remember(const TDiffractogram* d, UndoKind kind, int smoothHalfWidth) {
    if (!d) return;
    if (steps_.size() >= MaxUndoSteps) steps_.erase(steps_.begin());
    steps_.push_back(
        std::make_unique<Step>(Step{d, kind, smoothHalfWidth, d->Counts, d->SmoothedCounts,
                                    d->LBCorrected, d->BackgroundRemoved, d->CutOff}));
}

void TUndoHistory::Withdraw(const TDiffractogram* d) {
    auto newest = std::find_if(steps_.rbegin(), steps_.rend(),
                               [d](const auto& s) { return s->Diffractogram == d; });
    if (newest != steps_.rend()) steps_.erase(std::next(newest).base());
}

UndoKind TUndoHistory::LastKind() const {
    return steps_.back()->Kind;
}

TUndoHistory::TUndone TUndoHistory::Undo(std::span<const std::unique_ptr<TDiffractogram>> open,
                                         int count, int smoothHalfWidth) {
    const auto openCount = static_cast<size_t>(std::clamp<int>(count, 0, open.size()));
    const auto live = open.first(openCount);
    while (!steps_.empty()) {
        const std::unique_ptr<Step> step = std::move(steps_.back());
        steps_.pop_back();
        auto found = std::find_if(live.begin(), live.end(),
                                  [&](const auto& p) { return p.get() == step->Diffractogram; });
        if (found == live.end() || !*found) continue;
        TDiffractogram& d = **found;
        d.Counts = step->Counts;
        d.LBCorrected = step->LBCorrected;
        d.BackgroundRemoved = step->BackgroundRemoved;
        d.CutOff = step->CutOff;
        if (step->SmoothHalfWidth != smoothHalfWidth) return {&d, false};
        d.SmoothedCounts = step->SmoothedCounts; // keeps a cut's own line in the drawn values
        return {&d, true};
    }
    return {};
}

void TUndoHistory::Forget(const TDiffractogram* d) {
    std::erase_if(steps_, [d](const auto& s) { return s->Diffractogram == d; });
}

bool UndoEnabled(const TUndoHistory& history, bool selectionArmed) {
    return history.CanUndo() && !selectionArmed;
}

} // namespace dorvane
