#include "output/qt/WmfCanvas.h"

#include "output/MetafileText.h"

#include <uwmf.h>

#include <algorithm>
#include <cstring>

namespace dorvane {

struct WmfCanvas::Device {
    WMFTRACK* Track = nullptr;
    WMFHANDLES* Handles = nullptr;
};

namespace {

constexpr int TwipsPerInch = 1440;

int16_t Clamp16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

U_POINT16 Point16(TPoint p) {
    return point16_set(Clamp16(p.X), Clamp16(p.Y));
}

U_COLORREF ColorRef(TColor c) {
    return colorref3_set(static_cast<uint8_t>(GetRValue(c)), static_cast<uint8_t>(GetGValue(c)),
                         static_cast<uint8_t>(GetBValue(c)));
}

U_RECT16 Rect16(const TRect& r) {
    U_RECT16 out;
    out.left = Clamp16(r.Left);
    out.top = Clamp16(r.Top);
    out.right = Clamp16(r.Right);
    out.bottom = Clamp16(r.Bottom);
    return out;
}

std::vector<U_POINT16> Points16(const std::vector<TPoint>& points) {
    std::vector<U_POINT16> out;
    out.reserve(points.size());
    for (TPoint p : points)
        out.push_back(Point16(p));
    return out;
}

uint16_t PenStyle(TPenStyle s) {
    switch (s) {
    case TPenStyle::psDash:
        return U_PS_DASH;
    case TPenStyle::psDot:
        return U_PS_DOT;
    case TPenStyle::psClear:
        return U_PS_NULL;
    default:
        return U_PS_SOLID;
    }
}

// A record holds at most 32767 points; longer runs go out in pieces that share their ends.
constexpr size_t MaxPointsPerRecord = 8000;

} // namespace

WmfCanvas::WmfCanvas(const std::string& fileName, int width, int height, int widthMm, int heightMm)
    : MetafileCanvas(width, height), device_(std::make_unique<Device>()) {
    if (wmf_start(fileName.c_str(), 1 << 16, 1 << 16, &device_->Track) != 0 ||
        wmf_htable_create(128, 128, &device_->Handles) != 0) {
        Check(false);
        return;
    }
    // The placeable header's box is the physical size in twips.
    U_PAIRF size{static_cast<float>(widthMm / 25.4), static_cast<float>(heightMm / 25.4)};
    char* header = U_WMRHEADER_set(&size, TwipsPerInch);
    Check(header &&
          wmf_header_append(reinterpret_cast<U_METARECORD*>(header), device_->Track, 1) == 0);
    Check(Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC)));
    Check(Append(U_WMRSETWINDOWORG_set(point16_set(0, 0))));
    Check(Append(U_WMRSETWINDOWEXT_set(point16_set(Clamp16(width), Clamp16(height)))));
    Check(Append(U_WMRSETBKMODE_set(U_TRANSPARENT)));
    Check(Append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT)));
    Check(Append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE)));
}

WmfCanvas::~WmfCanvas() {
    Free();
}

void WmfCanvas::Free() {
    if (device_->Track) wmf_free(&device_->Track);
    if (device_->Handles) wmf_htable_free(&device_->Handles);
    device_->Track = nullptr;
    device_->Handles = nullptr;
}

bool WmfCanvas::IsOpen() const {
    return device_->Track != nullptr;
}

bool WmfCanvas::EmitEndOfFile() {
    return Append(U_WMREOF_set());
}

bool WmfCanvas::Close(bool write) {
    const bool written = write && wmf_finish(device_->Track) == 0;
    Free();
    return written;
}

bool WmfCanvas::Append(char* record) {
    if (!record || !device_->Track) {
        free(record);
        return false;
    }
    return wmf_append(reinterpret_cast<U_METARECORD*>(record), device_->Track, 1) == 0;
}

bool WmfCanvas::CreatePen(const PenKey& pen, uint32_t& handle) {
    const U_PEN p = U_PEN_set(PenStyle(pen.Style), static_cast<uint16_t>(Clamp16(pen.Width)),
                              ColorRef(pen.Color));
    return device_->Handles && Append(wcreatepenindirect_set(&handle, device_->Handles, p));
}

bool WmfCanvas::CreateBrush(const BrushKey& brush, uint32_t& handle) {
    const U_WLOGBRUSH lb =
        U_WLOGBRUSH_set(brush.Solid ? U_BS_SOLID : U_BS_NULL, ColorRef(brush.Color), 0);
    return device_->Handles && Append(wcreatebrushindirect_set(&handle, device_->Handles, lb));
}

