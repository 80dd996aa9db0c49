#include "minerals/qt/CanvasPaintBox.h"

#include "platform/qt/QtCanvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace dorvane {

CanvasPaintBox::CanvasPaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasPaintBox::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    {
        QtCanvas canvas(&image, image.width(), image.height());
        canvas.Brush.Color = Colour;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Font = CanvasFont;
        canvas.FillRect(Rect(0, 0, image.width(), image.height()));
        if (OnPaint) OnPaint(canvas, image.width(), image.height());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void CanvasPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button(), static_cast<int>(event->position().x()),
                    static_cast<int>(event->position().y()));
}

} // namespace dorvane
