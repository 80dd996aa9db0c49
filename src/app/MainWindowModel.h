#pragma once
// The main window's commands and bookkeeping as plain functions of the program's state.
// The Qt window calls them from its handlers; they reach the user only through TUiHost.

#include "platform/UiHost.h"
#include "state/AfterChange.h"
#include "state/ProgramState.h"

#include <string>
#include <vector>

namespace dorvane {

constexpr int MinimumWindowWidth = 400;
constexpr int MinimumWindowHeight = 200;

// The OK of the radiation window with the item chosen and the text of the wavelength edit:
// Other takes the typed wavelength, or is refused with a message (returns false, nothing
// changes).
bool RadiationWindowOk(TProgramState& state, TUiHost& host, int lamp, const std::string& otherText);
// What the wavelength edit shows when the window opens: Other's wavelength, else empty.
std::string RadiationWindowOtherText(const TProgramState& state);

// File menu. Open asks for a file and opens it; it returns whether a diffractogram was added.
bool Open(TProgramState& state, TUiHost& host);
// Opens the file at path as the next diffractogram, the open dialog's folder and file name
// following it. A file that cannot be read gets the dialog's or the double-click's wording.
bool OpenDiffractogramFile(TProgramState& state, TUiHost& host, const std::string& path,
                           TOpenWording wording);
void Close(TProgramState& state, TUiHost& host);
void CloseAll(TProgramState& state, TUiHost& host);
// The menu's Close and Close all: before the work would be thrown away with unsaved changes,
// ask whether to save it (Cancel leaves everything open).
void CloseClick(TProgramState& state, TUiHost& host);
void CloseAllClick(TProgramState& state, TUiHost& host);

// Start-up: the command line's arguments joined with single blanks name one file.
std::string CommandLineFileName(const std::vector<std::string>& args);
// The files the command line names: the joined name, one file; but when that is no file and
// every argument is one, as `dorvane a.uxd b.uxd` gives them, each argument in its order.
std::vector<std::string> CommandLineFiles(const std::vector<std::string>& args);
// Opens fileName without the dialog, with the double-click wording of failures.
bool OpenFromCommandLine(TProgramState& state, TUiHost& host, const std::string& fileName);
// "dorvane ~/data": when name is a folder, the open dialog starts there; false otherwise.
bool StartOpenDialogIn(TProgramState& state, const std::string& name);

// Tools menu.
void WorkingAreaClick(TProgramState& state, TUiHost& host);
// Takes back the last Cut off, background Remove or LB correction of an open pattern.
void UndoClick(TProgramState& state, TUiHost& host);

// Options menu.
void WavelengthClick(TProgramState& state, TUiHost& host);
// The chart font from the font dialog; false when the dialog was cancelled.
bool FontClick(TProgramState& state, TUiHost& host);
void IntensityScaleClick(TProgramState& state, TUiHost& host);
// View › Linear, Square-root and Logarithmic intensity: the chart, pictures and print in that
// view, its item checked and the other two cleared.
void IntensityViewClick(TProgramState& state, TUiHost& host, TIntensityView view);
// Options › Colored curves: patterns opened from now on get the palette's colors.
void ColoredCurvesClick(TProgramState& state, TUiHost& host);

struct TWindowSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TWindowSize&, const TWindowSize&) = default;
};
// The size a window of the given size snaps back to.
TWindowSize EnforceMinimumSize(TWindowSize size);

} // namespace dorvane
