#include "workfile/WorkChanges.h"

#include "state/AfterChange.h"
#include "workfile/WorkFile.h"
#include "workfile/WorkFileWriter.h"

namespace dorvane {

uint64_t WorkDigest(const TProgramState& state) {
    return WorkFileDigest(state);
}

void RememberWorkAsSaved(TProgramState& state) {
    state.SavedWork = WorkDigest(state);
    state.WorkModified = false;
}

bool RefreshWorkModified(TProgramState& state) {
    if (state.BackgroundPreview) return false;
    const bool modified = state.DiffractogramCount > 0 && WorkDigest(state) != state.SavedWork;
    if (modified == state.WorkModified) return false;
    state.WorkModified = modified;
    return true;
}

bool MayDiscardWork(TProgramState& state, TUiHost& host, TWorkFileOutput& out) {
    if (RefreshWorkModified(state)) UpdateTitle(state, host);
    if (!state.WorkModified) return true;
    switch (host.AskYesNoCancel(SaveChangesQuestion, "Dorvane")) {
    case TUiHost::TAnswer::Yes:
        return SaveWork(state, host, false, out);
    case TUiHost::TAnswer::No:
        return true;
    case TUiHost::TAnswer::Cancel:
        break;
    }
    return false;
}

bool MayDiscardWork(TProgramState& state, TUiHost& host) {
    TAtomicFileOutput out;
    return MayDiscardWork(state, host, out);
}

} // namespace dorvane
