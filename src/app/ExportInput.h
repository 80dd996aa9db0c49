#pragma once
// The inputs of the command-line export, opened without a window.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <filesystem>
#include <string>

namespace dorvane {

// One input of the command-line export: a work file through LoadWorkFileForExport (with the
// user's minerals from userMineralFile when given), its messages shown through host; anything
// else opened as a diffractogram from the command line.
bool OpenInputForExport(TProgramState& state, TUiHost& host, const std::string& input,
                        const std::filesystem::path& userMineralFile = {});

} // namespace dorvane
