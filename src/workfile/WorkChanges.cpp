#include "workfile/WorkChanges.h"

#include "state/AfterChange.h"
#include "workfile/WorkFile.h"
#include "workfile/WorkFileWriter.h"

namespace dorvane {

namespace {

// 64-bit FNV-1a over the bytes the writer produces; nothing is kept.
class DigestOutput : public TWorkFileOutput {
  public:
    uint64_t Digest = 14695981039346656037ull;

    bool Open(const std::string&) override { return true; }
    bool Write(std::string_view bytes) override {
        for (const char c : bytes) {
            Digest ^= static_cast<unsigned char>(c);
            Digest *= 1099511628211ull;
        }
        return true;
    }
    bool Commit() override { return true; }
    void Discard() override {}
    int Error() const override { return 0; }
};

} // namespace

uint64_t WorkDigest(const TProgramState& state) {
    DigestOutput out;
    WriteWorkFile(state, out);
    return out.Digest;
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

bool MayDiscardWork(TProgramState& state, UiHost& host, TWorkFileOutput& out) {
    if (RefreshWorkModified(state)) UpdateTitle(state, host);
    if (!state.WorkModified) return true;
    switch (host.AskYesNoCancel(SaveChangesQuestion, "Dorvane")) {
    case UiHost::TAnswer::Yes:
        return SaveWork(state, host, false, out);
    case UiHost::TAnswer::No:
        return true;
    case UiHost::TAnswer::Cancel:
        break;
    }
    return false;
}

bool MayDiscardWork(TProgramState& state, UiHost& host) {
    TAtomicFileOutput out;
    return MayDiscardWork(state, host, out);
}

} // namespace dorvane
