#pragma once
// File › Recent files: the last patterns and work files opened, newest first.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <functional>
#include <string>
#include <vector>

namespace dorvane {

constexpr int MaxRecentFiles = 8;
inline constexpr const char* ClearRecentFilesCaption = "&Clear the list";

// Puts path in front; a name already in the list moves there; the list keeps MaxRecentFiles.
void RememberRecentFile(std::vector<std::string>& list, const std::string& path);
void ForgetRecentFile(std::vector<std::string>& list, const std::string& path);

// "&1 illite.uxd": the number as access key (1 to 9), then the file's name with its "&"s
// doubled so that they show. A name longer than MaxRecentCaptionCharacters keeps its start and
// its end (the extension) with "…" between, so that the menu stays on the screen.
constexpr int MaxRecentCaptionCharacters = 60;
std::string RecentFileCaption(int index, const std::string& path);

std::string RecentFileMissing(const std::string& path);

enum class TRecentOutcome { Opened, NotOpened, Missing };

// Opens a recent file as File › Open opens a pattern or Load work loads a work file (through
// loadWork), with their messages. A work file while patterns are open is refused as a dropped
// one is. A file that no longer exists says so and is Missing: the caller takes it off the list.
TRecentOutcome OpenRecentFile(TProgramState& state, TUiHost& host, const std::string& path,
                              const std::function<bool(const std::string&)>& loadWork);

} // namespace dorvane
