#include "app/DroppedFiles.h"

#include "app/MainWindowModel.h"
#include "core/ReaderProcess.h"
#include "workfile/WorkFile.h"

#include <filesystem>

namespace dorvane {

int OpenDroppedFiles(TProgramState& state, TUiHost& host, const std::vector<std::string>& files,
                     const std::function<bool(const std::string&)>& loadWork) {
    int opened = 0;
    bool workRefused = false;
    const TReaderBatch batch; // one reader process for the files it reads
    for (const std::string& file : files) {
        const TMessageSubjectScope subject(
            host, files.size() > 1 ? std::filesystem::path(file).filename().string() : "");
        if (IsWorkFileName(file)) {
            if (state.DiffractogramCount == 0 && state.Menus.IsEnabled(Command("Loadwork1"))) {
                if (loadWork(file)) ++opened;
            } else if (!workRefused) {
                workRefused = true;
                host.MessageBox(DroppedWorkRefused, "Caution");
            }
            continue;
        }
        if (state.DiffractogramCount >= MaxDiffractograms) {
            host.MessageSubject.clear(); // about the drop, not this file
            host.MessageBox(TooManyDropped, "Caution");
            break;
        }
        // Armed for a gesture: Open is not available, and neither is the drop.
        if (!state.Menus.IsEnabled(Command("Open"))) break;
        if (OpenDiffractogramFile(state, host, file, TOpenWording::Dialog)) ++opened;
    }
    return opened;
}

} // namespace dorvane
