#include "support/RecordingCanvas.h"

namespace dorvane::test {

namespace {

int CodePoints(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

RecordingCanvas::RecordingCanvas(int width, int height) : width_(width), height_(height) {}

CanvasOp& RecordingCanvas::Record(const char* kind) {
    CanvasOp& op = Ops.emplace_back();
    op.Kind = kind;
    op.Pen = Pen;
    op.Brush = Brush;
    op.Font = Font;
    return op;
}

std::vector<CanvasOp> RecordingCanvas::OpsOfKind(const std::string& kind) const {
    std::vector<CanvasOp> found;
    for (const CanvasOp& op : Ops)
        if (op.Kind == kind) found.push_back(op);
    return found;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> texts;
    for (const CanvasOp& op : Ops)
        if (op.Kind == "TextOut") texts.push_back(op.Text);
    return texts;
}

void RecordingCanvas::Clear() {
    Ops.clear();
}

void RecordingCanvas::LineTo(int x, int y) {
    Record("LineTo").Points = {PenPos, {x, y}};
    PenPos = {x, y};
}

void RecordingCanvas::Polyline(const std::vector<TPoint>& points) {
    Record("Polyline").Points = points;
}

void RecordingCanvas::Polygon(const std::vector<TPoint>& points) {
    Record("Polygon").Points = points;
}

void RecordingCanvas::Rectangle(const TRect& r) {
    Record("Rectangle").R = r;
}

void RecordingCanvas::Ellipse(const TRect& r) {
    Record("Ellipse").R = r;
}

void RecordingCanvas::Arc(const TRect& r, int x3, int y3, int x4, int y4) {
    CanvasOp& op = Record("Arc");
    op.R = r;
    op.Points = {{x3, y3}, {x4, y4}};
}

void RecordingCanvas::FillRect(const TRect& r) {
    Record("FillRect").R = r;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
    CanvasOp& op = Record("TextOut");
    op.Points = {{x, y}};
    op.Text = text;
}

int RecordingCanvas::TextWidth(const std::string& text) {
    const auto it = Widths.find(text);
    return it != Widths.end() ? it->second : CharWidth * CodePoints(text);
}

int RecordingCanvas::TextHeight(const std::string& text) {
    const auto it = Heights.find(text);
    return it != Heights.end() ? it->second : LineHeight;
}

TRect RecordingCanvas::ClipRect() const {
    return clipped_ ? clip_ : Rect(0, 0, width_, height_);
}

void RecordingCanvas::SetClip(const TRect& r) {
    Record("SetClip").R = r;
    clipped_ = true;
    clip_ = r;
}

void RecordingCanvas::ClearClip() {
    Record("ClearClip");
    clipped_ = false;
}

} // namespace dorvane::test
