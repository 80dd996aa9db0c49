#pragma once
// A canvas that remembers every drawing operation, with the pen, brush and font it ran with,
// and measures text with fixed numbers so that layouts can be checked exactly.

#include "platform/Canvas.h"

#include <map>
#include <string>
#include <vector>

namespace dorvane::test {

struct CanvasOp {
    // "LineTo", "Polyline", "Polygon", "Rectangle", "Ellipse", "Arc", "FillRect", "TextOut",
    // "SetClip", "ClearClip"
    std::string Kind;
    // LineTo: {from, to}; Polyline/Polygon: the points; Arc: {p3, p4}; TextOut: {top-left}
    std::vector<TPoint> Points;
    TRect R;          // Rectangle/Ellipse/Arc/FillRect/SetClip
    std::string Text; // TextOut
    TPen Pen;
    TBrush Brush;
    TFont Font;
};

class RecordingCanvas : public TCanvas {
  public:
    explicit RecordingCanvas(int width = 800, int height = 600);

    std::vector<CanvasOp> Ops;
    int CharWidth =
        6; // TextWidth = CharWidth * number of UTF-8 code points, unless Widths has the text
    int LineHeight = 13; // TextHeight of any text, unless Heights has the text
    std::map<std::string, int> Widths;
    std::map<std::string, int> Heights;

    std::vector<CanvasOp> OpsOfKind(const std::string& kind) const;
    std::vector<std::string> Texts() const; // texts of TextOut ops in order
    void Clear();                           // forget the ops

    void LineTo(int x, int y) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Rectangle(const TRect& r) override;
    void Ellipse(const TRect& r) override;
    void Arc(const TRect& r, int x3, int y3, int x4, int y4) override;
    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

    TRect ClipRect() const override;
    void SetClip(const TRect& r) override;
    void ClearClip() override;

  private:
    CanvasOp& Record(const char* kind);

    int width_;
    int height_;
    bool clipped_ = false;
    TRect clip_;
};

} // namespace dorvane::test
