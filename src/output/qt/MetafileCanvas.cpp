#include "output/qt/MetafileCanvas.h"

#include "output/MetafileText.h"
#include "platform/Geometry.h"
#include "platform/qt/QtFonts.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

// Fonts are sized as on the screen's chart, whose pictures these canvases stand for.
constexpr int FontDpi = 96;

QString ToQString(const std::vector<char32_t>& text, size_t count) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(count));
}

} // namespace

MetafileCanvas::MetafileCanvas(int width, int height)
    : width_(width), height_(height), metricDevice_(1, 1, QImage::Format_RGB32) {}

MetafileCanvas::~MetafileCanvas() = default;

bool MetafileCanvas::Finish() {
    if (finished_ || !IsOpen()) return false;
    finished_ = true;
    // The saved clip state may still name objects; every object goes before the end record.
    ClearClip();
    ReleaseObjects();
    Check(EmitEndOfFile());
    return Close(Ok());
}

// ---- objects -----------------------------------------------------------------------------

template <class Key, class Create>
void MetafileCanvas::Use(std::optional<Key>& key, Slot& slot, const Key& wanted, Create create) {
    if (key == wanted && slot.Present) return;
    uint32_t handle = 0;
    if (!create(wanted, handle)) {
        ok_ = false;
        return;
    }
    Check(SelectObject(handle));
    Discard(slot);
    slot = {handle, true};
    key = wanted;
}

void MetafileCanvas::Discard(Slot& slot) {
    if (!slot.Present) return;
    if (clip_)
        deferred_.push_back(slot.Handle);
    else
        Check(DeleteObject(slot.Handle));
    slot.Present = false;
}

void MetafileCanvas::ReleaseObjects() {
    Discard(penSlot_);
    Discard(brushSlot_);
    Discard(fontSlot_);
    pen_.reset();
    brush_.reset();
    font_.reset();
}

void MetafileCanvas::UsePen(const PenKey& key) {
    Use(pen_, penSlot_, key, [this](const PenKey& k, uint32_t& h) { return CreatePen(k, h); });
}

void MetafileCanvas::UsePenOfCanvas() {
    UsePen({Pen.Color, std::max(1, Pen.Width), Pen.Style});
}

void MetafileCanvas::UseBrush(bool filled) {
    const bool solid = filled && Brush.Style == TBrushStyle::bsSolid;
    // A hollow brush has no color of its own; one object serves them all.
    const BrushKey key{solid ? Brush.Color : clWhite, solid};
    Use(brush_, brushSlot_, key,
        [this](const BrushKey& k, uint32_t& h) { return CreateBrush(k, h); });
}

void MetafileCanvas::UseRop(bool notXor) {
    if (notXor_ == notXor) return;
    Check(SetNotXor(notXor));
    notXor_ = notXor;
}

void MetafileCanvas::UseFont(uint8_t charset, bool symbol) {
    FontKey key;
    key.Font = Font;
    key.Font.Color = clBlack;
    key.PixelHeight = static_cast<int>(std::lround(std::max(1, Font.Size) * FontDpi / 72.0));
    key.Charset = charset;
    if (symbol) {
        key.Font.Name = "Symbol";
        key.Charset = SymbolCharset;
    }
    Use(font_, fontSlot_, key, [this](const FontKey& k, uint32_t& h) { return CreateFont(k, h); });
    if (textColor_ != Font.Color) {
        Check(SetTextColor(Font.Color));
        textColor_ = Font.Color;
    }
}

const QFontMetrics& MetafileCanvas::Metrics() {
    if (!metrics_ || metricsFont_ != Font) {
        metrics_.emplace(ToQFontAtDpi(Font, FontDpi), &metricDevice_);
        metricsFont_ = Font;
    }
    return *metrics_;
}

// ---- lines and shapes --------------------------------------------------------------------

void MetafileCanvas::LineTo(int x, int y) {
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (Pen.Style == TPenStyle::psClear) return;
    // A two-point polyline draws what LineTo draws and does not depend on a current position.
    Polyline({from, {x, y}});
}

void MetafileCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.size() < 2 || Pen.Style == TPenStyle::psClear) return;
    UseRop(Pen.Mode == TPenMode::pmNotXor);
    UsePenOfCanvas();
    Check(EmitPolyline(points));
}

void MetafileCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    UseRop(Pen.Mode == TPenMode::pmNotXor);
    UsePenOfCanvas();
    UseBrush(true);
    Check(EmitPolygon(points));
}

void MetafileCanvas::Rectangle(const TRect& rect) {
    const TRect r = Normalized(rect);
    if (IsEmpty(r)) return;
    UseRop(Pen.Mode == TPenMode::pmNotXor);
    UsePenOfCanvas();
    UseBrush(true);
    Check(EmitRectangle(r));
}

void MetafileCanvas::Ellipse(const TRect& rect) {
    const TRect r = Normalized(rect);
    if (IsEmpty(r)) return;
    UseRop(Pen.Mode == TPenMode::pmNotXor);
    UsePenOfCanvas();
    UseBrush(true);
    Check(EmitEllipse(r));
}

void MetafileCanvas::Arc(const TRect& rect, int x3, int y3, int x4, int y4) {
    const TRect r = Normalized(rect);
    if (IsEmpty(r) || Pen.Style == TPenStyle::psClear) return;
    UseRop(Pen.Mode == TPenMode::pmNotXor);
    UsePenOfCanvas();
    Check(EmitArc(r, {x3, y3}, {x4, y4}));
}

void MetafileCanvas::FillRect(const TRect& rect) {
    const TRect r = Normalized(rect);
    if (IsEmpty(r) || Brush.Style == TBrushStyle::bsClear) return;
    // A polygon without an outline covers exactly the rectangle's pixels on every player; a
    // rectangle record without a pen would lose a row and a column on some of them.
    UseRop(false);
    UseNullPen();
    UseBrush(true);
    Check(
        EmitPolygon({{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}}));
}

// ---- text --------------------------------------------------------------------------------

void MetafileCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    const std::vector<char32_t> codePoints = DecodeUtf8(text);
    const QFontMetrics& m = Metrics();
    // Each character's advance as the prefix widths give it, so that the whole run is exactly
    // as wide as TextWidth says.
    std::vector<int> advances;
    advances.reserve(codePoints.size());
    int previous = 0;
    for (size_t i = 1; i <= codePoints.size(); ++i) {
        const int width = m.horizontalAdvance(ToQString(codePoints, i));
        advances.push_back(width - previous);
        previous = width;
    }
    const int ascent = m.ascent();
    const int height = m.height();
    if (Brush.Style == TBrushStyle::bsSolid) FillRect({x, y, x + previous, y + height});
    UseRop(false);
    // Runs of the ordinary font and of "Symbol", each starting where the whole text's
    // advances put it.
    int runX = x;
    for (size_t begin = 0; begin < codePoints.size();) {
        const bool symbol = InSymbolFont(codePoints[begin]);
        size_t end = begin + 1;
        while (end < codePoints.size() && InSymbolFont(codePoints[end]) == symbol)
            ++end;
        const std::vector<char32_t> run(codePoints.begin() + begin, codePoints.begin() + end);
        const std::vector<int> runAdvances(advances.begin() + begin, advances.begin() + end);
        UseFont(symbol ? SymbolCharset : CharsetFor(run), symbol);
        Check(EmitText(runX, y + ascent, run, runAdvances));
        for (int a : runAdvances)
            runX += a;
        begin = end;
    }
}

int MetafileCanvas::TextWidth(const std::string& text) {
    return Metrics().horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int MetafileCanvas::TextHeight(const std::string&) {
    return Metrics().height();
}

// ---- clipping ----------------------------------------------------------------------------

TRect MetafileCanvas::ClipRect() const {
    return clip_ ? *clip_ : Rect(0, 0, width_, height_);
}

void MetafileCanvas::SetClip(const TRect& r) {
    ClearClip();
    Check(SaveDC());
    clip_ = r;
    Check(IntersectClip(IsEmpty(r) ? Rect(r.Left, r.Top, r.Left, r.Top) : r));
}

void MetafileCanvas::ClearClip() {
    if (!clip_) return;
    Check(RestoreDC());
    clip_.reset();
    // The restored state selects the objects of the moment the clip was saved; the present
    // ones come back before the replaced ones go.
    for (Slot* slot : {&penSlot_, &brushSlot_, &fontSlot_})
        if (slot->Present) Check(SelectObject(slot->Handle));
    for (uint32_t handle : deferred_)
        Check(DeleteObject(handle));
    deferred_.clear();
    notXor_.reset();
    textColor_.reset();
}

} // namespace dorvane
