#pragma once
// Shift+P on a method window's button: an image of the window as "picture.bmp" in the current
// folder.

#include "platform/UiHost.h"

class QKeyEvent;
class QWidget;

namespace dorvane {

// P with Shift alone and no mouse button held.
bool IsWindowPictureKey(const QKeyEvent& event);

// Writes the window's client area as a bitmap to fileName, replacing an existing file. A write
// failure shows "Some disk error has occured", any other failure "Not enough resources".
bool SaveWindowPicture(QWidget& window, UiHost& host, const char* fileName = "picture.bmp");

} // namespace dorvane
