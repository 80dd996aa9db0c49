#pragma once
// A chart of one of the shipped sample files, as the user sees it after opening it.

#include "app/MainWindowModel.h"
#include "state/ProgramState.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dorvane::test {

inline void OpenSample(TProgramState& state, const std::string& name, TColor color = clRed) {
    RecordingUiHost host;
    ASSERT_TRUE(OpenFromCommandLine(state, host, std::string(DORVANE_SAMPLES) + "/" + name));
    Unzoom(state, host);
    state.Diffractograms[state.DiffractogramCount - 1]->PenColor = color;
    state.OffscreenBitmap = {800, 600};
}

// A folder under the build tree that keeps the files written, for a look afterwards.
inline std::filesystem::path OutputFolder(const std::string& tag) {
    const std::filesystem::path dir = std::filesystem::path(DORVANE_TEST_OUTPUT) / tag;
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace dorvane::test
