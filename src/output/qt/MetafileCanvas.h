#pragma once
// What the two metafile canvases share: the canvas operations turned into the drawing calls
// of a metafile device, the objects (pens, brushes, fonts) the records select, clipping, and
// text measured with the same Qt fonts that lay out the screen, so a picture's layout matches
// the chart's. The records follow the canvas conventions directly: a metafile's rectangles and
// lines exclude their right, bottom and end pixels just as the canvas does.

#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace dorvane {

class MetafileCanvas : public TCanvas {
  public:
    MetafileCanvas(int width, int height);
    ~MetafileCanvas() override;

    // False once a record could not be made.
    bool Ok() const { return ok_; }
    // Ends the picture and writes the file, once; false when anything failed.
    bool Finish();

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

  protected:
    struct PenKey {
        TColor Color = clBlack;
        int Width = 1;
        TPenStyle Style = TPenStyle::psSolid;
        friend bool operator==(const PenKey&, const PenKey&) = default;
    };
    struct BrushKey {
        TColor Color = clWhite;
        bool Solid = true;
        friend bool operator==(const BrushKey&, const BrushKey&) = default;
    };
    struct FontKey {
        TFont Font; // the color is the text color's business
        int PixelHeight = 13;
        uint8_t Charset = 0;
        friend bool operator==(const FontKey&, const FontKey&) = default;
    };

    // The device's records. Handles come from the device's object table.
    virtual bool CreatePen(const PenKey& pen, uint32_t& handle) = 0;
    virtual bool CreateBrush(const BrushKey& brush, uint32_t& handle) = 0;
    virtual bool CreateFont(const FontKey& font, uint32_t& handle) = 0;
    virtual bool SelectObject(uint32_t handle) = 0;
    virtual bool DeleteObject(uint32_t handle) = 0;
    virtual bool SetNotXor(bool notXor) = 0;
    virtual bool SetTextColor(TColor color) = 0;
    virtual bool SaveDC() = 0;
    virtual bool RestoreDC() = 0;
    virtual bool IntersectClip(const TRect& r) = 0;
    virtual bool EmitPolyline(const std::vector<TPoint>& points) = 0;
    virtual bool EmitPolygon(const std::vector<TPoint>& points) = 0;
    virtual bool EmitRectangle(const TRect& r) = 0;
    virtual bool EmitEllipse(const TRect& r) = 0;
    virtual bool EmitArc(const TRect& r, TPoint start, TPoint end) = 0;
    // Text with its reference point on the baseline; advances: one per code point.
    virtual bool EmitText(int x, int baseline, const std::vector<char32_t>& text,
                          const std::vector<int>& advances) = 0;
    // The character set the font must name for this text.
    virtual uint8_t CharsetFor(const std::vector<char32_t>& text) const = 0;
    // Whether the device writes this character in the font "Symbol"; such characters go out
    // as runs of their own, placed where the ordinary font's layout puts them.
    virtual bool InSymbolFont(char32_t) const { return false; }
    // The file's end: whether the device was started, its end-of-file record, and writing the
    // file when write is true, freeing the device either way.
    virtual bool IsOpen() const = 0;
    virtual bool EmitEndOfFile() = 0;
    virtual bool Close(bool write) = 0;

    // Records the result of one device call.
    void Check(bool done) {
        if (!done) ok_ = false;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    struct Slot {
        uint32_t Handle = 0;
        bool Present = false;
    };
    template <class Key, class Create>
    void Use(std::optional<Key>& key, Slot& slot, const Key& wanted, Create create);
    void Discard(Slot& slot);
    void ReleaseObjects();
    void UsePen(const PenKey& key);
    void UsePenOfCanvas();
    void UseNullPen() { UsePen({clBlack, 1, TPenStyle::psClear}); }
    void UseBrush(bool filled);
    void UseRop(bool notXor);
    void UseFont(uint8_t charset, bool symbol);
    const QFontMetrics& Metrics();

    int width_;
    int height_;
    bool ok_ = true;
    bool finished_ = false;
    std::optional<TRect> clip_;

    std::optional<PenKey> pen_;
    std::optional<BrushKey> brush_;
    std::optional<FontKey> font_;
    Slot penSlot_, brushSlot_, fontSlot_;
    std::optional<bool> notXor_;
    std::optional<TColor> textColor_;
    // Objects replaced while a clip is saved: the saved state may still name them, so they
    // live until the clip is released.
    std::vector<uint32_t> deferred_;

    QImage metricDevice_;
    std::optional<TFont> metricsFont_;
    std::optional<QFontMetrics> metrics_;
};

} // namespace dorvane
