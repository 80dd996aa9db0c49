#include "app/WorkHistory.h"

#include "app/MainWindowModel.h"
#include "state/AfterChange.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFileReader.h"
#include "workfile/WorkFileWriter.h"

namespace dorvane {

namespace {

// The work file written into memory.
class TextOutput : public TWorkFileOutput {
  public:
    std::string Text;
    bool Open(const std::string&) override { return true; }
    bool Write(std::string_view bytes) override {
        Text.append(bytes);
        return true;
    }
    bool Commit() override { return true; }
    void Discard() override { Text.clear(); }
    int Error() const override { return 0; }
};

// The digest the journal compares: the work file's, or 0 while nothing is open.
uint64_t DigestOf(const TProgramState& state) {
    return state.DiffractogramCount > 0 ? WorkDigest(state) : 0;
}

// Puts the work of text in place of the present one.
void Restore(TProgramState& state, TUiHost& host, const std::string& text) {
    const std::string workFile = state.WorkFileName;
    const uint64_t saved = state.SavedWork;
    const TChartView view = state.Chart;
    CloseAll(state, host);
    if (!text.empty()) LoadWorkFileBytes(state, host, text, workFile);
    state.WorkFileName = workFile;
    state.SavedWork = saved;
    // The same grid: the part of the pattern the user was looking at stays in view.
    TChart& w = state.Chart;
    if (state.DiffractogramCount > 0 && w.PointCount == view.PointCount &&
        w.Start2Theta == view.Start2Theta && w.Step == view.Step)
        w.ShowWindow(view.VisibleMin2Theta, view.VisibleMax2Theta, view.VisibleMax);
    RefreshWorkModified(state);
    UpdateTitle(state, host);
    UpdateMenus(state, host);
    host.FullRepaint();
    host.AfterUndo();
}

std::string WithoutAccessKey(std::string caption) {
    std::erase(caption, '&');
    return caption;
}

} // namespace

std::string WorkText(const TProgramState& state) {
    if (state.DiffractogramCount == 0) return {};
    TextOutput out;
    // About ten bytes a point, so that the text grows once or twice.
    out.Text.reserve(static_cast<size_t>(state.DiffractogramCount) *
                         static_cast<size_t>(state.Chart.PointCount) * 10 +
                     65536);
    WriteWorkFile(state, out);
    return out.Text;
}

void StartWorkJournal(TProgramState& state) {
    state.Journal.Active = true;
    state.Journal.Reset(DigestOf(state), WorkText(state));
}

bool RecordWorkChange(TProgramState& state, const std::string& name, bool merge) {
    if (!state.Journal.Active || state.BackgroundPreview) return false;
    const uint64_t digest = DigestOf(state);
    if (digest == state.Journal.Digest()) return false;
    return state.Journal.Record(digest, WorkText(state), name, merge);
}

bool UndoWorkChange(TProgramState& state, TUiHost& host) {
    if (!state.Journal.CanUndo() || state.Interaction.SelectionArmed) return false;
    Restore(state, host, state.Journal.Undo());
    state.Journal.Restored(DigestOf(state));
    UpdateMenus(state, host);
    return true;
}

bool RedoWorkChange(TProgramState& state, TUiHost& host) {
    if (!state.Journal.CanRedo() || state.Interaction.SelectionArmed) return false;
    Restore(state, host, state.Journal.Redo());
    state.Journal.Restored(DigestOf(state));
    UpdateMenus(state, host);
    return true;
}

std::string UndoItemCaption(const TProgramState& state) {
    const std::string& name = state.Journal.UndoName();
    return name.empty() ? "&Undo" : "&Undo " + WithoutAccessKey(name);
}

std::string RedoItemCaption(const TProgramState& state) {
    const std::string& name = state.Journal.RedoName();
    return name.empty() ? "Red&o" : "Red&o " + WithoutAccessKey(name);
}

} // namespace dorvane
