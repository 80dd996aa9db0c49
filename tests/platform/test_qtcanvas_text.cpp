// Text on the Qt canvas: placed by its cell's top-left corner, the background filled with the
// brush, and the program's fonts resolved and sized as on a 96-dpi screen.

#include "ImageProbe.h"

#include "platform/qt/QtColors.h"
#include "platform/qt/QtFonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

namespace dorvane::test {
namespace {

TEST(QtCanvasText, InkStartsAtTheTopLeftOfTheCell) {
    ImageProbe probe(80, 40);
    QtCanvas& canvas = probe.Canvas();
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.Size = 14;
    const int width = canvas.TextWidth("HE");
    const int height = canvas.TextHeight("HE");
    canvas.TextOut(10, 7, "HE");
    const TRect ink = probe.PaintedBox();
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Left, 13);
    EXPECT_GE(ink.Top, 7);
    EXPECT_LE(ink.Top, 7 + height / 3); // the space above capitals
    EXPECT_LE(ink.Right, 10 + width);
    EXPECT_LE(ink.Bottom, 7 + height);
}

TEST(QtCanvasText, BackgroundIsFilledUnlessTheBrushIsClear) {
    ImageProbe solid(80, 40);
    solid.Canvas().Brush.Color = clYellow;
    const int width = solid.Canvas().TextWidth("ab");
    const int height = solid.Canvas().TextHeight("ab");
    solid.Canvas().TextOut(10, 7, "ab");
    EXPECT_EQ(solid.PaintedBox(), (TRect{10, 7, 10 + width, 7 + height}));
    EXPECT_EQ(solid.At(10, 7), ToQColor(clYellow).rgb() & 0xFFFFFFu);

    ImageProbe clear(80, 40);
    clear.Canvas().Brush.Style = TBrushStyle::bsClear;
    clear.Canvas().TextOut(10, 7, "ab");
    EXPECT_EQ(clear.At(10, 7), 0xFFFFFFu);
}

TEST(QtCanvasText, TextColourComesFromTheFont) {
    ImageProbe probe(80, 40);
    probe.Canvas().Brush.Style = TBrushStyle::bsClear;
    probe.Canvas().Font.Color = clBlue;
    probe.Canvas().Font.Size = 20;
    probe.Canvas().TextOut(2, 2, "I");
    bool blue = false;
    for (auto [x, y] : probe.Painted())
        blue = blue || probe.At(x, y) == 0x0000FFu;
    EXPECT_TRUE(blue);
}

TEST(QtFonts, ClassicFacesResolveToMetricCompatibleOnes) {
    EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("Arial CE"), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(ResolveFontFamily("DejaVu Sans"), "DejaVu Sans");
    TFont arial;
    EXPECT_EQ(QFontInfo(ToQFontAtDpi(arial, 96)).family(), "Liberation Sans");
}

TEST(QtFonts, RoundTripKeepsTheWorkFileName) {
    TFont font;
    font.Name = "Arial";
    font.Size = 12;
    font.Color = clRed;
    font.Style.Bold = true;
    font.Style.Underline = true;
    EXPECT_EQ(FromQFont(ToQFont(font), clRed), font);
}

// 10 points are 13 pixels as on a 96-dpi screen, whatever resolution the image claims.
TEST(QtFonts, PointsMapToPixelsAtNinetySixDpi) {
    TFont ten;
    EXPECT_EQ(ToQFontAtDpi(ten, 96).pixelSize(), 13);
    QFontMetrics reference(ToQFontAtDpi(ten, 96));

    ImageProbe plain(80, 40);
    ImageProbe fine(80, 40);
    fine.image.setDotsPerMeterX(23622); // 600 dpi
    fine.image.setDotsPerMeterY(23622);
    for (ImageProbe* probe : {&plain, &fine}) {
        EXPECT_EQ(probe->Canvas().TextHeight("Hg"), reference.height());
        EXPECT_EQ(probe->Canvas().TextWidth("Hello"), reference.horizontalAdvance("Hello"));
        EXPECT_GE(probe->Canvas().TextHeight("Hg"), 13);
        EXPECT_LE(probe->Canvas().TextHeight("Hg"), 17);
    }
}

} // namespace
} // namespace dorvane::test