bool WmfCanvas::CreateFont(const FontKey& font, uint32_t& handle) {
    if (!device_->Handles) return false;
    // The face name is stored in the font's code page too.
    std::string face = ToEightBit(DecodeUtf8(font.Font.Name)).Bytes;
    face.resize(std::min<size_t>(face.size(), 31));
    U_FONT* f = U_FONT_set(Clamp16(-font.PixelHeight), 0, 0, 0,
                           font.Font.Style.Bold ? U_FW_BOLD : U_FW_NORMAL, font.Font.Style.Italic,
                           font.Font.Style.Underline, font.Font.Style.StrikeOut, font.Charset,
                           U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                           U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
    if (!f) return false;
    const bool done = Append(wcreatefontindirect_set(&handle, device_->Handles, f));
    free(f);
    return done;
}

bool WmfCanvas::SelectObject(uint32_t handle) {
    return device_->Handles && Append(wselectobject_set(handle, device_->Handles));
}

bool WmfCanvas::DeleteObject(uint32_t handle) {
    return device_->Handles && Append(wdeleteobject_set(&handle, device_->Handles));
}

bool WmfCanvas::SetNotXor(bool notXor) {
    return Append(U_WMRSETROP2_set(notXor ? U_R2_NOTXORPEN : U_R2_COPYPEN));
}

bool WmfCanvas::SetTextColor(TColor color) {
    return Append(U_WMRSETTEXTCOLOR_set(ColorRef(color)));
}

bool WmfCanvas::SaveDC() {
    return Append(U_WMRSAVEDC_set());
}

bool WmfCanvas::RestoreDC() {
    return Append(U_WMRRESTOREDC_set(-1));
}

bool WmfCanvas::IntersectClip(const TRect& r) {
    return Append(U_WMRINTERSECTCLIPRECT_set(Rect16(r)));
}

bool WmfCanvas::EmitPolyline(const std::vector<TPoint>& points) {
    // Some players skip two-point polylines; a move and a line draw the same pixels.
    if (points.size() == 2)
        return Append(U_WMRMOVETO_set(Point16(points[0]))) &&
               Append(U_WMRLINETO_set(Point16(points[1])));
    const std::vector<U_POINT16> pts = Points16(points);
    bool done = true;
    for (size_t start = 0; start + 1 < pts.size(); start += MaxPointsPerRecord - 1) {
        const size_t count = std::min(MaxPointsPerRecord, pts.size() - start);
        done = Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(count), pts.data() + start)) && done;
    }
    return done;
}

bool WmfCanvas::EmitPolygon(const std::vector<TPoint>& points) {
    if (points.size() > MaxPointsPerRecord) return false;
    const std::vector<U_POINT16> pts = Points16(points);
    return Append(U_WMRPOLYGON_set(static_cast<uint16_t>(pts.size()), pts.data()));
}

bool WmfCanvas::EmitRectangle(const TRect& r) {
    return Append(U_WMRRECTANGLE_set(Rect16(r)));
}

bool WmfCanvas::EmitEllipse(const TRect& r) {
    return Append(U_WMRELLIPSE_set(Rect16(r)));
}

bool WmfCanvas::EmitArc(const TRect& r, TPoint start, TPoint end) {
    return Append(U_WMRARC_set(Point16(start), Point16(end), Rect16(r)));
}

bool WmfCanvas::EmitText(int x, int baseline, const std::vector<char32_t>& text,
                         const std::vector<int>& advances) {
    std::string bytes;
    if (!text.empty() && InSymbolFont(text.front()))
        for (char32_t c : text)
            bytes.push_back(static_cast<char>(SymbolByte(c).value_or('?')));
    else
        bytes = ToEightBit(text).Bytes;
    if (bytes.size() > 32000) bytes.resize(32000);
    std::vector<int16_t> dx;
    dx.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        dx.push_back(Clamp16(advances[i]));
    const U_RECT16 none{};
    return Append(U_WMREXTTEXTOUT_set(point16_set(Clamp16(x), Clamp16(baseline)),
                                      static_cast<int16_t>(bytes.size()), U_ETO_NONE, bytes.data(),
                                      dx.data(), none));
}

uint8_t WmfCanvas::CharsetFor(const std::vector<char32_t>& text) const {
    return ToEightBit(text).Charset;
}

// Players widely ignore a font's character set but honour "Symbol".
bool WmfCanvas::InSymbolFont(char32_t c) const {
    return SymbolByte(c).has_value();
}

} // namespace dorvane
