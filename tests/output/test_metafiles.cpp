// The EMF and WMF pictures read back record by record: header, physical size, the curve's
// polyline and the texts.

#include "SampleChart.h"
#include "output/PaintChart.h"
#include "output/qt/EmfCanvas.h"
#include "output/qt/PictureFiles.h"
#include "output/qt/WmfCanvas.h"
#include "support/RecordingCanvas.h"

#include <uwmf.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace dorvane {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string Utf16At(const char* p, size_t count) {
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

EmfContents ParseEmf(const std::string& bytes) {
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

WmfContents ParseWmf(const std::string& bytes) {
    return WmfReader(bytes).Read();
}

class Metafiles : public ::testing::Test {
  protected:
    TProgramState state;
    std::filesystem::path dir = test::OutputFolder("metafiles");

    void SetUp() override { test::OpenSample(state, "illite-smectite_EG.uxd"); }

    // The curve's vertices for the layout an 800 × 600 picture of this kind is painted with
    // (its text metrics place the axes).
    template <class Metafile> std::vector<TPoint> ExpectedCurve() {
        {
            Metafile layout((dir / "layout").string(), 800, 600, MetafileWidthMm, MetafileHeightMm);
            PaintOffscreen(state, layout);
        }
        test::RecordingCanvas probe(800, 600);
        const TDiffractogram& d = *state.Diffractograms[0];
        state.Chart.DrawCurve(probe, d.SmoothedCounts, d.Offset, d.Scale, d.MultiplyFactor,
                              d.MultiplyFrom);
        const auto lines = probe.OpsOfKind("Polyline");
        return lines.empty() ? std::vector<TPoint>{} : lines.front().Points;
    }
};

TEST_F(Metafiles, EnhancedMetafileCarriesTheChart) {
    const auto file = dir / "chart.emf";
    ASSERT_EQ(WritePictureFile(state, TPictureKind::EnhancedMetafile, file.string(), 800, 600),
              TPictureFailure::None);
    const std::string bytes = ReadAll(file);
    const EmfContents emf = ParseEmf(bytes);

    EXPECT_EQ(emf.Header.dSignature, U_ENHMETA_SIGNATURE);
    EXPECT_EQ(emf.Header.nBytes, bytes.size());
    EXPECT_EQ(emf.Header.nRecords, emf.Types.size());
    EXPECT_EQ(emf.Description, std::u16string(u"Created by Dorvane\0Diffractograms\0\0", 35));
    // 800 × 600 pixels on a 297 × 210 mm picture, whose reference device has square pixels
    // (players that scale uniformly by it would otherwise cut the drawing off).
    EXPECT_EQ(emf.Header.rclFrame.right, 29700);
    EXPECT_EQ(emf.Header.rclFrame.bottom, 21000);
    EXPECT_EQ(emf.Header.szlMillimeters.cx, 297);
    EXPECT_EQ(emf.Header.szlMillimeters.cy, 210);
    EXPECT_EQ(emf.Header.szlDevice.cx * emf.Header.szlMillimeters.cy,
              emf.Header.szlDevice.cy * emf.Header.szlMillimeters.cx);
    EXPECT_EQ(emf.Header.rclBounds.right + 1, emf.Header.szlDevice.cx);
    EXPECT_EQ(emf.Header.rclBounds.bottom + 1, emf.Header.szlDevice.cy);
    EXPECT_EQ(emf.MapMode, static_cast<uint32_t>(U_MM_ANISOTROPIC));
    EXPECT_EQ(emf.WindowExt.cx, 800);
    EXPECT_EQ(emf.WindowExt.cy, 600);
    EXPECT_EQ(emf.ViewportExt.cx, emf.Header.szlDevice.cx);
    EXPECT_EQ(emf.ViewportExt.cy, emf.Header.szlDevice.cy);
    EXPECT_GT(emf.Header.nHandles, 1);
    EXPECT_EQ(emf.Types.back(), static_cast<uint32_t>(U_EMR_EOF));

    const std::vector<TPoint> curve = ExpectedCurve<EmfCanvas>();
    ASSERT_GT(curve.size(), 300u);
    EXPECT_NE(std::find(emf.Polylines.begin(), emf.Polylines.end(), curve), emf.Polylines.end());

    auto has = [&](const std::u16string& t) {
        return std::find(emf.Texts.begin(), emf.Texts.end(), t) != emf.Texts.end();
    };
    EXPECT_TRUE(has(u"\u00B02\u03B8"));
    EXPECT_TRUE(has(u"10")); // a tick label of the angle axis
    // Clipping is saved and released in pairs.
    EXPECT_EQ(std::count(emf.Types.begin(), emf.Types.end(), U_EMR_SAVEDC),
              std::count(emf.Types.begin(), emf.Types.end(), U_EMR_RESTOREDC));
}

TEST_F(Metafiles, WindowsMetafileHoldsTogetherAsAPlayerReadsIt) {
    const auto file = dir / "chart.wmf";
    ASSERT_EQ(WritePictureFile(state, TPictureKind::WindowsMetafile, file.string(), 800, 600),
              TPictureFailure::None);
    const std::string bytes = ReadAll(file);
    const WmfContents wmf = ParseWmf(bytes);

    const WmfPlaceable& p = wmf.Placeable;
    EXPECT_EQ(p.Key, 0x9AC6CDD7u);
    EXPECT_EQ(p.Handle, 0);
    EXPECT_EQ(p.Reserved, 0u);
    EXPECT_EQ(p.Checksum, p.XorOfTheTenWordsBefore);
    EXPECT_EQ(p.Inch, 1440);
    // 297 × 210 mm in twips.
    EXPECT_EQ(p.Left, 0);
    EXPECT_EQ(p.Top, 0);
    EXPECT_NEAR(p.Right, 16838, 1);
    EXPECT_NEAR(p.Bottom, 11906, 1);

    const WmfHeader& h = wmf.Header;
    EXPECT_EQ(h.Type, 1);         // in memory, as files are
    EXPECT_EQ(h.HeaderWords, 9);  // the header's own 18 bytes
    EXPECT_EQ(h.Version, 0x0300); // with device-independent bitmaps
    EXPECT_EQ(h.Members, 0);      // unused
    EXPECT_EQ(h.MaxRecordWords, wmf.LargestRecordWords);
    EXPECT_GE(h.Objects, wmf.ObjectSlots);
    // Writers differ in whether the placeable header counts in the file's size.
    EXPECT_TRUE(2 * size_t{h.FileWords} == wmf.RecordBytes ||
                2 * size_t{h.FileWords} == bytes.size())
        << h.FileWords << " words in a file of " << bytes.size() << " bytes";

    ASSERT_FALSE(wmf.Functions.empty());
    EXPECT_TRUE(wmf.Ended);
    EXPECT_EQ(wmf.Functions.back(), WmfEof);
    // The drawing is set up before anything is drawn: the window's 800 × 600 pixels span the
    // placeable box.
    const std::vector<uint16_t> setup(
        wmf.Functions.begin(), wmf.Functions.begin() + std::min<size_t>(3, wmf.Functions.size()));
    EXPECT_EQ(setup, (std::vector<uint16_t>{WmfSetMapMode, WmfSetWindowOrg, WmfSetWindowExt}));
    EXPECT_EQ(wmf.WindowExt, (TPoint{800, 600}));
}

TEST_F(Metafiles, WindowsMetafileDrawsTheCurveTicksAndTexts) {
    const auto file = dir / "chart.wmf";
    ASSERT_EQ(WritePictureFile(state, TPictureKind::WindowsMetafile, file.string(), 800, 600),
              TPictureFailure::None);
    const WmfContents wmf = ParseWmf(ReadAll(file));

    // The curve in one polyline, with the pattern's red pen, solid.
    const std::vector<TPoint> curve = ExpectedCurve<WmfCanvas>();
    ASSERT_GT(curve.size(), 300u);
    const auto drawn = std::find_if(wmf.Polylines.begin(), wmf.Polylines.end(),
                                    [&](const WmfStroke& s) { return s.Points == curve; });
    ASSERT_NE(drawn, wmf.Polylines.end());
    ASSERT_TRUE(drawn->Pen.has_value());
    EXPECT_EQ(drawn->Pen->Color, 0x0000FFu) << std::hex << drawn->Pen->Color;
    EXPECT_EQ(drawn->Pen->Style, 0); // solid

    // The ticks of the angle axis: short black lines downwards from the plot's bottom edge.
    int ticks = 0;
    for (const WmfStroke& line : wmf.Lines) {
        ASSERT_TRUE(line.Pen.has_value());
        const TPoint a = line.Points[0], b = line.Points[1];
        if (a.X == b.X && b.Y > a.Y && b.Y - a.Y < 20 && line.Pen->Color == 0) ++ticks;
    }
    EXPECT_GE(ticks, 5);

    // The axis title's "°2" in the ordinary font, its θ as "q" of the font "Symbol" right after.
    const auto title = std::find_if(wmf.Texts.begin(), wmf.Texts.end(), [](const WmfText& t) {
        return t.Bytes == "\xB0"
                          "2";
    });
    ASSERT_NE(title, wmf.Texts.end());
    ASSERT_TRUE(title->Font.has_value());
    EXPECT_EQ(title->Font->Charset, 0);
    ASSERT_NE(title + 1, wmf.Texts.end());
    const WmfText& theta = *(title + 1);
    EXPECT_EQ(theta.Bytes, "q");
    ASSERT_TRUE(theta.Font.has_value());
    EXPECT_EQ(theta.Font->Charset, 2);
    EXPECT_EQ(theta.Font->Face, "Symbol");
    // θ starts where the ordinary font's "°2" ends.
    EXPECT_EQ(theta.X, title->X + title->Width);
    EXPECT_NE(std::find_if(wmf.Texts.begin(), wmf.Texts.end(),
                           [](const WmfText& t) { return t.Bytes == "10"; }),
              wmf.Texts.end()); // a tick label of the angle axis
}

TEST_F(Metafiles, AFileThatCannotBeCreatedIsADiskError) {
    for (TPictureKind kind :
         {TPictureKind::EnhancedMetafile, TPictureKind::WindowsMetafile, TPictureKind::Bitmap,
          TPictureKind::Png, TPictureKind::Svg, TPictureKind::Pdf})
        EXPECT_EQ(WritePictureFile(state, kind, "/nonexistent-folder/x", 800, 600),
                  TPictureFailure::DiskError)
            << PictureExtension(kind);
}

TEST_F(Metafiles, EveryKindWritesAPicture) {
    for (TPictureKind kind :
         {TPictureKind::Bitmap, TPictureKind::Png, TPictureKind::Svg, TPictureKind::Pdf}) {
        const auto file = dir / (std::string("chart") + PictureExtension(kind));
        ASSERT_EQ(WritePictureFile(state, kind, file.string(), 800, 600), TPictureFailure::None);
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
    const QImage bmp(QString::fromStdString((dir / "chart.bmp").string()));
    EXPECT_EQ(bmp.size(), QSize(800, 600));
    // The curve is there in its color.
    int red = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (bmp.pixel(x, y) == qRgb(255, 0, 0)) ++red;
    EXPECT_GT(red, 300);
}

// Beyond the records: where ImageMagick is installed, a real player renders the WMF to a
// picture with the curve on it.
TEST_F(Metafiles, WindowsMetafileRendersWhereAConverterIsInstalled) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no converter";
    const auto wmf = dir / "render.wmf";
    const auto png = dir / "render-wmf.png";
    ASSERT_EQ(WritePictureFile(state, TPictureKind::WindowsMetafile, wmf.string(), 800, 600),
              TPictureFailure::None);
    std::filesystem::remove(png);
    const std::string command =
        "convert '" + wmf.string() + "' '" + png.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(png))
        GTEST_SKIP() << "the converter cannot read metafiles here";
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(double(image.width()) / image.height(), 297.0 / 210.0, 0.02);
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 100 && c.blue() < 100) ++reddish;
        }
    EXPECT_GT(reddish, 200);
}

} // namespace
} // namespace dorvane
