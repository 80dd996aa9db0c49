#pragma once
// Whether the work has changes that Save work has not written: the work as last opened,
// loaded or saved is remembered as a digest of what Save work would write, so that anything
// the work file keeps counts, and nothing it leaves out (the zoom, the window) does.

#include "platform/UiHost.h"
#include "state/ProgramState.h"
#include "workfile/WorkFileOutput.h"

#include <cstdint>

namespace dorvane {

inline constexpr const char* SaveChangesQuestion = "Save changes to the work?";

// A digest of the work file the state would be saved as.
uint64_t WorkDigest(const TProgramState& state);

// The present work becomes the one to compare with: after it is opened, loaded or saved.
void RememberWorkAsSaved(TProgramState& state);

// Sets WorkModified from the present work; true when that changed it (the title then needs
// its mark updated). Nothing open is no work to lose; background removal's temporary curve is
// not part of the work.
bool RefreshWorkModified(TProgramState& state);

// Before something that would throw the work away: with unsaved changes asks "Save changes to
// the work?". Yes saves as Save work does into out and goes on only when that succeeded; No
// goes on; Cancel does not. Without changes it goes on without asking.
bool MayDiscardWork(TProgramState& state, TUiHost& host, TWorkFileOutput& out);
bool MayDiscardWork(TProgramState& state, TUiHost& host);

} // namespace dorvane
