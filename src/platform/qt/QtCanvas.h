#pragma once
// The canvas over a QPainter: the screen's off-screen image, picture files and printer pages.
//
// On raster surfaces (QImage, widgets) thin lines are rasterised here rather than by Qt, so
// that end points, polyline joints and not-xor painting follow the canvas conventions to the
// pixel. On vector surfaces (SVG, PDF, printers) shapes go to Qt as shapes, with pixel (x, y)
// standing for the unit square at (x, y).

#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;

namespace dorvane {

struct PixelSpan;

class QtCanvas : public TCanvas {
  public:
    // Paints on `device` (width x height pixels) with a painter of its own.
    // `fontDpi` is the resolution font sizes are converted at: 96 for the screen and
    // screen-sized pictures, the device's resolution for printers.
    QtCanvas(QPaintDevice* device, int width, int height, int fontDpi = 96);
    // Paints through a painter that is already active; the caller keeps it.
    QtCanvas(QPainter& painter, int width, int height, int fontDpi = 96);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    QPainter& Painter() { return *painter_; }
    // Call after changing the painter's pen, brush, font or composition mode directly.
    void ForgetPainterState();

    // From now on keeps where each drawing may change pixels, so that only those places need
    // showing again; ChangedRegion() is their union in logical pixels (their bounding box when
    // there are many).
    void TrackChanges() { tracking_ = true; }
    QRegion ChangedRegion() const;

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
    void Init();
    bool NotXor() const { return Pen.Mode == TPenMode::pmNotXor && raster_; }
    int PenWidth() const { return Pen.Width < 1 ? 1 : Pen.Width; }
    bool ThinPen() const { return Pen.Width <= 1; }
    // Thin lines rasterised here, one logical pixel at a time.
    bool OwnThinLines() const { return raster_ && !scaled_ && ThinPen(); }
    TRect DrawableBounds() const;
    // Paints `op` in not-xor mode: drawn in copy mode on a white layer covering `area`, which
    // is then combined with the surface (white leaves a pixel as it is).
    // `op` gets the layer's canvas and the layer's top-left corner on this surface.
    template <class Op> void PaintThroughLayer(const TRect& area, Op op);

    enum class PenKind { None, Stroke, Text };
    struct PenKey {
        PenKind Kind = PenKind::None;
        TColor Color = clBlack;
        int Width = 1;
        TPenStyle Style = TPenStyle::psSolid;
        friend bool operator==(const PenKey&, const PenKey&) = default;
    };
    void UsePen(const PenKey& key);
    void UseStrokePen() { UsePen({PenKind::Stroke, Pen.Color, PenWidth(), Pen.Style}); }
    void UseBrush(bool filled);
    void UseBrushColor(std::optional<TColor> color);
    void UseCompositionForPen();
    void UseCopyComposition();
    void UseFont();

    void PaintThinPolyline(const std::vector<TPoint>& points, bool closed);
    void PaintPixels();
    bool WritePixelsDirectly();
    void FillWithColor(const TRect& r, TColor color);
    void FillSpans(const std::vector<PixelSpan>& spans, TColor color);
    void RectangleOutline(const TRect& r);
    QRectF StrokeBox(const TRect& r) const;
    QPointF StrokePoint(TPoint p) const;
    static void KeepEndPointOut(QPointF* points, size_t count);

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int fontDpi_ = 96;
    bool raster_ = false;
    // A raster surface with more device pixels than logical ones (a HiDPI screen): thin lines
    // go to Qt as strokes, so that they are drawn at the full resolution.
    bool scaled_ = false;
    QImage* image_ = nullptr; // set when thin lines may be written straight into the pixels
    std::optional<TRect> clip_;

    // What the painter was last given, so that unchanged state is not set again.
    std::optional<PenKey> penKey_;
    std::optional<TColor> brushColor_; // nullopt: no brush
    bool brushKnown_ = false;
    std::optional<TFont> font_;
    std::optional<QFontMetrics> metrics_;

    // Adds r, grown by the pen and a pixel of rounding, within the clip and the surface.
    void Touch(const TRect& r) {
        if (tracking_) TouchTracked(r);
    }
    void TouchTracked(const TRect& r);
    bool tracking_ = false;
    std::vector<QRect> changes_;

    std::vector<TPoint> pixels_;
    std::vector<QRect> qrects_;
    std::vector<QPointF> qpointsF_;
};

} // namespace dorvane
