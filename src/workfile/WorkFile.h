#pragma once
// File > Save work, Save work as ... and Load work: the whole state of the user's work in one
// ".dvw" file.

#include "platform/UiHost.h"
#include "state/ProgramState.h"
#include "workfile/WorkFileOutput.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace dorvane {

inline constexpr const char* WorkFileFilter = "Dorvane work *.dvw|*.dvw";
inline constexpr const char* WorkFileExtension = "dvw";
// A work file holds at most about a megabyte of numbers; anything far larger is refused
// before it is read into memory.
inline constexpr std::size_t MaxWorkFileBytes = 64u << 20;

// Names ending in ".dvw" (any letter case): what the command line loads as work.
bool IsWorkFileName(const std::string& name);

// Save work (saveAs false) and Save work as ... (saveAs true). Returns whether the file was
// written. The file replaces the old one only once it is complete on the disk.
bool Savework1Click(TProgramState& state, TUiHost& host, bool saveAs);
// The same through the given output.
bool SaveWork(TProgramState& state, TUiHost& host, bool saveAs, TWorkFileOutput& out);

// Load work: the open dialog with the work filter, then LoadWorkFile. Only while nothing is
// open. Returns whether a work was loaded.
bool Loadwork1Click(TProgramState& state, TUiHost& host);
// Loads the named work file without a dialog (also for a ".dvw" given on the command line);
// only while nothing is open.
bool LoadWorkFile(TProgramState& state, TUiHost& host, const std::string& path);

// For rendering a work file without a window: fills the mineral database as the start-up does
// when it is empty (the built-in minerals, then userMineralFile if given), then loads path.
// message and title: the failure on false (also when a pattern is open already); on true the
// warnings shown ("No ... in the database"), joined with "; ", or empty.
bool LoadWorkFileForExport(TProgramState& state, const std::string& path, std::string& message,
                           std::string& title, const std::filesystem::path& userMineralFile = {});

} // namespace dorvane
