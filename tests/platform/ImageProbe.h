#pragma once
// An image to paint on with a QtCanvas and helpers to read back what was painted.

#include "platform/Geometry.h"
#include "platform/qt/QtCanvas.h"

#include <QImage>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include <ostream>

namespace dorvane {

inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}

} // namespace dorvane

namespace dorvane::test {

class ImageProbe {
  public:
    explicit ImageProbe(int width = 40, int height = 30,
                        QImage::Format format = QImage::Format_RGB32)
        : image(width, height, format) {
        image.fill(Qt::white);
    }

    QtCanvas& Canvas() {
        if (!canvas) canvas = std::make_unique<QtCanvas>(&image, image.width(), image.height());
        return *canvas;
    }
    // Ends painting so that the image can be read.
    const QImage& Finished() {
        canvas.reset();
        return image;
    }
    std::set<std::pair<int, int>> Painted() {
        const QImage& img = Finished();
        std::set<std::pair<int, int>> painted;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) painted.insert({x, y});
        return painted;
    }
    // The smallest box (right and bottom excluded) around everything painted.
    TRect PaintedBox() {
        TRect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        for (auto [x, y] : Painted()) {
            box.Left = std::min(box.Left, x);
            box.Top = std::min(box.Top, y);
            box.Right = std::max(box.Right, x + 1);
            box.Bottom = std::max(box.Bottom, y + 1);
        }
        return box;
    }
    QRgb At(int x, int y) { return Finished().pixel(x, y) & 0xFFFFFFu; }

    QImage image;
    std::unique_ptr<QtCanvas> canvas;
};

} // namespace dorvane::test
