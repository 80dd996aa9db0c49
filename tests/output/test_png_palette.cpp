// PNG pictures of few colors are written with a palette; the pixels must be exactly those of
// the chart as painted, whatever the color count.

#include "SampleChart.h"
#include "output/qt/PaletteImage.h"
#include "output/qt/PictureFiles.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace dorvane {
namespace {

// Every pixel of a as the same color in b.
::testing::AssertionResult SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                return ::testing::AssertionFailure()
                       << "pixel " << col << "," << row << ": " << std::hex << x.pixel(col, row)
                       << " against " << y.pixel(col, row);
    return ::testing::AssertionSuccess();
}

TEST(PngPalette, TheChartIsWrittenWithAPaletteAndTheSamePixels) {
    TProgramState state;
    test::OpenSample(state, "illite-smectite_EG.uxd");
    const auto dir = test::OutputFolder("png-palette");
    const std::string png = (dir / "chart.png").string(), bmp = (dir / "chart.bmp").string();
    ASSERT_EQ(WritePictureFile(state, TPictureKind::Png, png, 800, 600), TPictureFailure::None);
    ASSERT_EQ(WritePictureFile(state, TPictureKind::Bitmap, bmp, 800, 600), TPictureFailure::None);

    const QImage written(QString::fromStdString(png));
    const QImage painted(QString::fromStdString(bmp)); // the same painting, stored unencoded
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.format(), QImage::Format_Indexed8);
    EXPECT_GT(written.colorCount(), 2) << "the red curve and the text's edges";
    EXPECT_TRUE(SamePixels(written, painted));
}

// Exactly 256 colors still fit a palette, 257 do not; either way nothing changes.
TEST(PngPalette, TheColourCountDecidesAndNothingIsLost) {
    for (const int colors : {1, 2, 256, 257, 4000}) {
        SCOPED_TRACE(colors);
        QImage image(97, 61, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int c = (x * 7 + y * 13) % colors; // every color used, scattered
                image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) * 40, (c * 3) & 0xFF));
            }
        const QImage indexed = ExactPaletteImage(image);
        EXPECT_EQ(indexed.isNull(), colors > 256);
        if (!indexed.isNull()) {
            EXPECT_EQ(indexed.colorCount(), colors);
            EXPECT_TRUE(SamePixels(indexed, image));
        }

        const auto path =
            (test::OutputFolder("png-palette") / ("colours-" + std::to_string(colors) + ".png"))
                .string();
        ASSERT_EQ(WriteImageFile(image, path, "PNG"), TPictureFailure::None);
        EXPECT_TRUE(SamePixels(QImage(QString::fromStdString(path)), image));
    }
}

} // namespace
} // namespace dorvane
