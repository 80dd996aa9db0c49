#pragma once
// The tool windows are laid out rather than placed at fixed pixels: at the default font a window
// keeps the size it was designed with, and it grows as its texts need (a larger desktop font, a
// larger scale), so that no caption is ever cut. The user does not resize them, as before.

#include <QSize>

class QWidget;

namespace dorvane {

// window has a layout. Its size follows the layout's size hint, never below designed.
void FitWindow(QWidget* window, QSize designed);

} // namespace dorvane
