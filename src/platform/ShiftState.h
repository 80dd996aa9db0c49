#pragma once
// The set of keys and mouse buttons held during a mouse or key event.
// Gestures compare the whole set for equality.

#include <cstdint>

namespace dorvane {

struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
    bool Double = false;
    friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

} // namespace dorvane
