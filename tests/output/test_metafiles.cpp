// The EMF and WMF pictures read back record by record: header, physical size, the curve's
// polyline and the texts.

#include "MetafileContents.h"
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

// The records of both kinds and the WMF's functions, read back.
using namespace test;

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
