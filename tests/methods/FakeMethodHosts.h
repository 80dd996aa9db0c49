#pragma once
// Main windows for the Méring and Illite windows' tests: they record message boxes and
// whether the window left the main window enabled.

#include "methods/IllitModel.h"
#include "methods/MeringModel.h"
#include "support/RecordingUiHost.h"

#include <vector>

namespace dorvane::test {

struct MainWindowHost : RecordingUiHost {
    void EnableMainWindow(bool enabled) override { MainWindowEnabled = enabled; }
    bool MainWindowEnabled = true;
};

struct FakeMeringHost : TMeringHost, MainWindowHost {
    std::span<const double> MeringList() override { return List; }
    UiHost& Ui() override { return *this; }
    std::vector<double> List;
};

struct FakeIlliteHost : TIlliteHost, MainWindowHost {
    UiHost& Ui() override { return *this; }
};

} // namespace dorvane::test
