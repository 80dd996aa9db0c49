#include "output/qt/WindowPicture.h"

#include "output/PictureExport.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace dorvane {

bool IsWindowPictureShortcut(const QKeyEvent& event) {
    return event.key() == Qt::Key_P && event.modifiers() == Qt::ShiftModifier &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
}

bool SaveWindowClientPicture(QWidget& window, UiHost& host, const char* fileName) {
    QImage image(window.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        ReportPictureFailure(host, TPictureFailure::NotEnoughResources);
        return false;
    }
    image.fill(window.palette().window().color());
    {
        QPainter painter(&image);
        window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QImageWriter writer(QString::fromUtf8(fileName), "BMP");
    if (!writer.write(image)) {
        ReportPictureFailure(host, writer.error() == QImageWriter::DeviceError
                                       ? TPictureFailure::DiskError
                                       : TPictureFailure::NotEnoughResources);
        return false;
    }
    return true;
}

bool HandleWindowPictureKey(const QKeyEvent& event, QWidget& window, UiHost& host) {
    if (!IsWindowPictureShortcut(event)) return false;
    SaveWindowClientPicture(window, host);
    return true;
}

} // namespace dorvane
