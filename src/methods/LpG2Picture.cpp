#include "methods/LpG2Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace dorvane {

bool IsWindowPictureKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_P && event.modifiers() == Qt::ShiftModifier &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
}

bool SaveWindowPicture(QWidget& window, UiHost& host, const char* fileName) {
    QImage image(window.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        host.MessageBox("Not enough resources", "Sorry!");
        return false;
    }
    image.fill(window.palette().window().color());
    {
        QPainter painter(&image);
        window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    if (!image.save(QString::fromUtf8(fileName), "BMP")) {
        host.MessageBox("Some disk error has occured", "Sorry!");
        return false;
    }
    return true;
}

} // namespace dorvane
