#pragma once
// Conversions between the program's 0x00BBGGRR colors and Qt's colors.

#include "platform/Color.h"

#include <QColor>

namespace dorvane {

inline QColor ToQColor(TColor c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

inline TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace dorvane
