#pragma once
// The Méring and Illite windows' host over the program's state and the main window's UiHost.

#include "methods/IllitModel.h"
#include "methods/MeringModel.h"
#include "state/ProgramState.h"

#include <algorithm>

namespace dorvane {

class MainWindowMethodsHost : public TMeringHost, public TIlliteHost {
  public:
    MainWindowMethodsHost(TProgramState& state, UiHost& host) : state_(state), host_(host) {}

    std::span<const double> MeringList() override {
        const TInteractionState& s = state_.Interaction;
        const int n = std::clamp(s.MeringCount, 0, MaxMeringEntries);
        return {s.MeringList.data(), static_cast<size_t>(n)};
    }
    UiHost& Ui() override { return host_; }
    void EnableMainWindow(bool enabled) override { host_.EnableMainWindow(enabled); }

  private:
    TProgramState& state_;
    UiHost& host_;
};

} // namespace dorvane
