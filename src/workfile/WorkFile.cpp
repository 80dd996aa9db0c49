#include "workfile/WorkFile.h"

#include "core/SafeFile.h"
#include "core/WrittenFiles.h"
#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "minerals/BuiltInMinerals.h"
#include "minerals/UserMinerals.h"
#include "state/AfterChange.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFileReader.h"
#include "workfile/WorkFileWriter.h"

#include <cctype>
#include <exception>
#include <string>
#include <vector>

namespace dorvane {

static_assert(WrittenExtension(TWrittenFile::WorkFile).substr(1) == WorkFileExtension);

namespace {

// Gives the open dialog its diffractogram filter back however Load work ends.
class FilterSwap {
  public:
    FilterSwap(std::string& filter, const char* temporary) : filter_(filter), saved_(filter) {
        filter_ = temporary;
    }
    FilterSwap(const FilterSwap&) = delete;
    FilterSwap& operator=(const FilterSwap&) = delete;
    ~FilterSwap() { filter_ = saved_; }

  private:
    std::string& filter_;
    std::string saved_;
};

// Keeps the messages of an export's load instead of showing them.
class CollectingHost : public TUiHost {
  public:
    struct Shown {
        std::string Text, Title;
    };
    std::vector<Shown> Messages;
    void MessageBox(const std::string& text, const std::string& title) override {
        Messages.push_back({text, title});
    }
};

// Opens the output for a safe save; where the folder allows no new file beside a writable work
// file, says why and writes in place once the user agrees.
bool OpenOutput(const std::string& target, TUiHost& host, TWorkFileOutput& out) {
    if (out.Open(target)) return true;
    if (out.Problem() == TSaveProblem::FolderNotWritable) {
        const std::string question =
            "The folder of \"" + target +
            "\" does not allow new files, so the work cannot be saved safely: a safe save writes "
            "a new file beside the old one and replaces the old one only when the new one is "
            "complete.\n\nWrite over the old file in place? If this save fails (a full disk), "
            "the old file is lost.";
        if (!host.Confirm(question, "Save work")) return false;
        if (out.OpenInPlace(target)) return true;
    }
    host.MessageBox("Dorvane cannot write to specified file: " + out.FailureReason(), "Sorry");
    return false;
}

} // namespace

bool IsWorkFileName(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    return ext.size() == 4 && ext[0] == '.' &&
           std::tolower(static_cast<unsigned char>(ext[1])) == 'd' &&
           std::tolower(static_cast<unsigned char>(ext[2])) == 'v' &&
           std::tolower(static_cast<unsigned char>(ext[3])) == 'w';
}

bool SaveWork(TProgramState& state, TUiHost& host, bool saveAs, TWorkFileOutput& out) {
    const int before = state.DescriptionCount;
    RemoveTemporaryDescriptions(state);
    if (state.DescriptionCount != before) host.FullRepaint();

    if (saveAs || state.WorkFileName.empty()) {
        std::string name = state.WorkFileName;
        if (!host.ChooseFileToSave(WorkFileFilter, WorkFileExtension, name)) return false;
        state.WorkFileName = name;
    }
    if (!OpenOutput(state.WorkFileName, host, out)) return false;

    const std::string status = host.CurrentStatusText(HintPanel);
    host.SetStatusText(HintPanel, "Writing file...");
    std::string failure;
    try {
        WriteWorkFile(state, out);
        if (!out.Commit()) throw EWorkFileWrite{out.Error()};
    } catch (const EWorkFileWrite& e) {
        failure = "Write error " + std::to_string(e.Error) + " has occured: " + out.FailureReason();
    } catch (const std::exception&) {
        failure = "Unknown error has occured";
    }
    if (!failure.empty()) out.Discard();
    host.SetStatusText(HintPanel, status);
    if (failure.empty()) {
        RememberWorkAsSaved(state);
        UpdateTitle(state, host);
        host.FileOpened(state.WorkFileName);
        return true;
    }
    state.WorkFileName.clear();
    host.MessageBox(failure, "Sorry!");
    return false;
}

bool Savework1Click(TProgramState& state, TUiHost& host, bool saveAs) {
    TAtomicFileOutput out;
    return SaveWork(state, host, saveAs, out);
}

bool LoadWorkFile(TProgramState& state, TUiHost& host, const std::string& path) {
    if (state.DiffractogramCount > 0) return false;
    std::string bytes;
    try {
        const TFileRead read = ReadRegularFile(path, MaxWorkFileBytes, bytes);
        switch (read) {
        case TFileRead::Read:
            break;
        case TFileRead::Unavailable:
        case TFileRead::NotRegular:
            // The designed message, and under it the system's reason.
            host.MessageBox("File unavailable, might be used by another application\n" +
                                FileReadReasonLine(path, read),
                            "Caution");
            return false;
        case TFileRead::ReadError:
            host.MessageBox("Old file format", "Sorry!");
            return false;
        case TFileRead::TooLarge:
            // Not a lack of memory: no work file comes near the limit.
            host.MessageBox("This work file is too large to load: work files are loaded up to " +
                                std::to_string(MaxWorkFileBytes >> 20) + " MiB",
                            "Sorry");
            return false;
        }
    } catch (const std::bad_alloc&) {
        host.MessageBox("Out of memory", "Sorry");
        return false;
    }
    if (!LoadWorkFileBytes(state, host, bytes, path)) return false;
    RememberWorkAsSaved(state);
    UpdateTitle(state, host);
    host.FileOpened(path);
    return true;
}

bool Loadwork1Click(TProgramState& state, TUiHost& host) {
    if (state.DiffractogramCount > 0) return false;
    TOpenDiffractogram& dialog = state.OpenDiffractogram1;
    const FilterSwap swap(dialog.Filter, WorkFileFilter);
    if (!host.ChooseFileToOpen(dialog.Filter, dialog.InitialDir, dialog.FileName)) return false;
    return LoadWorkFile(state, host, dialog.FileName);
}

bool LoadWorkFileForExport(TProgramState& state, const std::string& path, std::string& message,
                           std::string& title, const std::filesystem::path& userMineralFile) {
    message.clear();
    title.clear();
    if (state.DiffractogramCount > 0) {
        message = "a work file loads only while nothing else is open";
        return false;
    }
    CollectingHost host;
    TMineralDatabase& base = state.Chart.MineralDatabase;
    if (base.Count() == 0) {
        LoadBuiltInMinerals(base);
        if (!userMineralFile.empty()) LoadUserMineralFile(userMineralFile, base, host);
    }
    const bool loaded = LoadWorkFile(state, host, path);
    if (!loaded && !host.Messages.empty()) {
        message = host.Messages.back().Text;
        title = host.Messages.back().Title;
        return false;
    }
    for (const CollectingHost::Shown& m : host.Messages) {
        if (!message.empty()) message += "; ";
        message += m.Text;
        title = m.Title;
    }
    return loaded;
}

} // namespace dorvane
