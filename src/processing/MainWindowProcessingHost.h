/*
 * Forwards each ProcessingHost call either to the UiHost or to the namespace's free functions,
 * which also get the program state they work on.
 */
#pragma once
// The processing windows' host over the main window's own logic and UiHost.

#include "processing/ProcessingHost.h"
#include "state/AfterChange.h"

namespace dorvane {

class MainWindowProcessingHost : public ProcessingHost {
  public:
    MainWindowProcessingHost(TProgramState& state, UiHost& host) : state_(state), host_(host) {}

    void FullRepaint() override { host_.FullRepaint(); }
    void EnableMainWindow(bool enabled) override { host_.EnableMainWindow(enabled); }
    // The dorvane:: qualifier is needed: the bare name would find this member, which hides the
    // free function.
    void ComputeFullMax(int n) override { dorvane::ComputeFullMax(state_, n); }
    void FormResize() override { dorvane::FormResize(state_, host_); }
    void UpdateMenus() override { dorvane::UpdateMenus(state_, host_); }

  private:
    TProgramState& state_;
    UiHost& host_;
};

} // namespace dorvane
