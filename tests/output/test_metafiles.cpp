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

namespace dorvane {
namespace {

using test::EmfContents;
using test::ParseEmf;
using test::ParseWmf;
using test::ReadAll;
using test::WmfContents;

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
