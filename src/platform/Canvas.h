#pragma once
// The drawing surface every picture of the program is painted on: the screen image,
// picture files, printer pages and the tests' recording canvas.
//
// Pixel conventions every implementation keeps:
//  * FillRect, Rectangle and Ellipse of (l, t, r, b) cover columns l..r-1 and rows t..b-1;
//  * LineTo paints from the pen position up to, not including, the end point and leaves the
//    pen there;
//  * text is placed by the top-left corner of its cell; its background is filled with the brush
//    unless the brush is clear;
//  * in not-xor mode each painted pixel becomes NOT(pen color XOR pixel), so painting the same
//    thing twice restores the surface.
// Pen, Brush and Font are plain fields; an implementation reads them at every operation.

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace dorvane {

enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TPenMode { pmCopy, pmNotXor };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    TPenMode Mode = TPenMode::pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
  public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;

    void MoveTo(int x, int y) { PenPos = {x, y}; }
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const std::vector<TPoint>& points) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    virtual void Rectangle(const TRect& r) = 0;
    virtual void Ellipse(const TRect& r) = 0;
    // Counter-clockwise arc of the ellipse bounded by r, from the ray towards (x3, y3) to the
    // ray towards (x4, y4).
    virtual void Arc(const TRect& r, int x3, int y3, int x4, int y4) = 0;
    // Fills with the brush color, no outline; never affected by the pen mode.
    virtual void FillRect(const TRect& r) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;

    // The whole drawing surface while no clip is set, else the clip rectangle.
    virtual TRect ClipRect() const = 0;
    // Restricts drawing to r (right and bottom edges excluded).
    virtual void SetClip(const TRect& r) = 0;
    virtual void ClearClip() = 0;
};

} // namespace dorvane
