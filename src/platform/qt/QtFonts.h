#pragma once
// Conversions between the program's fonts and Qt's fonts.
//
// Work files name the classic proprietary faces; they resolve to the metric-compatible
// Liberation faces so that text widths, and with them every layout, stay the same.

#include "platform/Font.h"

#include <QFont>
#include <QString>

#include <string>

namespace dorvane {

// The installed family that stands for a font name read from a work file or a dialog.
QString ResolveFontFamily(const std::string& name);

// A font sized in points, for widgets and the font dialog.
QFont ToQFont(const TFont& font);

// A font sized in pixels of a surface with the given resolution, so that painting does not
// depend on the dots-per-metre a picture happens to carry: at 96 dpi a 10-point font is 13 pixels.
QFont ToQFontAtDpi(const TFont& font, int dpi);

// The reverse of ToQFont. The color is not part of a QFont and is taken from `color`.
// Liberation faces are named by the faces they stand for, so that work files stay portable.
TFont FromQFont(const QFont& font, TColor color = clBlack);

} // namespace dorvane
