// The places a canvas reports as changed must hold every pixel its drawing changed, whatever
// the shape, the pen, the mode and the pixel ratio: the window shows only those places again.

#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include <functional>
#include <string>

namespace dorvane::test {
namespace {

struct Drawing {
    const char* Name;
    std::function<void(QtCanvas&)> Draw;
};

const Drawing Drawings[] = {
    {"thin diagonal line",
     [](QtCanvas& c) {
         c.MoveTo(5, 7);
         c.LineTo(70, 41);
     }},
    {"line going back up",
     [](QtCanvas& c) {
         c.MoveTo(90, 50);
         c.LineTo(12, 3);
     }},
    {"wide line",
     [](QtCanvas& c) {
         c.Pen.Width = 5;
         c.MoveTo(20, 20);
         c.LineTo(80, 25);
     }},
    {"dashed line",
     [](QtCanvas& c) {
         c.Pen.Style = TPenStyle::psDash;
         c.MoveTo(3, 30);
         c.LineTo(95, 30);
     }},
    {"short polyline",
     [](QtCanvas& c) {
         c.Polyline({{10, 10}, {30, 50}, {50, 12}, {90, 55}});
     }},
    {"long polyline",
     [](QtCanvas& c) {
         std::vector<TPoint> points;
         for (int x = 4; x < 96; x += 2)
             points.push_back({x, 30 + (x * 7) % 25});
         c.Pen.Width = 2;
         c.Polyline(points);
     }},
    {"rectangle outline",
     [](QtCanvas& c) {
         c.Brush.Style = TBrushStyle::bsClear;
         c.Rectangle({15, 12, 60, 40});
     }},
    {"filled rectangle",
     [](QtCanvas& c) {
         c.Brush.Color = clBlue;
         c.Rectangle({40, 5, 41, 55});
     }},
    {"ellipse",
     [](QtCanvas& c) {
         c.Pen.Width = 3;
         c.Ellipse({20, 10, 75, 50});
     }},
    {"arc",
     [](QtCanvas& c) {
         c.Arc({10, 10, 80, 55}, 80, 10, 10, 50);
     }},
    {"polygon",
     [](QtCanvas& c) {
         c.Brush.Color = clRed;
         c.Polygon({{50, 3}, {90, 55}, {8, 40}});
     }},
    {"fill",
     [](QtCanvas& c) {
         c.Brush.Color = clGreen;
         c.FillRect({33, 22, 37, 58});
     }},
    {"text",
     [](QtCanvas& c) {
         c.Font.Size = 12;
         c.TextOut(8, 15, "d = 14.2 A");
     }},
    {"italic text",
     [](QtCanvas& c) {
         c.Font.Size = 16;
         c.Font.Style.Italic = true;
         c.Brush.Style = TBrushStyle::bsClear;
         c.TextOut(30, 20, "ffj");
     }},
    {"clipped line",
     [](QtCanvas& c) {
         c.SetClip({20, 20, 60, 45});
         c.MoveTo(0, 0);
         c.LineTo(99, 59);
         c.ClearClip();
     }},
};

TEST(QtCanvasChanges, EveryChangedPixelLiesInTheChangedRegion) {
    constexpr int W = 100, H = 60;
    for (const Drawing& d : Drawings)
        for (const bool notXor : {false, true})
            for (const int ratio : {1, 2}) {
                SCOPED_TRACE(std::string(d.Name) + (notXor ? ", not-xor" : ", copy") +
                             ", pixel ratio " + std::to_string(ratio));
                QImage image(W * ratio, H * ratio, QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                QRegion changed;
                {
                    QtCanvas canvas(&image, W, H);
                    canvas.TrackChanges();
                    if (notXor) canvas.Pen.Mode = TPenMode::pmNotXor;
                    d.Draw(canvas);
                    changed = canvas.ChangedRegion();
                }
                int painted = 0, outside = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                            ++painted;
                            if (!changed.contains(QPoint(x / ratio, y / ratio))) ++outside;
                        }
                EXPECT_GT(painted, 0) << "nothing was drawn";
                EXPECT_EQ(outside, 0) << "of " << painted << " pixels changed";
            }
}

// A band's thin lines are thin strips, not the box around them: that is what saves the time.
TEST(QtCanvasChanges, ThinLinesAreReportedAsStrips) {
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtCanvas canvas(&image, 1000, 800);
    canvas.TrackChanges();
    canvas.MoveTo(100, 700);
    canvas.LineTo(100, 50);
    canvas.LineTo(900, 50);
    canvas.LineTo(900, 700);
    long area = 0;
    for (const QRect& r : canvas.ChangedRegion())
        area += static_cast<long>(r.width()) * r.height();
    EXPECT_LT(area, 1000L * 800 / 50);
}

} // namespace
} // namespace dorvane::test
