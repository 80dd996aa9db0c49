#include "methods/ProstyWykres.h"

#include "platform/qt/QtCanvas.h"

#include <QPainter>

namespace dorvane {

TPaintBoxWidget::TPaintBoxWidget(QWidget* parent) : QWidget(parent) {}

void TPaintBoxWidget::paintEvent(QPaintEvent* /*event*/) {
    if (!OnPaint) return;
    QPainter painter(this);
    QtCanvas canvas(painter, width(), height());
    OnPaint(canvas, width(), height());
}

} // namespace dorvane
