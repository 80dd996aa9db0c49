#pragma once
// File › Export data…: the current pattern as it now stands (smoothed, background removed, cut
// off, LB-corrected; not offset or scaled for the stacking) written as ".xy" or ".csv", or every
// open pattern as one CSV.

#include "output/DataExport.h"
#include "output/PictureExport.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

// The types of the Export data dialog, in their order (1-based as the dialog reports them).
inline const std::string ExportDataFilter = "XY data|*.xy|CSV|*.csv|All patterns|*.csv";
enum class TDataExportKind { CurrentXy = 1, CurrentCsv = 2, AllDiffractogramsCsv = 3 };

// The text of the current pattern in the given format, or of all open patterns as CSV.
// Empty when nothing is open.
std::string CurrentDiffractogramData(const TProgramState& state, TDataFormat format);
std::string AllDiffractogramsCsv(const TProgramState& state);

// Writes text to fileName so that a failed write keeps the file that was there; false with a
// message shown through host.
bool WriteDataFile(TUiHost& host, const std::string& fileName, const std::string& text);

// The menu command. The dialog proposes the sample's name in the folder of the last export
// (state.DataFileName, which it then remembers), else in the open dialog's folder. Returns true
// when a file was written.
bool ExportDataClick(TProgramState& state, TUiHost& host, TPictureSaveDialog& dialog);

} // namespace dorvane
