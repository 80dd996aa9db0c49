#pragma once
// The "Simulate mixed layers" window's host over the program's state and the main window's
// UiHost.

#include "app/MainWindowLogic.h"
#include "methods/MixedLayerModel.h"
#include "state/ProgramState.h"

namespace dorvane {

class MainWindowMixedLayerHost : public TMixedLayerHost {
  public:
    MainWindowMixedLayerHost(TProgramState& state, UiHost& host) : state_(state), host_(host) {}

    UiHost& Ui() override { return host_; }
    int DiffractogramCount() override { return state_.DiffractogramCount; }
    const TDyfraktogram& Diffractogram(int index) override {
        return *state_.Diffractograms[index];
    }
    const TWykresPaintBox& Chart() override { return state_.Wykres; }
    void ShowSimulatedCurve(const std::vector<int32_t>& counts, int index) override {
        state_.SimulatedCurve = counts;
        state_.SimulatedCurveOver = counts.empty() ? -1 : index;
        host_.FullRepaint();
    }
    bool AddPattern(std::unique_ptr<TDyfraktogram> pattern, int like) override {
        return AddComputedPattern(state_, host_, std::move(pattern), like);
    }

  private:
    TProgramState& state_;
    UiHost& host_;
};

} // namespace dorvane
