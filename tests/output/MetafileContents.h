#pragma once
// EMF and WMF pictures read back record by record: the EMF through the metafile library's
// record layouts, the WMF as a player reads it (headers, records, object table, the pen and font
// of each stroke and text).

#include "platform/Canvas.h"

#include <uwmf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace dorvane::test {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::u16string Utf16At(const char* p, size_t count) {
    std::u16string s(count, u'\0');
    std::memcpy(s.data(), p, count * 2);
    return s;
}

struct EmfContents {
    U_EMRHEADER Header{};
    std::u16string Description;
    std::vector<std::vector<TPoint>> Polylines;
    std::vector<std::u16string> Texts;
    std::vector<uint32_t> Types;
    uint32_t MapMode = 0;
    U_SIZEL WindowExt{};
    U_SIZEL ViewportExt{};
};

inline EmfContents ParseEmf(const std::string& bytes) {
    EmfContents out;
    size_t at = 0;
    while (at + sizeof(U_EMR) <= bytes.size()) {
        U_EMR emr;
        std::memcpy(&emr, bytes.data() + at, sizeof emr);
        if (emr.nSize < sizeof(U_EMR) || at + emr.nSize > bytes.size()) {
            ADD_FAILURE() << "record overruns the file at " << at;
            break;
        }
        const char* rec = bytes.data() + at;
        out.Types.push_back(emr.iType);
        if (emr.iType == U_EMR_HEADER) {
            std::memcpy(&out.Header, rec, std::min<size_t>(sizeof out.Header, emr.nSize));
            out.Description = Utf16At(rec + out.Header.offDescription, out.Header.nDescription);
        } else if (emr.iType == U_EMR_SETMAPMODE) {
            out.MapMode = reinterpret_cast<const U_EMRSETMAPMODE*>(rec)->iMode;
        } else if (emr.iType == U_EMR_SETWINDOWEXTEX) {
            out.WindowExt = reinterpret_cast<const U_EMRSETWINDOWEXTEX*>(rec)->szlExtent;
        } else if (emr.iType == U_EMR_SETVIEWPORTEXTEX) {
            out.ViewportExt = reinterpret_cast<const U_EMRSETVIEWPORTEXTEX*>(rec)->szlExtent;
        } else if (emr.iType == U_EMR_POLYLINE) {
            const auto* pl = reinterpret_cast<const U_EMRPOLYLINE*>(rec);
            std::vector<TPoint> points;
            for (uint32_t i = 0; i < pl->cptl; ++i)
                points.push_back({pl->aptl[i].x, pl->aptl[i].y});
            out.Polylines.push_back(points);
        } else if (emr.iType == U_EMR_EXTTEXTOUTW) {
            const auto* t = reinterpret_cast<const U_EMREXTTEXTOUTW*>(rec);
            out.Texts.push_back(Utf16At(rec + t->emrtext.offString, t->emrtext.nChars));
        }
        if (emr.iType == U_EMR_EOF) break;
        at += emr.nSize;
    }
    return out;
}

// An old-style metafile read as a player reads it, record by record, without the library that
// wrote it: the placeable header and its checksum, the standard header, each record's size and
// kind, the object table, and the pen and font selected when each thing is drawn. What does not
// hold together is a failure at the record where it shows.
struct WmfPen {
    uint16_t Style = 0;
    int Width = 0;
    uint32_t Color = 0; // red in the low byte, then green, then blue
};

struct WmfFont {
    uint8_t Charset = 0;
    std::string Face;
};

struct WmfPlaceable {
    uint32_t Key = 0;
    uint16_t Handle = 0;
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint16_t Inch = 0;
    uint32_t Reserved = 0;
    uint16_t Checksum = 0;
    uint16_t XorOfTheTenWordsBefore = 0;
};

struct WmfHeader {
    uint16_t Type = 0, HeaderWords = 0, Version = 0;
    uint32_t FileWords = 0;
    uint16_t Objects = 0;
    uint32_t MaxRecordWords = 0;
    uint16_t Members = 0;
};

// A polyline, or a line from the current position, with the pen it was drawn with.
struct WmfStroke {
    std::vector<TPoint> Points;
    std::optional<WmfPen> Pen;
};

struct WmfText {
    std::string Bytes;
    int X = 0;
    int Width = 0; // the sum of its advances
    std::optional<WmfFont> Font;
};

struct WmfContents {
    WmfPlaceable Placeable;
    WmfHeader Header;
    TPoint WindowExt{};
    std::vector<uint16_t> Functions; // each record's kind, in order
    uint32_t LargestRecordWords = 0;
    size_t RecordBytes = 0; // the header and the records after the placeable header
    int ObjectSlots = 0;    // the most slots of the object table in use at once
    std::vector<WmfStroke> Polylines, Lines;
    std::vector<WmfText> Texts;
    bool Ended = false;
};

