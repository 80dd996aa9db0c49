#include "output/qt/EmfCanvas.h"

#include "output/MetafileText.h"
#include "platform/Geometry.h"

#include <uemf.h>

#include <algorithm>

namespace dorvane {

struct EmfCanvas::Device {
    EMFTRACK* Track = nullptr;
    EMFHANDLES* Handles = nullptr;
    // The reference device's extent against the drawing's, for the bounds records declare.
    U_SIZEL DeviceSize{1, 1};
    U_SIZEL DrawingSize{1, 1};

    // A record's inclusive bounds, in the reference device's pixels.
    U_RECTL DeviceBounds(const std::vector<TPoint>& points) const;
};

namespace {

// The reference device has square pixels, so that players that scale the picture uniformly
// from its header still fit the whole drawing into the frame.
constexpr int DevicePixelsPerMm = 10;

U_COLORREF ColorRef(TColor c) {
    return colorref3_set(static_cast<uint8_t>(GetRValue(c)), static_cast<uint8_t>(GetGValue(c)),
                         static_cast<uint8_t>(GetBValue(c)));
}

U_RECTL RectL(const TRect& r) {
    U_RECTL rl;
    rl.left = r.Left;
    rl.top = r.Top;
    rl.right = r.Right;
    rl.bottom = r.Bottom;
    return rl;
}

// The inclusive bounds of points, in their own units.
U_RECTL Bounds(const std::vector<TPoint>& points) {
    TRect box = BoundingBox(points, 0); // right and bottom just outside
    box.Right -= 1;
    box.Bottom -= 1;
    return RectL(box);
}

std::vector<U_POINTL> PointsL(const std::vector<TPoint>& points) {
    std::vector<U_POINTL> out;
    out.reserve(points.size());
    for (TPoint p : points)
        out.push_back(point32_set(p.X, p.Y));
    return out;
}

uint32_t PenStyle(TPenStyle s) {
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

std::u16string Utf16Of(const std::string& utf8) {
    return ToUtf16(DecodeUtf8(utf8));
}

} // namespace

U_RECTL EmfCanvas::Device::DeviceBounds(const std::vector<TPoint>& points) const {
    const U_RECTL b = Bounds(points);
    auto scale = [](int32_t v, int32_t device, int32_t drawing) {
        return static_cast<int32_t>(static_cast<int64_t>(v) * device / drawing);
    };
    return {scale(b.left, DeviceSize.cx, DrawingSize.cx),
            scale(b.top, DeviceSize.cy, DrawingSize.cy),
            scale(b.right, DeviceSize.cx, DrawingSize.cx),
            scale(b.bottom, DeviceSize.cy, DrawingSize.cy)};
}

EmfCanvas::EmfCanvas(const std::string& fileName, int width, int height, int widthMm, int heightMm,
                     const MetafileDescription& description)
    : MetafileCanvas(width, height), device_(std::make_unique<Device>()) {
    if (emf_start(fileName.c_str(), 1 << 16, 1 << 16, &device_->Track) != 0 ||
        emf_htable_create(128, 128, &device_->Handles) != 0) {
        Check(false);
        return;
    }
    // "creator\0title\0\0", counted with its terminators.
    std::u16string text = Utf16Of(description.Creator);
    text.push_back(0);
    text += Utf16Of(description.Title);
    text.push_back(0);
    text.push_back(0);
    std::vector<uint16_t> desc(text.begin(), text.end());

    const U_SIZEL device = sizel_set(std::max(1, widthMm * DevicePixelsPerMm),
                                     std::max(1, heightMm * DevicePixelsPerMm));
    device_->DeviceSize = device;
    device_->DrawingSize = sizel_set(std::max(1, width), std::max(1, height));
    const U_RECTL bounds{0, 0, device.cx - 1, device.cy - 1};
    const U_RECTL frame{0, 0, widthMm * 100, heightMm * 100};
    Check(Append(U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(desc.size()),
                                 desc.data(), device, sizel_set(widthMm, heightMm), 0)));
    // The drawing's pixels stretched over the whole frame.
    Check(Append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC)));
    Check(Append(U_EMRSETWINDOWORGEX_set(point32_set(0, 0))));
    Check(Append(U_EMRSETWINDOWEXTEX_set(device_->DrawingSize)));
    Check(Append(U_EMRSETVIEWPORTORGEX_set(point32_set(0, 0))));
    Check(Append(U_EMRSETVIEWPORTEXTEX_set(device)));
    Check(Append(U_EMRSETBKMODE_set(U_TRANSPARENT)));
    Check(Append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT)));
    Check(Append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE)));
}

EmfCanvas::~EmfCanvas() {
    Free();
}

void EmfCanvas::Free() {
    if (device_->Track) emf_free(&device_->Track);
    if (device_->Handles) emf_htable_free(&device_->Handles);
    device_->Track = nullptr;
    device_->Handles = nullptr;
}

bool EmfCanvas::IsOpen() const {
    return device_->Track != nullptr;
}

bool EmfCanvas::EmitEndOfFile() {
    return Append(U_EMREOF_set(0, nullptr, device_->Track));
}

bool EmfCanvas::Close(bool write) {
    const bool written = write && emf_finish(device_->Track, device_->Handles) == 0;
    Free();
    return written;
}

