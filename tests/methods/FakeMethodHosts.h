#pragma once
// Main windows for the Méring and Illite windows' tests: they record
// message boxes and whether the window left the main window enabled.

#include "methods/IlliteModel.h"
#include "methods/MeringModel.h"
#include "state/ProgramState.h"
#include "support/RecordingUiHost.h"

#include <vector>

namespace dorvane::test {

struct MainWindowHost : RecordingUiHost {
    void EnableMainWindow(bool enabled) override { MainWindowEnabled = enabled; }
    bool MainWindowEnabled = true;
};

// The main window of the Méring window, with the program state whose list it shows.
struct FakeMeringHost : MainWindowHost {
    TProgramState State;
    void SetList(const std::vector<double>& list) {
        TInteractionState& s = State.Interaction;
        s.MeringCount = 0;
        for (double v : list)
            if (s.MeringCount < MaxMeringEntries) s.MeringList[s.MeringCount++] = v;
    }
};

using FakeIlliteHost = MainWindowHost;

} // namespace dorvane::test
