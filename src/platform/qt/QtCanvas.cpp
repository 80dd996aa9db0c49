#include "platform/qt/QtCanvas.h"

#include "platform/Geometry.h"
#include "platform/qt/PixelRaster.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtFonts.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace dorvane {

namespace {

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

TRect Offset(const TRect& r, TPoint by) {
    return {r.Left - by.X, r.Top - by.Y, r.Right - by.X, r.Bottom - by.Y};
}

TPoint Offset(TPoint p, TPoint by) {
    return {p.X - by.X, p.Y - by.Y};
}

std::vector<TPoint> Offset(const std::vector<TPoint>& points, TPoint by) {
    std::vector<TPoint> moved;
    moved.reserve(points.size());
    for (TPoint p : points)
        moved.push_back(Offset(p, by));
    return moved;
}

// Raster formats whose pixels are 32-bit words 0xAARRGGBB.
bool HasWordPixels(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

QList<qreal> DashPattern(TPenStyle style) {
    if (style == TPenStyle::psDash) return {6, 3};
    return {2, 2};
}

// Angle in degrees, counter-clockwise from 3 o'clock, of the ellipse point on the ray from the
// centre towards (x, y). Qt's arc angles are parametric, not polar.
double ArcAngle(const TRect& r, int x, int y) {
    const double cx = (r.Left + r.Right) / 2.0;
    const double cy = (r.Top + r.Bottom) / 2.0;
    const double a = r.Width() / 2.0;
    const double b = r.Height() / 2.0;
    return std::atan2(a * (cy - y), b * (x - cx)) * 180.0 / std::numbers::pi;
}

} // namespace

QtCanvas::QtCanvas(QPaintDevice* device, int width, int height, int fontDpi)
    : ownPainter_(std::make_unique<QPainter>(device)), painter_(ownPainter_.get()), width_(width),
      height_(height), fontDpi_(fontDpi) {
    Init();
}

QtCanvas::QtCanvas(QPainter& painter, int width, int height, int fontDpi)
    : painter_(&painter), width_(width), height_(height), fontDpi_(fontDpi) {
    Init();
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::Init() {
    if (!painter_->isActive()) return;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    const QPaintEngine* engine = painter_->paintEngine();
    raster_ = engine && engine->type() == QPaintEngine::Raster;
    QPaintDevice* device = painter_->device();
    scaled_ = raster_ && device && device->devicePixelRatioF() != 1.0;
    if (raster_ && device && device->devType() == QInternal::Image &&
        painter_->transform().isIdentity() && !painter_->hasClipping()) {
        auto* image = static_cast<QImage*>(device);
        if (HasWordPixels(image->format()) && image->devicePixelRatio() == 1.0) image_ = image;
    }
}

void QtCanvas::ForgetPainterState() {
    penKey_.reset();
    brushKnown_ = false;
    font_.reset();
    metrics_.reset();
}

TRect QtCanvas::DrawableBounds() const {
    TRect bounds = ClipRect();
    bounds = Intersection(bounds, Rect(0, 0, width_, height_));
    if (image_) bounds = Intersection(bounds, Rect(0, 0, image_->width(), image_->height()));
    return bounds;
}

// ---- changed places --------------------------------------------------------------------

void QtCanvas::TouchTracked(const TRect& r) {
    const TRect grown = Intersection(Inflated(Normalized(r), PenWidth() + 1),
                                     Intersection(ClipRect(), Rect(0, 0, width_, height_)));
    if (!IsEmpty(grown)) changes_.push_back(ToQRect(grown));
}

QRegion QtCanvas::ChangedRegion() const {
    // A region of many rectangles costs more to show than their box.
    constexpr size_t MaxRectangles = 64;
    QRegion region;
    if (changes_.size() > MaxRectangles) {
        QRect box;
        for (const QRect& r : changes_)
            box |= r;
        region = box;
    } else {
        for (const QRect& r : changes_)
            region += r;
    }
    return region;
}

// ---- painter state ---------------------------------------------------------------------

void QtCanvas::UsePen(const PenKey& key) {
    if (penKey_ == key) return;
    penKey_ = key;
    if (key.Kind == PenKind::None) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(key.Color));
    const bool thin = key.Kind != PenKind::Stroke || key.Width <= 1;
    if (thin && raster_) {
        pen.setWidth(1);
        pen.setCosmetic(!scaled_); // scaled: one logical pixel wide
        pen.setCapStyle(Qt::FlatCap);
    } else if (thin) {
        pen.setWidth(1);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setWidth(key.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (key.Kind == PenKind::Stroke && key.Style != TPenStyle::psSolid)
        pen.setDashPattern(DashPattern(key.Style));
    painter_->setPen(pen);
}

void QtCanvas::UseBrush(bool filled) {
    UseBrushColor(filled && Brush.Style == TBrushStyle::bsSolid ? std::optional(Brush.Color)
                                                                : std::nullopt);
}

void QtCanvas::UseBrushColor(std::optional<TColor> color) {
    if (brushKnown_ && brushColor_ == color) return;
    brushKnown_ = true;
    brushColor_ = color;
    if (color)
        painter_->setBrush(ToQColor(*color));
    else
        painter_->setBrush(Qt::NoBrush);
}

void QtCanvas::UseCompositionForPen() {
    const auto mode = NotXor() ? QPainter::RasterOp_NotSourceXorDestination
                               : QPainter::CompositionMode_SourceOver;
    if (painter_->compositionMode() != mode) painter_->setCompositionMode(mode);
}

void QtCanvas::UseCopyComposition() {
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::UseFont() {
    if (font_ && *font_ == Font) return;
    font_ = Font;
    painter_->setFont(ToQFontAtDpi(Font, fontDpi_));
    metrics_.emplace(painter_->fontMetrics());
}

// ---- not-xor through a layer -----------------------------------------------------------

template <class Op> void QtCanvas::PaintThroughLayer(const TRect& area, Op op) {
    const TRect bounds = Intersection(area, DrawableBounds());
    if (IsEmpty(bounds)) return;
    // At the surface's own pixel ratio, so that the layer keeps the full resolution.
    const qreal ratio = scaled_ ? painter_->device()->devicePixelRatioF() : 1.0;
    QImage layer(QSize(bounds.Width(), bounds.Height()) * ratio, QImage::Format_RGB32);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::white);
    const TPoint origin{bounds.Left, bounds.Top};
    {
        QtCanvas canvas(&layer, bounds.Width(), bounds.Height(), fontDpi_);
        canvas.Pen = Pen;
        canvas.Pen.Mode = TPenMode::pmCopy;
        canvas.Brush = Brush;
        canvas.Font = Font;
        canvas.PenPos = Offset(PenPos, origin);
        op(canvas, origin);
    }
    UseCompositionForPen();
    painter_->drawImage(QPoint(bounds.Left, bounds.Top), layer);
}

// ---- lines -----------------------------------------------------------------------------

// A thin line stroked with flat ends from pixel centres covers half of each end pixel. Moving
// both ends back by half a pixel along the line covers the first pixel and leaves the last
// one out, as the lines rasterised here do.
void QtCanvas::KeepEndPointOut(QPointF* points, size_t count) {
    // Half a pixel from `end` along the line from `other`.
    auto halfPixel = [](QPointF end, QPointF other) {
        const QPointF d = end - other;
        const double length = std::hypot(d.x(), d.y());
        return length > 0 ? d * (0.5 / length) : QPointF();
    };
    QPointF& first = points[0];
    QPointF& last = points[count - 1];
    for (size_t i = 1; i < count; ++i)
        if (points[i] != first) {
            first += halfPixel(first, points[i]);
            break;
        }
    for (size_t i = count - 1; i-- > 0;)
        if (points[i] != last) {
            last -= halfPixel(last, points[i]);
            break;
        }
}

QPointF QtCanvas::StrokePoint(TPoint p) const {
    // Qt's aliased raster strokes are centred on integer coordinates; on vector and scaled
    // surfaces the centre of pixel (x, y) is (x + 0.5, y + 0.5).
    return raster_ && !scaled_ ? QPointF(p.X, p.Y) : QPointF(p.X + 0.5, p.Y + 0.5);
}

void QtCanvas::LineTo(int x, int y) {
    const TPoint from = PenPos;
    const TPoint to{x, y};
    PenPos = to;
    if (!painter_->isActive() || Pen.Style == TPenStyle::psClear) return;
    Touch(BoundingBox({from, to}, 0));
    if (OwnThinLines()) {
        PaintThinPolyline({from, to}, false);
    } else if (NotXor()) {
        PaintThroughLayer(BoundingBox({from, to}, PenWidth()), [&](QtCanvas& c, TPoint o) {
            c.MoveTo(from.X - o.X, from.Y - o.Y);
            c.LineTo(to.X - o.X, to.Y - o.Y);
        });
    } else {
        UseCompositionForPen();
        UseStrokePen();
        QPointF line[2] = {StrokePoint(from), StrokePoint(to)};
        if (scaled_ && ThinPen()) KeepEndPointOut(line, 2);
        painter_->drawLine(line[0], line[1]);
    }
}

void QtCanvas::Polyline(const std::vector<TPoint>& points) {
    if (!painter_->isActive() || points.size() < 2 || Pen.Style == TPenStyle::psClear) return;
    if (tracking_ && points.size() <= 16) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Touch(BoundingBox({points[i], points[i + 1]}, 0));
    } else {
        Touch(BoundingBox(points, 0));
    }
    if (OwnThinLines()) {
        PaintThinPolyline(points, false);
    } else if (NotXor()) {
        PaintThroughLayer(BoundingBox(points, PenWidth()),
                          [&](QtCanvas& c, TPoint o) { c.Polyline(Offset(points, o)); });
    } else {
        UseCompositionForPen();
        UseStrokePen();
        qpointsF_.clear();
        for (TPoint p : points)
            qpointsF_.push_back(StrokePoint(p));
        if (scaled_ && ThinPen()) KeepEndPointOut(qpointsF_.data(), qpointsF_.size());
        painter_->drawPolyline(qpointsF_.data(), static_cast<int>(qpointsF_.size()));
    }
}

void QtCanvas::PaintThinPolyline(const std::vector<TPoint>& points, bool closed) {
    pixels_.clear();
    const TRect bounds = DrawableBounds();
    if (IsEmpty(bounds)) return;
    PixelPattern pattern(Pen.Style);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        AppendLinePixels(points[i], points[i + 1], bounds, pattern, pixels_);
    if (closed && points.size() > 1)
        AppendLinePixels(points.back(), points.front(), bounds, pattern, pixels_);
    PaintPixels();
}

void QtCanvas::PaintPixels() {
    if (pixels_.empty() || WritePixelsDirectly()) return;
    // Runs of pixels along a row or a column become one rectangle each: steep curves are
    // mostly vertical runs.
    qrects_.clear();
    size_t i = 0;
    while (i < pixels_.size()) {
        const TPoint start = pixels_[i];
        size_t j = i + 1;
        int dx = 0;
        int dy = 0;
        if (j < pixels_.size()) {
            dx = pixels_[j].X - start.X;
            dy = pixels_[j].Y - start.Y;
            if (std::abs(dx) + std::abs(dy) != 1) dx = dy = 0;
        }
        if (dx != 0 || dy != 0)
            while (j < pixels_.size() && pixels_[j].X == pixels_[j - 1].X + dx &&
                   pixels_[j].Y == pixels_[j - 1].Y + dy)
                ++j;
        const TPoint end = pixels_[j - 1];
        qrects_.emplace_back(QPoint(std::min(start.X, end.X), std::min(start.Y, end.Y)),
                             QPoint(std::max(start.X, end.X), std::max(start.Y, end.Y)));
        i = j;
    }
    UseCompositionForPen();
    UsePen({});
    UseBrushColor(Pen.Color);
    painter_->drawRects(qrects_.data(), static_cast<int>(qrects_.size()));
}

// One write per pixel instead of a trip through the paint engine: long curves are drawn
// several times faster. Only for plain 32-bit images that nobody else shares.
bool QtCanvas::WritePixelsDirectly() {
    if (!image_ || !image_->isDetached()) return false;
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const uint32_t color = 0xFF000000u | ToQColor(Pen.Color).rgb();
    const bool notXor = NotXor();
    for (TPoint p : pixels_) {
        auto* pixel = reinterpret_cast<uint32_t*>(bits + p.Y * stride) + p.X;
        *pixel = notXor ? 0xFF000000u | (~(color ^ *pixel) & 0x00FFFFFFu) : color;
    }
    return true;
}

// ---- shapes ----------------------------------------------------------------------------

QRectF QtCanvas::StrokeBox(const TRect& r) const {
    // The pen lies inside the shape's box: its centre line runs half a pen width in.
    const int w = PenWidth();
    const double in = raster_ && !scaled_ ? (w - 1) / 2.0 : w / 2.0;
    return QRectF(r.Left + in, r.Top + in, r.Width() - w, r.Height() - w);
}

void QtCanvas::FillSpans(const std::vector<PixelSpan>& spans, TColor color) {
    const QColor q = ToQColor(color);
    for (const PixelSpan& span : spans)
        painter_->fillRect(QRect(span.Left, span.Y, span.Right - span.Left, 1), q);
}

void QtCanvas::FillWithColor(const TRect& r, TColor color) {
    if (IsEmpty(r)) return;
    painter_->fillRect(ToQRect(r), ToQColor(color));
}

void QtCanvas::Rectangle(const TRect& rect) {
    const TRect r = Normalized(rect);
    if (!painter_->isActive() || IsEmpty(r)) return;
    Touch(r);
    if (NotXor()) {
        PaintThroughLayer(r, [&](QtCanvas& c, TPoint o) { c.Rectangle(Offset(r, o)); });
        return;
    }
    UseCopyComposition();
    const bool outlined = Pen.Style != TPenStyle::psClear;
    const int w = PenWidth();
    if (!raster_ && outlined) {
        UseStrokePen();
        UseBrush(true);
        painter_->drawRect(StrokeBox(r));
        return;
    }
    if (Brush.Style == TBrushStyle::bsSolid)
        FillWithColor(outlined ? Inflated(r, -w) : r, Brush.Color);
    if (outlined) RectangleOutline(r);
}

void QtCanvas::RectangleOutline(const TRect& r) {
    const int w = PenWidth();
    const int32_t l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
    if (r.Width() <= 2 * w || r.Height() <= 2 * w) {
        FillWithColor(r, Pen.Color); // all border
    } else if (w == 1) {
        PaintThinPolyline({{l, t}, {rt - 1, t}, {rt - 1, b - 1}, {l, b - 1}}, true);
    } else if (Pen.Style == TPenStyle::psSolid) {
        FillWithColor({l, t, rt, t + w}, Pen.Color);
        FillWithColor({l, b - w, rt, b}, Pen.Color);
        FillWithColor({l, t + w, l + w, b - w}, Pen.Color);
        FillWithColor({rt - w, t + w, rt, b - w}, Pen.Color);
    } else {
        UseStrokePen();
        UseBrush(false);
        painter_->drawRect(StrokeBox(r));
    }
}

void QtCanvas::Ellipse(const TRect& rect) {
    const TRect r = Normalized(rect);
    if (!painter_->isActive() || IsEmpty(r)) return;
    Touch(r);
    const bool outlined = Pen.Style != TPenStyle::psClear;
    const bool patterned = outlined && Pen.Style != TPenStyle::psSolid;
    if (raster_ && !patterned) {
        std::vector<PixelSpan> outline;
        std::vector<PixelSpan> inside;
        AppendEllipseSpans(r, outlined ? PenWidth() : 0, DrawableBounds(), outline, inside);
        UseCompositionForPen(); // shapes take the pen mode for their fill too
        if (Brush.Style == TBrushStyle::bsSolid) FillSpans(inside, Brush.Color);
        FillSpans(outline, Pen.Color);
        return;
    }
    if (NotXor()) {
        PaintThroughLayer(r, [&](QtCanvas& c, TPoint o) { c.Ellipse(Offset(r, o)); });
        return;
    }
    UseCopyComposition();
    UseBrush(true);
    if (outlined) {
        UseStrokePen();
        painter_->drawEllipse(StrokeBox(r));
    } else {
        UsePen({});
        painter_->drawEllipse(ToQRect(r).toRectF());
    }
}

void QtCanvas::Arc(const TRect& rect, int x3, int y3, int x4, int y4) {
    const TRect r = Normalized(rect);
    if (!painter_->isActive() || IsEmpty(r) || Pen.Style == TPenStyle::psClear) return;
    Touch(r);
    if (raster_) {
        // The part of the ellipse's outline between the two rays.
        std::vector<PixelSpan> outline;
        std::vector<PixelSpan> inside;
        AppendEllipseSpans(r, PenWidth(), DrawableBounds(), outline, inside);
        const ArcSweep sweep(r, {x3, y3}, {x4, y4});
        PixelPattern pattern(Pen.Style);
        pixels_.clear();
        for (const PixelSpan& span : outline)
            for (int32_t x = span.Left; x < span.Right; ++x)
                if (sweep.Contains(x, span.Y) && pattern.Next()) pixels_.push_back({x, span.Y});
        PaintPixels();
        return;
    }
    const double start = ArcAngle(r, x3, y3);
    double span = ArcAngle(r, x4, y4) - start;
    if (span <= 0) span += 360; // equal rays give the whole ellipse
    UseCopyComposition();
    UseStrokePen();
    painter_->drawArc(StrokeBox(r), static_cast<int>(std::lround(start * 16)),
                      static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::Polygon(const std::vector<TPoint>& points) {
    if (!painter_->isActive() || points.empty()) return;
    Touch(BoundingBox(points, 0));
    if (NotXor()) {
        PaintThroughLayer(BoundingBox(points, PenWidth()),
                          [&](QtCanvas& c, TPoint o) { c.Polygon(Offset(points, o)); });
        return;
    }
    UseCopyComposition();
    const bool outlined = Pen.Style != TPenStyle::psClear;
    const bool thinOnRaster = raster_ && ThinPen();
    if (Brush.Style == TBrushStyle::bsSolid || (outlined && !thinOnRaster)) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        // Qt's fills take pixel (x, y) where its centre (x + 0.5, y + 0.5) is inside. Under our
        // own outline the fill is shifted to meet the line pixels; without an outline it keeps
        // the usual fill convention (right and bottom edges left out).
        const double shift = thinOnRaster && outlined ? 0.5 : 0.0;
        for (TPoint p : points)
            polygon << (thinOnRaster ? QPointF(p.X + shift, p.Y + shift) : StrokePoint(p));
        UseBrush(true);
        if (outlined && !thinOnRaster)
            UseStrokePen();
        else
            UsePen({});
        painter_->drawPolygon(polygon, Qt::OddEvenFill);
    }
    if (outlined && thinOnRaster) PaintThinPolyline(points, true);
}

void QtCanvas::FillRect(const TRect& r) {
    if (!painter_->isActive() || Brush.Style == TBrushStyle::bsClear) return;
    Touch(r);
    UseCopyComposition();
    FillWithColor(r, Brush.Color);
}

// ---- text ------------------------------------------------------------------------------

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    if (!painter_->isActive() || text.empty()) return;
    UseFont();
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int width = metrics_->horizontalAdvance(s);
    const int height = metrics_->height();
    Touch({x - height, y, x + width + height, y + height});
    if (NotXor()) {
        // Italic and overhanging glyphs reach beyond the advance.
        const TRect area{x - height, y, x + width + height, y + height};
        PaintThroughLayer(area, [&](QtCanvas& c, TPoint o) { c.TextOut(x - o.X, y - o.Y, text); });
        return;
    }
    UseCopyComposition();
    if (Brush.Style == TBrushStyle::bsSolid)
        FillWithColor({x, y, x + width, y + height}, Brush.Color);
    UsePen({PenKind::Text, Font.Color, 1, TPenStyle::psSolid});
    painter_->drawText(QPointF(x, y + metrics_->ascent()), s);
}

int QtCanvas::TextWidth(const std::string& text) {
    if (!painter_->isActive()) return 0;
    UseFont();
    return metrics_->horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int QtCanvas::TextHeight(const std::string&) {
    if (!painter_->isActive()) return 0;
    UseFont();
    return metrics_->height();
}

// ---- clipping --------------------------------------------------------------------------

TRect QtCanvas::ClipRect() const {
    return clip_ ? *clip_ : Rect(0, 0, width_, height_);
}

void QtCanvas::SetClip(const TRect& r) {
    clip_ = r;
    if (!painter_->isActive()) return;
    if (IsEmpty(r))
        painter_->setClipRect(QRect(r.Left, r.Top, 0, 0)); // nothing passes
    else
        painter_->setClipRect(ToQRect(r));
}

void QtCanvas::ClearClip() {
    clip_.reset();
    if (painter_->isActive()) painter_->setClipping(false);
}

} // namespace dorvane