bool EmfCanvas::Append(char* record) {
    if (!record || !device_->Track) {
        free(record);
        return false;
    }
    return emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), device_->Track, 1) == 0;
}

bool EmfCanvas::CreatePen(const PenKey& pen, uint32_t& handle) {
    const U_LOGPEN lp =
        logpen_set(PenStyle(pen.Style), point32_set(pen.Width, 0), ColorRef(pen.Color));
    return device_->Handles && Append(createpen_set(&handle, device_->Handles, lp));
}

bool EmfCanvas::CreateBrush(const BrushKey& brush, uint32_t& handle) {
    const U_LOGBRUSH lb =
        logbrush_set(brush.Solid ? U_BS_SOLID : U_BS_NULL, ColorRef(brush.Color), 0);
    return device_->Handles && Append(createbrushindirect_set(&handle, device_->Handles, lb));
}

bool EmfCanvas::CreateFont(const FontKey& font, uint32_t& handle) {
    if (!device_->Handles) return false;
    std::u16string face = Utf16Of(font.Font.Name);
    face.resize(std::min<size_t>(face.size(), U_LF_FACESIZE - 1));
    face.push_back(0);
    std::vector<uint16_t> faceName(face.begin(), face.end());
    // A negative height is the em height, as the screen's pixel-sized fonts are.
    const U_LOGFONT lf =
        logfont_set(-font.PixelHeight, 0, 0, 0, font.Font.Style.Bold ? U_FW_BOLD : U_FW_NORMAL,
                    font.Font.Style.Italic, font.Font.Style.Underline, font.Font.Style.StrikeOut,
                    font.Charset, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                    U_DEFAULT_PITCH | U_FF_DONTCARE, faceName.data());
    return Append(extcreatefontindirectw_set(&handle, device_->Handles,
                                             reinterpret_cast<const char*>(&lf), nullptr));
}

bool EmfCanvas::SelectObject(uint32_t handle) {
    return device_->Handles && Append(selectobject_set(handle, device_->Handles));
}

bool EmfCanvas::DeleteObject(uint32_t handle) {
    return device_->Handles && Append(deleteobject_set(&handle, device_->Handles));
}

bool EmfCanvas::SetNotXor(bool notXor) {
    return Append(U_EMRSETROP2_set(notXor ? U_R2_NOTXORPEN : U_R2_COPYPEN));
}

bool EmfCanvas::SetTextColor(TColor color) {
    return Append(U_EMRSETTEXTCOLOR_set(ColorRef(color)));
}

bool EmfCanvas::SaveDC() {
    return Append(U_EMRSAVEDC_set());
}

bool EmfCanvas::RestoreDC() {
    return Append(U_EMRRESTOREDC_set(-1));
}

bool EmfCanvas::IntersectClip(const TRect& r) {
    return Append(U_EMRINTERSECTCLIPRECT_set(RectL(r)));
}

bool EmfCanvas::EmitPolyline(const std::vector<TPoint>& points) {
    const std::vector<U_POINTL> pts = PointsL(points);
    return Append(U_EMRPOLYLINE_set(device_->DeviceBounds(points),
                                    static_cast<uint32_t>(pts.size()), pts.data()));
}

bool EmfCanvas::EmitPolygon(const std::vector<TPoint>& points) {
    const std::vector<U_POINTL> pts = PointsL(points);
    return Append(U_EMRPOLYGON_set(device_->DeviceBounds(points), static_cast<uint32_t>(pts.size()),
                                   pts.data()));
}

bool EmfCanvas::EmitRectangle(const TRect& r) {
    return Append(U_EMRRECTANGLE_set(RectL(r)));
}

bool EmfCanvas::EmitEllipse(const TRect& r) {
    return Append(U_EMRELLIPSE_set(RectL(r)));
}

bool EmfCanvas::EmitArc(const TRect& r, TPoint start, TPoint end) {
    return Append(U_EMRARC_set(RectL(r), point32_set(start.X, start.Y), point32_set(end.X, end.Y)));
}

bool EmfCanvas::EmitText(int x, int baseline, const std::vector<char32_t>& text,
                         const std::vector<int>& advances) {
    // One spacing value per UTF-16 unit: a surrogate pair's second unit advances nothing.
    std::vector<uint16_t> units;
    std::vector<uint32_t> dx;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::u16string u = ToUtf16({text[i]});
        for (size_t k = 0; k < u.size(); ++k) {
            units.push_back(u[k]);
            dx.push_back(k == 0 ? static_cast<uint32_t>(std::max(0, advances[i])) : 0);
        }
    }
    const U_RECTL none{0, 0, -1, -1};
    char* emrtext = emrtext_set(point32_set(x, baseline), static_cast<U_NUM_STR>(units.size()), 2,
                                units.data(), U_ETO_NONE, none, dx.data());
    if (!emrtext) return false;
    // A text record's bounds are not read by players.
    char* record = U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                        reinterpret_cast<PU_EMRTEXT>(emrtext));
    free(emrtext);
    return Append(record);
}

uint8_t EmfCanvas::CharsetFor(const std::vector<char32_t>&) const {
    return U_DEFAULT_CHARSET;
}

} // namespace dorvane
