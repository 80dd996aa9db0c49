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

struct WmfContents {
    U_WMRPLACEABLE Placeable{};
    U_WMRHEADER Header{};
    U_POINT16 WindowExt{};
    std::vector<std::vector<TPoint>> Polylines;
    std::vector<std::string> Texts;
    // Of the font created last before each text.
    std::vector<uint8_t> TextCharsets;
    std::vector<std::string> TextFaces;
    // Each text's start and the sum of its advances.
    std::vector<int> TextX, TextWidths;
    bool Ended = false;
};

WmfContents ParseWmf(const std::string& bytes) {
    WmfContents out;
    const char* begin = bytes.data();
    const char* limit = begin + bytes.size();
    const int headerSize = wmfheader_get(begin, limit, &out.Placeable, &out.Header);
    if (headerSize <= 0) {
        ADD_FAILURE() << "no WMF header";
        return out;
    }
    uint8_t charset = 0;
    std::string face;
    const char* rec = begin + headerSize;
    while (rec < limit) {
        const size_t size = U_WMRRECSAFE_get(rec, limit);
        if (size == 0) {
            ADD_FAILURE() << "unsafe record at " << (rec - begin);
            break;
        }
        const uint8_t type = static_cast<uint8_t>(rec[4]);
        if (type == U_WMR_SETWINDOWEXT) {
            U_WMRSETWINDOWEXT_get(rec, &out.WindowExt);
        } else if (type == U_WMR_POLYLINE) {
            uint16_t count = 0;
            const char* data = nullptr;
            U_WMRPOLYLINE_get(rec, &count, &data);
            std::vector<TPoint> points;
            for (uint16_t i = 0; i < count; ++i) {
                U_POINT16 p;
                std::memcpy(&p, data + 4 * i, 4);
                points.push_back({p.x, p.y});
            }
            out.Polylines.push_back(points);
        } else if (type == (U_WMR_CREATEFONTINDIRECT & 0xFF)) {
            const char* font = nullptr;
            U_WMRCREATEFONTINDIRECT_get(rec, &font);
            U_FONT f;
            std::memcpy(&f, font, sizeof f - sizeof f.FaceName);
            charset = f.CharSet;
            const char* name = font + U_SIZE_FONT_CORE;
            face.assign(name, strnlen(name, 32));
        } else if (type == U_WMR_EXTTEXTOUT) {
            U_POINT16 dst;
            int16_t length = 0;
            uint16_t opts = 0;
            const char* text = nullptr;
            const int16_t* dx = nullptr;
            U_RECT16 rect;
            U_WMREXTTEXTOUT_get(rec, &dst, &length, &opts, &text, &dx, &rect);
            out.Texts.emplace_back(text, static_cast<size_t>(length));
            out.TextCharsets.push_back(charset);
            out.TextFaces.push_back(face);
            out.TextX.push_back(dst.x);
            int width = 0;
            for (int16_t i = 0; dx && i < length; ++i) {
                int16_t d;
                std::memcpy(&d, dx + i, sizeof d);
                width += d;
            }
            out.TextWidths.push_back(width);
        } else if (type == U_WMR_EOF) {
            out.Ended = true;
            break;
        }
        rec += size;
    }
    return out;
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

TEST_F(Metafiles, WindowsMetafileHasItsPlaceableHeader) {
    const auto file = dir / "chart.wmf";
    ASSERT_EQ(WritePictureFile(state, TPictureKind::WindowsMetafile, file.string(), 800, 600),
              TPictureFailure::None);
    const WmfContents wmf = ParseWmf(ReadAll(file));

    EXPECT_EQ(wmf.Placeable.Key, 0x9AC6CDD7u);
    EXPECT_EQ(wmf.Placeable.Inch, 1440);
    // 297 × 210 mm in twips, the drawing's 800 × 600 pixels mapped onto it.
    EXPECT_NEAR(wmf.Placeable.Dst.right, 16838, 1);
    EXPECT_NEAR(wmf.Placeable.Dst.bottom, 11906, 1);
    EXPECT_EQ(wmf.WindowExt.x, 800);
    EXPECT_EQ(wmf.WindowExt.y, 600);
    EXPECT_GT(wmf.Header.nObjects, 1);
    EXPECT_TRUE(wmf.Ended);

    const std::vector<TPoint> curve = ExpectedCurve<WmfCanvas>();
    ASSERT_GT(curve.size(), 300u);
    EXPECT_NE(std::find(wmf.Polylines.begin(), wmf.Polylines.end(), curve), wmf.Polylines.end());

    // The axis title's "°2" in the ordinary font, its θ as "q" of the font "Symbol" right after.
    const auto title = std::find(wmf.Texts.begin(), wmf.Texts.end(),
                                 "\xB0"
                                 "2");
    ASSERT_NE(title, wmf.Texts.end());
    const size_t at = title - wmf.Texts.begin();
    EXPECT_EQ(wmf.TextCharsets[at], 0);
    ASSERT_LT(at + 1, wmf.Texts.size());
    EXPECT_EQ(wmf.Texts[at + 1], "q");
    EXPECT_EQ(wmf.TextCharsets[at + 1], 2);
    EXPECT_EQ(wmf.TextFaces[at + 1], "Symbol");
    // θ starts where the ordinary font's "°2" ends.
    EXPECT_EQ(wmf.TextX[at + 1], wmf.TextX[at] + wmf.TextWidths[at]);
    EXPECT_NE(std::find(wmf.Texts.begin(), wmf.Texts.end(), "10"), wmf.Texts.end());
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

// ImageMagick reads old-style metafiles; when it is installed, the WMF must render to a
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
