#include "app/RecentFiles.h"

#include "app/DroppedFiles.h"
#include "app/MainWindowModel.h"
#include "workfile/WorkFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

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

namespace {

// Characters of UTF-8 text (a byte that is not UTF-8 counts as one).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80 &&
               next - i < 4)
            ++next;
        out.push_back(text.substr(i, next - i));
        i = next;
    }
    return out;
}

std::string Shortened(const std::string& name) {
    const std::vector<std::string> chars = Characters(name);
    const std::size_t most = MaxRecentCaptionCharacters;
    if (chars.size() <= most) return name;
    const std::size_t tail = most / 3;
    const std::size_t head = most - tail - 1;
    std::string out;
    for (std::size_t i = 0; i < head; ++i)
        out += chars[i];
    out += "\xe2\x80\xa6"; // …
    for (std::size_t i = chars.size() - tail; i < chars.size(); ++i)
        out += chars[i];
    return out;
}

} // namespace

std::string RecentFileCaption(int index, const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) name = path;
    name = Shortened(name);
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
