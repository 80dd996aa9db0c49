#pragma once
// The mouse and key handling of the chart: gesture classes, the press areas, the zoom and
// selection bands, placing and dragging descriptions and d-line series, the popup's hit
// tests, the cursor read-out and Stop method.

#include "platform/Canvas.h"
#include "platform/ShiftState.h"
#include "platform/UiHost.h"
#include "state/AfterChange.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

inline const std::string EmptyReadOut = "2th:            d:";

// A gesture is recognised only by the exact set of keys and buttons held.
// Middle: the middle button alone, which drags as Alt + left does.
enum class TGestureClass { None, Plain, Ctrl, Shift, Alt, Middle };
TGestureClass ClassifyPress(const TShiftState& shift);

// Areas of the chart, W and H being the chart's size (the off-screen picture's size).
bool InLeftPressArea(const TProgramState& state, int x, int y);
bool InRightPressArea(const TProgramState& state, int x, int y);
bool InReadOutArea(const TProgramState& state, int x, int y);

// Text of the read-out panel for the pointer at (x, y).
std::string ReadOutText(const TProgramState& state, int x, int y);

// A band or a drag holds the mouse button; commands that arm a gesture wait until it ends.
bool GestureInProgress(const TInteractionState& s);

void ChartMouseDown(TProgramState& state, TUiHost& host, TMouseButton button,
                    const TShiftState& shift, int x, int y);
void ChartMouseMove(TProgramState& state, TUiHost& host, const TShiftState& shift, int x, int y);
void ChartMouseUp(TProgramState& state, TUiHost& host, TMouseButton button,
                  const TShiftState& shift, int x, int y);

constexpr char KeyBackspace = 8;
constexpr char KeyEnter = 13;
constexpr char KeyEscape = 27;
// One typed character (UTF-8) or one of the keys above. Esc ends label typing or unzooms;
// everything else goes into the current description while label typing is on.
void WindowKeyPress(TProgramState& state, TUiHost& host, const std::string& key);
void WindowKeyPress(TProgramState& state, TUiHost& host, char key);

// Abandons every armed command and gesture.
void Stopmethod1Click(TProgramState& state, TUiHost& host);

// The active band in the overlay's not-xor mode: the zoom band red and dashed, open at the
// bottom; the selection band two green dotted verticals.
void DrawBand(const TProgramState& state, TCanvas& canvas);

} // namespace dorvane