// The record kinds written: state, objects, drawing.
enum WmfFunction : uint16_t {
    WmfEof = 0x0000,
    WmfSetBkMode = 0x0102,
    WmfSetMapMode = 0x0103,
    WmfSetRop2 = 0x0104,
    WmfSetPolyFillMode = 0x0106,
    WmfSaveDc = 0x001E,
    WmfRestoreDc = 0x0127,
    WmfSelectObject = 0x012D,
    WmfSetTextAlign = 0x012E,
    WmfDeleteObject = 0x01F0,
    WmfSetTextColor = 0x0209,
    WmfSetWindowOrg = 0x020B,
    WmfSetWindowExt = 0x020C,
    WmfLineTo = 0x0213,
    WmfMoveTo = 0x0214,
    WmfCreatePenIndirect = 0x02FA,
    WmfCreateFontIndirect = 0x02FB,
    WmfCreateBrushIndirect = 0x02FC,
    WmfPolygon = 0x0324,
    WmfPolyline = 0x0325,
    WmfIntersectClipRect = 0x0416,
    WmfRectangle = 0x041B,
    WmfEllipse = 0x0418,
    WmfArc = 0x0817,
    WmfExtTextOut = 0x0A32,
};

class WmfReader {
  public:
    explicit WmfReader(const std::string& bytes) : bytes_(bytes) {}

    WmfContents Read() {
        if (bytes_.size() < 22 + 18) {
            ADD_FAILURE() << "shorter than its two headers: " << bytes_.size() << " bytes";
            return out_;
        }
        WmfPlaceable& p = out_.Placeable;
        p.Key = U32(0);
        p.Handle = U16(4);
        p.Left = S16(6);
        p.Top = S16(8);
        p.Right = S16(10);
        p.Bottom = S16(12);
        p.Inch = U16(14);
        p.Reserved = U32(16);
        p.Checksum = U16(20);
        for (size_t i = 0; i < 10; ++i)
            p.XorOfTheTenWordsBefore ^= U16(2 * i);

        WmfHeader& h = out_.Header;
        h.Type = U16(22);
        h.HeaderWords = U16(24);
        h.Version = U16(26);
        h.FileWords = U32(28);
        h.Objects = U16(32);
        h.MaxRecordWords = U32(34);
        h.Members = U16(38);
        out_.RecordBytes = bytes_.size() - 22;

        size_t at = 22 + 2 * size_t{h.HeaderWords};
        while (!out_.Ended) {
            if (at + 6 > bytes_.size()) {
                ADD_FAILURE() << "the records end at " << at << " without an end-of-file record";
                break;
            }
            const uint32_t words = U32(at);
            const uint16_t function = U16(at + 4);
            if (words < 3 || at + 2 * size_t{words} > bytes_.size()) {
                ADD_FAILURE() << "record " << std::hex << function << " at " << std::dec << at
                              << " has " << words << " words, past the file's end";
                break;
            }
            out_.Functions.push_back(function);
            out_.LargestRecordWords = std::max(out_.LargestRecordWords, words);
            Record(at, words, function);
            at += 2 * size_t{words};
        }
        if (at != bytes_.size())
            ADD_FAILURE() << bytes_.size() - at << " bytes after the end-of-file record";
        return out_;
    }

  private:
    const std::string& bytes_;
    WmfContents out_;
    // The object table: a created object takes the lowest free slot.
    struct Object {
        uint16_t Kind = 0; // the function that created it
        WmfPen Pen;
        WmfFont Font;
    };
    std::vector<std::optional<Object>> slots_;
    std::optional<size_t> pen_, font_, brush_;
    std::optional<TPoint> position_;

