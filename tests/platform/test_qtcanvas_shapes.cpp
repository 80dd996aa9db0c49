// Shapes, colors, not-xor painting and clipping on the Qt canvas.

#include "ImageProbe.h"

#include "platform/qt/QtColors.h"

#include <gtest/gtest.h>

#include <QSvgGenerator>

#include <QBuffer>
#include <functional>

namespace dorvane::test {
namespace {

const QRgb White = 0xFFFFFF;

QRgb Rgb(TColor c) {
    return ToQColor(c).rgb() & 0xFFFFFFu;
}

TEST(QtCanvasColors, ProgramColoursAreBlueGreenRed) {
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
    ImageProbe probe;
    probe.Canvas().Brush.Color = clNavy;
    probe.Canvas().FillRect({0, 0, 5, 5});
    EXPECT_EQ(probe.At(2, 2), 0x000080u);
}

struct BoxCase {
    const char* Kind;
    std::function<void(TCanvas&, const TRect&)> Paint;
};

// FillRect, Rectangle and Ellipse of (l, t, r, b) reach columns l .. r-1 and rows t .. b-1.
TEST(QtCanvasShapes, BoxesExcludeTheirRightAndBottomEdges) {
    const BoxCase cases[] = {
        {"FillRect", [](TCanvas& c, const TRect& r) { c.FillRect(r); }},
        {"Rectangle", [](TCanvas& c, const TRect& r) { c.Rectangle(r); }},
        {"Ellipse", [](TCanvas& c, const TRect& r) { c.Ellipse(r); }},
        {"Ellipse without pen",
         [](TCanvas& c, const TRect& r) {
             c.Pen.Style = TPenStyle::psClear;
             c.Ellipse(r);
         }},
        {"Rectangle, pen 3",
         [](TCanvas& c, const TRect& r) {
             c.Pen.Width = 3;
             c.Rectangle(r);
         }},
        {"Ellipse, pen 3",
         [](TCanvas& c, const TRect& r) {
             c.Pen.Width = 3;
             c.Ellipse(r);
         }},
    };
    for (const TRect r : {TRect{4, 3, 24, 17}, TRect{10, 10, 21, 11}, TRect{5, 5, 12, 25}}) {
        for (const BoxCase& c : cases) {
            ImageProbe probe;
            probe.Canvas().Brush.Color = clRed;
            c.Paint(probe.Canvas(), r);
            EXPECT_EQ(probe.PaintedBox(), r) << c.Kind << " " << r.Left << "," << r.Top;
        }
    }
}

TEST(QtCanvasShapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    ImageProbe probe;
    probe.Canvas().Brush.Color = clYellow;
    probe.Canvas().Rectangle({4, 3, 24, 17});
    EXPECT_EQ(probe.At(4, 10), 0u);
    EXPECT_EQ(probe.At(23, 10), 0u);
    EXPECT_EQ(probe.At(10, 3), 0u);
    EXPECT_EQ(probe.At(10, 16), 0u);
    EXPECT_EQ(probe.At(5, 4), Rgb(clYellow));
    EXPECT_EQ(probe.At(22, 15), Rgb(clYellow));

    ImageProbe hollow;
    hollow.Canvas().Brush.Style = TBrushStyle::bsClear;
    hollow.Canvas().Pen.Width = 2;
    hollow.Canvas().Rectangle({4, 3, 24, 17});
    EXPECT_EQ(hollow.At(5, 10), 0u);
    EXPECT_EQ(hollow.At(6, 10), White);
    EXPECT_EQ(hollow.At(22, 10), 0u);
    EXPECT_EQ(hollow.At(21, 10), White);
}

TEST(QtCanvasShapes, FillRectWithAClearBrushOrAnEmptyBoxPaintsNothing) {
    ImageProbe probe;
    probe.Canvas().FillRect({10, 10, 5, 20});
    probe.Canvas().FillRect({3, 3, 3, 9});
    probe.Canvas().Brush.Style = TBrushStyle::bsClear;
    probe.Canvas().FillRect({0, 0, 40, 30});
    EXPECT_TRUE(probe.Painted().empty());
}

TEST(QtCanvasShapes, PolygonIsFilledAndOutlined) {
    ImageProbe probe;
    probe.Canvas().Brush.Color = clLime;
    probe.Canvas().Polygon({{5, 5}, {30, 5}, {30, 25}});
    EXPECT_EQ(probe.At(5, 5), 0u);
    EXPECT_EQ(probe.At(30, 25), 0u);
    EXPECT_EQ(probe.At(28, 10), Rgb(clLime));
    EXPECT_EQ(probe.At(8, 20), White);
    EXPECT_EQ(probe.PaintedBox(), (TRect{5, 5, 31, 26}));
}

// Counter-clockwise from the ray to (x3, y3) to the ray to (x4, y4).
TEST(QtCanvasShapes, ArcRunsCounterClockwiseBetweenItsRays) {
    const TRect circle{5, 5, 26, 26}; // centre (15.5, 15.5)
    ImageProbe quarter;
    quarter.Canvas().Arc(circle, 30, 15, 15, 0); // from 3 o'clock to 12 o'clock
    for (auto [x, y] : quarter.Painted()) {
        EXPECT_GE(x, 14) << x << "," << y;
        EXPECT_LE(y, 17) << x << "," << y;
    }
    EXPECT_EQ(quarter.PaintedBox().Right, 26);
    EXPECT_EQ(quarter.PaintedBox().Top, 5);

    ImageProbe rest;
    rest.Canvas().Arc(circle, 15, 0, 30, 15); // from 12 o'clock round to 3 o'clock
    EXPECT_EQ(rest.PaintedBox(), circle);
    EXPECT_EQ(rest.At(24, 7), White); // the upper right is left out
}

struct XorCase {
    const char* Kind;
    std::function<void(TCanvas&)> Paint;
};

// Painting anything twice in not-xor mode restores the image exactly; once changes it.
TEST(QtCanvasNotXor, PaintingTwiceRestoresTheImage) {
    const XorCase cases[] = {
        {"LineTo",
         [](TCanvas& c) {
             c.MoveTo(1, 1);
             c.LineTo(38, 27);
         }},
        {"dotted LineTo",
         [](TCanvas& c) {
             c.Pen.Style = TPenStyle::psDot;
             c.MoveTo(1, 20);
             c.LineTo(38, 3);
         }},
        {"wide LineTo",
         [](TCanvas& c) {
             c.Pen.Width = 3;
             c.MoveTo(2, 25);
             c.LineTo(36, 4);
         }},
        {"closed Polyline",
         [](TCanvas& c) {
             c.Polyline({{3, 3}, {30, 3}, {30, 20}, {3, 3}});
         }},
        {"Rectangle",
         [](TCanvas& c) {
             c.Rectangle({4, 4, 30, 20});
         }},
        {"hollow Rectangle",
         [](TCanvas& c) {
             c.Brush.Style = TBrushStyle::bsClear;
             c.Rectangle({4, 4, 30, 20});
         }},
        {"Ellipse",
         [](TCanvas& c) {
             c.Ellipse({4, 4, 30, 20});
         }},
        {"Polygon",
         [](TCanvas& c) {
             c.Polygon({{2, 2}, {35, 8}, {10, 27}});
         }},
        {"Arc",
         [](TCanvas& c) {
             c.Arc({4, 4, 30, 28}, 30, 4, 4, 28);
         }},
        {"TextOut", [](TCanvas& c) { c.TextOut(3, 5, "Wg"); }},
    };
    ImageProbe background;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            background.image.setPixel(x, y, qRgb(x * 6, y * 8, 128));
    for (const XorCase& c : cases) {
        ImageProbe probe;
        probe.image = background.image.copy();
        for (int pass = 1; pass <= 2; ++pass) {
            QtCanvas& canvas = probe.Canvas();
            canvas.Pen.Color = clRed;
            canvas.Brush.Color = clAqua;
            canvas.Pen.Mode = TPenMode::pmNotXor;
            c.Paint(canvas);
            if (pass == 1) {
                EXPECT_NE(probe.Finished(), background.image) << c.Kind;
            }
        }
        EXPECT_EQ(probe.Finished(), background.image) << c.Kind;
    }
}

TEST(QtCanvasNotXor, PixelBecomesNotOfPenXorPixel) {
    ImageProbe probe;
    probe.image.setPixel(3, 4, qRgb(0x12, 0x34, 0x56));
    probe.Canvas().Pen.Color = RGB(0xF0, 0x0F, 0x33);
    probe.Canvas().Pen.Mode = TPenMode::pmNotXor;
    probe.Canvas().MoveTo(3, 4);
    probe.Canvas().LineTo(4, 4);
    probe.Canvas().Brush.Color = clGray;
    probe.Canvas().FillRect({10, 10, 12, 12}); // fills ignore the pen mode
    EXPECT_EQ(probe.At(3, 4), QRgb(~(0x12 ^ 0xF0) & 0xFF) << 16 | QRgb(~(0x34 ^ 0x0F) & 0xFF) << 8 |
                                  QRgb(~(0x56 ^ 0x33) & 0xFF));
    EXPECT_EQ(probe.At(10, 10), Rgb(clGray));
}

TEST(QtCanvasClip, ClipExcludesItsRightAndBottomEdges) {
    ImageProbe probe;
    QtCanvas& canvas = probe.Canvas();
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 40, 30}));
    canvas.SetClip({5, 6, 15, 12});
    EXPECT_EQ(canvas.ClipRect(), (TRect{5, 6, 15, 12}));
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 0, 40, 30});
    canvas.MoveTo(0, 20);
    canvas.LineTo(40, 20);
    canvas.Pen.Mode = TPenMode::pmNotXor;
    canvas.Ellipse({30, 0, 40, 10});
    EXPECT_EQ(probe.PaintedBox(), (TRect{5, 6, 15, 12}));
    EXPECT_EQ(probe.Painted().size(), 60u);

    QtCanvas& again = probe.Canvas();
    again.SetClip({5, 6, 15, 12});
    again.ClearClip();
    EXPECT_EQ(again.ClipRect(), (TRect{0, 0, 40, 30}));
    again.MoveTo(0, 29);
    again.LineTo(40, 29);
    EXPECT_EQ(probe.Painted().size(), 60u + 40u);
}

TEST(QtCanvasClip, EmptyClipLetsNothingThrough) {
    ImageProbe probe;
    probe.Canvas().SetClip({10, 10, 10, 20});
    probe.Canvas().FillRect({0, 0, 40, 30});
    probe.Canvas().MoveTo(0, 15);
    probe.Canvas().LineTo(40, 15);
    EXPECT_TRUE(probe.Painted().empty());
}

// Vector surfaces get whole shapes: one polyline element for a whole curve.
TEST(QtCanvasVector, SvgGetsShapesAndText) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(200, 100));
    {
        QtCanvas canvas(&svg, 200, 100);
        std::vector<TPoint> curve;
        for (int i = 0; i < 100; ++i)
            curve.push_back({i * 2, 50 + (i % 7)});
        canvas.Polyline(curve);
        canvas.Rectangle({10, 10, 50, 40});
        canvas.TextOut(60, 10, "Quartz");
        EXPECT_GT(canvas.TextWidth("Quartz"), 20);
    }
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_EQ(text.count("<polyline"), 1);
    EXPECT_TRUE(text.contains("Quartz"));
}

} // namespace
} // namespace dorvane::test
