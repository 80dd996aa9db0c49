#pragma once
// Shift+P on the Close or OK button of the LpG2, Méring and Illite windows: an image of the
// window's client area written as "picture.bmp" into the current folder.

#include "platform/UiHost.h"

class QKeyEvent;
class QWidget;

namespace dorvane {

inline constexpr const char* WindowPictureFileName = "picture.bmp";

// P with Shift alone and no mouse button held.
bool IsWindowPictureShortcut(const QKeyEvent& event);

// Writes the window's client area (its background, the window painted into it) as a bitmap,
// replacing an existing file. A write failure shows "Some disk error has occured", any other
// failure "Not enough resources", both titled "Sorry!". Returns true when written.
bool SaveWindowClientPicture(QWidget& window, TUiHost& host,
                             const char* fileName = WindowPictureFileName);

// For a button's key handler: saves the picture of `window` when the key is the shortcut.
// Returns true when the key was the shortcut (whether or not the file was written).
bool HandleWindowPictureKey(const QKeyEvent& event, QWidget& window, TUiHost& host);

} // namespace dorvane
