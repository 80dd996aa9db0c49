/*
 * Packs three 8-bit channels into one integer and takes them apart again, all usable at compile
 * time. The named constants are built through RGB, so the byte order is set in one place and must
 * agree with the three getters.
 */
#pragma once
// Colors as 0x00BBGGRR, the layout the work file stores.

#include <cstdint>

namespace dorvane {

using TColor = int32_t;

// Each channel keeps its low 8 bits and is not clamped: 256 becomes 0. RGB(255, 128, 0) gives
// 0x000080FF.
constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
    return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
// The mask drops whatever the top byte holds, including sign bits shifted in from a negative
// value.
constexpr int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
// The face color of buttons and dialogs in the classic light scheme.
constexpr TColor clBtnFace = RGB(240, 240, 240);

} // namespace dorvane
