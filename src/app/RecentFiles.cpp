#include "app/RecentFiles.h"

#include "app/DroppedFiles.h"
#include "app/MainWindowModel.h"
#include "workfile/WorkFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace dorvane {

void RememberRecentFile(std::vector<std::string>& list, const std::string& path) {
    if (path.empty()) return;
    ForgetRecentFile(list, path);
    list.insert(list.begin(), path);
    if (list.size() > static_cast<size_t>(MaxRecentFiles)) list.resize(MaxRecentFiles);
}

void ForgetRecentFile(std::vector<std::string>& list, const std::string& path) {
    std::erase(list, path);
}

std::string RecentFileCaption(int index, const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) name = path;
    std::string caption = index >= 1 && index <= 9 ? "&" + std::to_string(index) + " " : "";
    for (const char c : name) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

std::string RecentFileMissing(const std::string& path) {
    return "The file \"" + path + "\" no longer exists; it is taken off the list.";
}

TRecentOutcome OpenRecentFile(TProgramState& state, TUiHost& host, const std::string& path,
                              const std::function<bool(const std::string&)>& loadWork) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        host.MessageBox(RecentFileMissing(path), "Sorry");
        return TRecentOutcome::Missing;
    }
    if (IsWorkFileName(path)) {
        if (state.DiffractogramCount > 0 || state.Interaction.SelectionArmed) {
            host.MessageBox(DroppedWorkRefused, "Caution");
            return TRecentOutcome::NotOpened;
        }
        return loadWork(path) ? TRecentOutcome::Opened : TRecentOutcome::NotOpened;
    }
    return OpenDiffractogramFile(state, host, path, TOpenWording::Dialog)
               ? TRecentOutcome::Opened
               : TRecentOutcome::NotOpened;
}

} // namespace dorvane
