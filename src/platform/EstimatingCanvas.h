#pragma once
// A canvas that only measures text, for hosts without a screen (the command line, tests): an
// average glyph of 0.55 em and lines of 1.15 em at 96 dpi. It draws nothing.

#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace dorvane {

class TEstimatingCanvas : public TCanvas {
  public:
    void LineTo(int x, int y) override { PenPos = {x, y}; }
    void Polyline(const std::vector<TPoint>&) override {}
    void Polygon(const std::vector<TPoint>&) override {}
    void Rectangle(const TRect&) override {}
    void Ellipse(const TRect&) override {}
    void Arc(const TRect&, int, int, int, int) override {}
    void FillRect(const TRect&) override {}
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string& text) override {
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        return chars * Font.Size * 96 * 55 / (72 * 100);
    }
    int TextHeight(const std::string&) override { return Font.Size * 96 * 115 / (72 * 100); }
    TRect ClipRect() const override { return Rect(0, 0, 0, 0); }
    void SetClip(const TRect&) override {}
    void ClearClip() override {}
};

} // namespace dorvane
