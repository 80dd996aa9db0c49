#pragma once
// Files dropped onto the main window: opened in their order as File › Open would open them,
// without the dialog, and a work file loaded as Load work would load it.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <functional>
#include <string>
#include <vector>

namespace dorvane {

inline const std::string DroppedWorkRefused =
    "A work file can only be loaded when nothing is open. Close all first.";
inline const std::string TooManyDropped =
    "At most 15 diffractograms can be open; the other files were not opened.";

// The drop, file by file in order. A ".dvw" is handed to loadWork while nothing is open and
// Load work is available; otherwise it is refused (once per drop, "Caution") so that open work
// is never replaced unasked. Other files open while File › Open is available; the drop stops
// at the fifteenth diffractogram with one message. When several files are dropped, the
// messages about one of them name it. Returns how many files were opened or loaded.
int OpenDroppedFiles(TProgramState& state, TUiHost& host, const std::vector<std::string>& files,
                     const std::function<bool(const std::string&)>& loadWork);

} // namespace dorvane
