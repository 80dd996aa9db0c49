#pragma once
// Shift+P on the Close or OK button of the LpG2, Méring and Illite windows: an image of the
// window's client area, saved where the user says (the dialog proposes "picture.bmp" in the
// folder of the last such picture, at first the current folder) through the safe save of every
// picture.

#include "platform/UiHost.h"

class QKeyEvent;
class QWidget;

namespace dorvane {

inline constexpr const char* WindowPictureFileName = "picture.bmp";
inline constexpr const char* WindowPictureFilter = "Bitmap|*.bmp|PNG|*.png";

// P with Shift alone and no mouse button held.
bool IsWindowPictureShortcut(const QKeyEvent& event);

// Asks for a name, then writes the window's client area (its background, the window painted
// into it) as a bitmap, or PNG for a name ending in ".png". It replaces an existing file only
// once the new one is complete; a folder that allows no new file asks before writing in place,
// and what is no regular file is refused. A write failure shows "Some disk error has occured",
// any other failure "Not enough resources", both titled "Sorry!". Returns true when written.
bool SaveWindowClientPicture(QWidget& window, TUiHost& host);

// For a button's key handler: saves the picture of `window` when the key is the shortcut.
// Returns true when the key was the shortcut (whether or not the file was written).
bool HandleWindowPictureKey(const QKeyEvent& event, QWidget& window, TUiHost& host);

} // namespace dorvane
