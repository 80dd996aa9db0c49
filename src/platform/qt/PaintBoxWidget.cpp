/*
 * Paints the box through its owner's callback, either straight onto the widget or, once a fill
 * colour is set, by way of an off-screen image, and passes mouse presses on as whole pixel
 * positions.
 */
#include "platform/qt/PaintBoxWidget.h"

#include "platform/qt/QtCanvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace dorvane {

PaintBoxWidget::PaintBoxWidget(QWidget* parent) : QWidget(parent) {}

void PaintBoxWidget::paintEvent(QPaintEvent*) {
    if (!Color) {
        if (!OnPaint) return;
        QPainter painter(this);
        QtCanvas canvas(painter, width(), height());
        OnPaint(canvas, width(), height());
        return;
    }
    QImage image(size(), QImage::Format_RGB32);
    {
        // The canvas has a block of its own so that its painter on the image has ended before the
        // image is drawn.
        QtCanvas canvas(&image, image.width(), image.height());
        canvas.Brush.Color = *Color;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Font = CanvasFont;
        canvas.FillRect(Rect(0, 0, image.width(), image.height()));
        if (OnPaint) OnPaint(canvas, image.width(), image.height());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void PaintBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button(), static_cast<int>(event->position().x()),
                    static_cast<int>(event->position().y()));
}

} // namespace dorvane
