#pragma once
// The main window's commands and bookkeeping as plain functions of the program's state.
// The Qt window calls them from its handlers; they reach the user only through UiHost.

#include "app/ProgramState.h"
#include "platform/UiHost.h"

#include <string>
#include <vector>

namespace dorvane {

inline const std::string RadiationWindowName = "TFormRadiation";
constexpr int MinimumWindowWidth = 400;
constexpr int MinimumWindowHeight = 200;

// The radiation window's OK: the selected lamp (LampIndex) becomes the program's lamp.
void ApplyRadiation(TProgramState& state, UiHost& host);
// The OK of the window with the item chosen and the text of the wavelength edit: Other takes
// the typed wavelength, or is refused with a message (returns false, nothing changes).
bool RadiationWindowOk(TProgramState& state, UiHost& host, int lamp, const std::string& otherText);
// What the wavelength edit shows when the window opens: Other's wavelength, else empty.
std::string RadiationWindowOtherText(const TProgramState& state);

// File menu. Open returns whether a diffractogram was added.
bool Open(TProgramState& state, UiHost& host);
void Close(TProgramState& state, UiHost& host);
void CloseAll(TProgramState& state, UiHost& host);

// Start-up: the command line's arguments joined with single blanks name one file.
std::string CommandLineFileName(const std::vector<std::string>& args);
// Opens fileName without the dialog, with the double-click wording of failures.
bool OpenFromCommandLine(TProgramState& state, UiHost& host, const std::string& fileName);

std::string MainWindowCaption(const TProgramState& state);
void UpdateTitle(TProgramState& state, UiHost& host);
// Applies ComputeMenuState and shows the result.
void UpdateMenus(TProgramState& state, UiHost& host);
// FullMax from the first n diffractograms.
void ComputeFullMax(TProgramState& state, int n);

// Tools menu.
void Unzoom(TProgramState& state, UiHost& host);
void WorkingAreaClick(TProgramState& state, UiHost& host);
// Takes back the last Cut off, background Remove or LB correction of an open pattern.
void UndoClick(TProgramState& state, UiHost& host);

// Options menu.
void WavelengthClick(TProgramState& state, UiHost& host);
void FontClick(TProgramState& state, UiHost& host);
void IntensityScaleClick(TProgramState& state, UiHost& host);

// The window's resize: a full repaint once anything is open.
void FormResize(TProgramState& state, UiHost& host);
struct TWindowSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TWindowSize&, const TWindowSize&) = default;
};
// The size a window of the given size snaps back to.
TWindowSize EnforceMinimumSize(TWindowSize size);

} // namespace dorvane