    uint16_t U16(size_t at) const {
        uint16_t v;
        std::memcpy(&v, bytes_.data() + at, 2);
        return v;
    }
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return U16(at) | uint32_t{U16(at + 2)} << 16; }

    void Record(size_t at, uint32_t words, uint16_t function) {
        const size_t params = at + 6; // after the size and the function
        // The size a record of this kind must have, where its parameters fix it.
        auto expectWords = [&](size_t expected) {
            if (words != expected)
                ADD_FAILURE() << "record " << std::hex << function << std::dec << " at " << at
                              << " has " << words << " words, not " << expected;
            return words == expected;
        };
        switch (function) {
        case WmfEof:
            expectWords(3);
            out_.Ended = true;
            break;
        case WmfSetMapMode:
        case WmfRestoreDc:
            expectWords(4);
            break;
        case WmfSetBkMode:
        case WmfSetRop2:
        case WmfSetPolyFillMode:
        case WmfSetTextAlign:
            // The mode, and an unused word that some writers leave out.
            if (words != 4) expectWords(5);
            break;
        case WmfSaveDc:
            expectWords(3);
            break;
        case WmfSetTextColor:
            expectWords(5);
            break;
        case WmfSetWindowOrg:
            expectWords(5);
            break;
        case WmfSetWindowExt:
            if (expectWords(5)) out_.WindowExt = {S16(params + 2), S16(params)}; // y first
            break;
        case WmfIntersectClipRect:
        case WmfRectangle:
        case WmfEllipse:
            expectWords(7);
            break;
        case WmfArc:
            expectWords(11);
            break;
        case WmfMoveTo:
        case WmfLineTo:
            if (expectWords(5)) {
                const TPoint to{S16(params + 2), S16(params)}; // y first
                if (function == WmfLineTo) {
                    if (!position_) ADD_FAILURE() << "a line at " << at << " from nowhere";
                    out_.Lines.push_back({{position_.value_or(to), to}, SelectedPen()});
                }
                position_ = to;
            }
            break;
        case WmfPolyline:
        case WmfPolygon: {
            if (words < 4 && !expectWords(4)) break; // no room for the count
            const uint16_t count = U16(params);
            if (!expectWords(4 + 2 * size_t{count})) break;
            WmfStroke stroke{{}, SelectedPen()};
            for (uint16_t i = 0; i < count; ++i)
                stroke.Points.push_back({S16(params + 2 + 4 * i), S16(params + 4 + 4 * i)});
            if (function == WmfPolyline) out_.Polylines.push_back(stroke);
            break;
        }
        case WmfExtTextOut: {
            if (words < 7 && !expectWords(7)) break; // no room for the position and length
            const int16_t length = S16(params + 4);
            const uint16_t options = U16(params + 6);
            const bool rect = options & 0x0006; // opaque or clipped
            const size_t text = params + 8 + (rect ? 8 : 0);
            // The string padded to whole words, then one advance per byte.
            if (length < 0 || !expectWords(7 + (rect ? 4 : 0) + (length + 1) / 2 + length)) break;
            WmfText t;
            t.Bytes = bytes_.substr(text, length);
            t.X = S16(params + 2);
            for (int16_t i = 0; i < length; ++i)
                t.Width += S16(text + 2 * ((length + 1) / 2) + 2 * i);
            if (!font_) ADD_FAILURE() << "text at " << at << " without a font";
            if (font_) t.Font = slots_[*font_]->Font;
            out_.Texts.push_back(t);
            break;
        }
        case WmfCreatePenIndirect: {
            if (!expectWords(8)) break;
            Object o;
            o.Kind = function;
            o.Pen = {U16(params), S16(params + 2), U32(params + 6)};
            Create(o);
            break;
        }
        case WmfCreateBrushIndirect:
            if (expectWords(7)) {
                Object o;
                o.Kind = function;
                Create(o);
            }
            break;
        case WmfCreateFontIndirect: {
            // 18 bytes of metrics, then the face name, ending in a zero within 32 bytes.
            const size_t name = params + 18;
            const size_t end = at + 2 * size_t{words};
            const size_t zero = bytes_.find('\0', name);
            if (words < 3 + 9 + 1 || zero == std::string::npos || zero >= end ||
                zero - name >= 32) {
                ADD_FAILURE() << "a font at " << at << " whose face name has no end";
                break;
            }
            Object o;
            o.Kind = function;
            o.Font = {static_cast<uint8_t>(bytes_[params + 13]), bytes_.substr(name, zero - name)};
            Create(o);
            break;
        }
        case WmfSelectObject:
            if (expectWords(4)) Select(at, U16(params));
            break;
        case WmfDeleteObject:
            if (expectWords(4)) Delete(at, U16(params));
            break;
        default:
            ADD_FAILURE() << "record of an unexpected kind " << std::hex << function << std::dec
                          << " at " << at;
        }
    }

    std::optional<WmfPen> SelectedPen() const {
        if (!pen_) return std::nullopt;
        return slots_[*pen_]->Pen;
    }

    void Create(const Object& o) {
        const auto free = std::find(slots_.begin(), slots_.end(), std::nullopt);
        if (free == slots_.end())
            slots_.push_back(o);
        else
            *free = o;
        const int used = static_cast<int>(std::count_if(
            slots_.begin(), slots_.end(), [](const auto& s) { return s.has_value(); }));
        out_.ObjectSlots = std::max(out_.ObjectSlots, used);
    }

    void Select(size_t at, uint16_t slot) {
        if (slot >= slots_.size() || !slots_[slot]) {
            ADD_FAILURE() << "record at " << at << " selects the empty slot " << slot;
            return;
        }
        switch (slots_[slot]->Kind) {
        case WmfCreatePenIndirect:
            pen_ = slot;
            break;
        case WmfCreateFontIndirect:
            font_ = slot;
            break;
        default:
            brush_ = slot;
        }
    }

    void Delete(size_t at, uint16_t slot) {
        if (slot >= slots_.size() || !slots_[slot]) {
            ADD_FAILURE() << "record at " << at << " deletes the empty slot " << slot;
            return;
        }
        // Whatever is drawn after its selected object is gone has none (the tests see that).
        for (auto* selected : {&pen_, &font_, &brush_})
            if (*selected == slot) selected->reset();
        slots_[slot].reset();
    }
};

inline WmfContents ParseWmf(const std::string& bytes) {
    return WmfReader(bytes).Read();
}

} // namespace dorvane::test
