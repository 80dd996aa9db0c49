#include "app/qt/ChartWidget.h"

#include "platform/qt/QtCanvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWheelEvent>

namespace dorvane {

namespace {

TShiftState ShiftOf(const QMouseEvent* e, bool doubleClick) {
    TShiftState s;
    const Qt::KeyboardModifiers keys = e->modifiers();
    s.Shift = keys.testFlag(Qt::ShiftModifier);
    s.Ctrl = keys.testFlag(Qt::ControlModifier);
    s.Alt = keys.testFlag(Qt::AltModifier);
    const Qt::MouseButtons buttons = e->buttons();
    s.Left = buttons.testFlag(Qt::LeftButton);
    s.Right = buttons.testFlag(Qt::RightButton);
    s.Middle = buttons.testFlag(Qt::MiddleButton);
    s.Double = doubleClick;
    return s;
}

bool ButtonOf(const QMouseEvent* e, TMouseButton& button) {
    switch (e->button()) {
    case Qt::LeftButton:
        button = TMouseButton::mbLeft;
        return true;
    case Qt::RightButton:
        button = TMouseButton::mbRight;
        return true;
    case Qt::MiddleButton:
        button = TMouseButton::mbMiddle;
        return true;
    default:
        return false;
    }
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Wykres");
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

QSize ChartWidget::FitImages() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    const qreal ratio = devicePixelRatioF();
    // Compared with what was asked for: at a fractional ratio the pixel count does not give
    // the logical size back exactly.
    if (Offscreen.isNull() || size != fittedSize_ || ratio != fittedRatio_) {
        Offscreen = QImage(size * ratio, QImage::Format_RGB32);
        Offscreen.setDevicePixelRatio(ratio);
        Offscreen.fill(Qt::white);
        ScreenImage = Offscreen;
        fittedSize_ = size;
        fittedRatio_ = ratio;
    }
    return size;
}

void ChartWidget::PaintOffscreen(const std::function<void(TCanvas&)>& paint) {
    const QSize size = FitImages();
    // The shown image shares Offscreen's pixels until an overlay is drawn: let it go first, so
    // that the chart is painted in place rather than into a copy made for the painter.
    ScreenImage = QImage();
    {
        QtCanvas canvas(&Offscreen, size.width(), size.height());
        paint(canvas);
    }
    ScreenImage = Offscreen;
    update();
}

void ChartWidget::PaintOverlay(const std::function<void(TCanvas&)>& paint) {
    const QSize size = FitImages();
    QRegion changed;
    {
        QtCanvas canvas(&ScreenImage, size.width(), size.height());
        canvas.TrackChanges();
        paint(canvas);
        changed = canvas.ChangedRegion();
    }
    // A band or a dragged label changes a few thin strips: only those are shown again.
    if (!changed.isEmpty()) update(changed);
}

bool ChartWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = ToolTip ? ToolTip(help->pos().x(), help->pos().y()) : std::string();
    if (tip.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    }
    return true;
}

void ChartWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (ScreenImage.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    const qreal ratio = ScreenImage.devicePixelRatio();
    for (const QRect& r : event->region())
        painter.drawImage(
            QRectF(r), ScreenImage,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

void ChartWidget::mousePressEvent(QMouseEvent* e) {
    TMouseButton button;
    if (MouseDown && ButtonOf(e, button))
        MouseDown(button, ShiftOf(e, false), e->position().toPoint().x(),
                  e->position().toPoint().y());
}

// The second press of a double click carries the double-click mark, so it starts nothing.
void ChartWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    TMouseButton button;
    if (MouseDown && ButtonOf(e, button))
        MouseDown(button, ShiftOf(e, true), e->position().toPoint().x(),
                  e->position().toPoint().y());
}

void ChartWidget::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove)
        MouseMove(ShiftOf(e, false), e->position().toPoint().x(), e->position().toPoint().y());
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* e) {
    TMouseButton button;
    if (MouseUp && ButtonOf(e, button))
        MouseUp(button, ShiftOf(e, false), e->position().toPoint().x(),
                e->position().toPoint().y());
}

void ChartWidget::resizeEvent(QResizeEvent*) {
    if (Resized) Resized();
}

void ChartWidget::wheelEvent(QWheelEvent* e) {
    const QPoint turn = e->angleDelta();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Some systems turn Shift+wheel into a sideways turn themselves.
    const bool sideways = turn.y() == 0 && turn.x() != 0;
    const int eighths = sideways ? turn.x() : turn.y();
    if (!Wheel || eighths == 0 || (e->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier) {
        e->ignore();
        return;
    }
    e->accept();
    const QPoint at = e->position().toPoint();
    Wheel(at.x(), at.y(), eighths / 120.0, shift || sideways);
}

} // namespace dorvane
