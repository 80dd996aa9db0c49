#pragma once
// A font as the canvases and the work file know it.

#include "platform/Color.h"

#include <string>

namespace dorvane {

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

struct TFont {
    std::string Name = "Arial"; // UTF-8
    int Size = 10;              // points
    TColor Color = clBlack;
    TFontStyles Style;
    friend bool operator==(const TFont&, const TFont&) = default;
};

} // namespace dorvane
