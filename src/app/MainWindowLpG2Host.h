#pragma once
// The LpG2 window's host over the program's state and the main window's UiHost.

#include "app/MainWindowLogic.h"
#include "methods/LpG2Model.h"

#include <algorithm>

namespace dorvane {

class MainWindowLpG2Host : public TLpG2Host {
  public:
    MainWindowLpG2Host(TProgramState& state, UiHost& host) : state_(state), host_(host) {}

    TDyfraktogram* CurrentDiffractogram() override {
        const int n = state_.DiffractogramCount;
        return n > 0 ? state_.Diffractograms[n - 1].get() : nullptr;
    }
    const TWykresPaintBox& Chart() override { return state_.Wykres; }
    const TPeakSelection& PeakSelection() override { return state_.Interaction.PeakSelection; }
    int SmoothHalfWidth() override { return state_.SmoothHalfWidth; }
    UiHost& Ui() override { return host_; }
    void EnableMainWindow(bool enabled) override { host_.EnableMainWindow(enabled); }
    void UpdateMenus() override { dorvane::UpdateMenus(state_, host_); }
    void MainFormResize() override { FormResize(state_, host_); }
    std::span<const TOrderingEntry> OrderingList() override {
        const TInteractionState& s = state_.Interaction;
        const int n = std::clamp(s.OrderingCount, 0, MaxOrderingEntries);
        return {s.OrderingList.data(), static_cast<size_t>(n)};
    }
    TUndoHistory* UndoHistory() override { return &state_.Undo; }

  private:
    TProgramState& state_;
    UiHost& host_;
};

} // namespace dorvane
