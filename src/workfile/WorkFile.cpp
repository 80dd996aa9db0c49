#include "workfile/WorkFile.h"

#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "minerals/BuiltInMinerals.h"
#include "minerals/UserMinerals.h"
#include "workfile/WorkFileReader.h"
#include "workfile/WorkFileWriter.h"

#include <cctype>
#include <cerrno>
#include <exception>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {

namespace {

enum class ReadOutcome { Read, Unavailable, ReadError, TooLarge };

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadOutcome::Unavailable;
    struct stat info {};
    ReadOutcome outcome = ReadOutcome::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        outcome = ReadOutcome::Unavailable;
    } else if (static_cast<unsigned long long>(info.st_size) > MaxWorkFileBytes) {
        outcome = ReadOutcome::TooLarge;
    } else {
        bytes.clear();
        bytes.reserve(static_cast<size_t>(info.st_size));
        char block[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                outcome = ReadOutcome::ReadError;
                break;
            }
            if (n == 0) break;
            bytes.append(block, static_cast<size_t>(n));
            if (bytes.size() > MaxWorkFileBytes) {
                outcome = ReadOutcome::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return outcome;
}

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
class CollectingHost : public UiHost {
  public:
    struct Shown {
        std::string Text, Title;
    };
    std::vector<Shown> Messages;
    void MessageBox(const std::string& text, const std::string& title) override {
        Messages.push_back({text, title});
    }
};

} // namespace

bool IsWorkFileName(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    return ext.size() == 4 && ext[0] == '.' &&
           std::tolower(static_cast<unsigned char>(ext[1])) == 'd' &&
           std::tolower(static_cast<unsigned char>(ext[2])) == 'v' &&
           std::tolower(static_cast<unsigned char>(ext[3])) == 'w';
}

bool SaveWork(TProgramState& state, UiHost& host, bool saveAs, TWorkFileOutput& out) {
    const int before = state.DescriptionCount;
    RemoveTemporaryDescriptions(state);
    if (state.DescriptionCount != before) host.FullRepaint();

    if (saveAs || state.WorkFileName.empty()) {
        std::string name = state.WorkFileName;
        if (!host.ChooseFileToSave(WorkFileFilter, WorkFileExtension, name)) return false;
        state.WorkFileName = name;
    }
    if (!out.Open(state.WorkFileName)) {
        host.MessageBox("Dorvane cannot write to specified file", "Sorry");
        return false;
    }

    const std::string status = host.CurrentStatusText(HintPanel);
    host.SetStatusText(HintPanel, "Writing file...");
    std::string failure;
    try {
        WriteWorkFile(state, out);
        if (!out.Commit()) throw EWorkFileWrite{out.Error()};
    } catch (const EWorkFileWrite& e) {
        failure = "Write error " + std::to_string(e.Error) + " has occured";
    } catch (const std::exception&) {
        failure = "Unknown error has occured";
    }
    if (!failure.empty()) out.Discard();
    host.SetStatusText(HintPanel, status);
    if (failure.empty()) return true;
    state.WorkFileName.clear();
    host.MessageBox(failure, "Sorry!");
    return false;
}

bool Savework1Click(TProgramState& state, UiHost& host, bool saveAs) {
    TAtomicFileOutput out;
    return SaveWork(state, host, saveAs, out);
}

bool LoadWorkFile(TProgramState& state, UiHost& host, const std::string& path) {
    if (state.DiffractogramCount > 0) return false;
    std::string bytes;
    try {
        switch (ReadWholeFile(path, bytes)) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Unavailable:
            host.MessageBox("File unavailable, might be used by another application", "Caution");
            return false;
        case ReadOutcome::ReadError:
            host.MessageBox("Old file format", "Sorry!");
            return false;
        case ReadOutcome::TooLarge:
            host.MessageBox("Out of memory", "Sorry");
            return false;
        }
    } catch (const std::bad_alloc&) {
        host.MessageBox("Out of memory", "Sorry");
        return false;
    }
    return LoadWorkFileBytes(state, host, bytes, path);
}

bool Loadwork1Click(TProgramState& state, UiHost& host) {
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
    TBazaMineralow& base = state.Wykres.MineralBase;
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
