#include "output/qt/WindowPicture.h"

#include "output/PictureExport.h"
#include "output/qt/PictureFiles.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace dorvane {

bool IsWindowPictureShortcut(const QKeyEvent& event) {
    return event.key() == Qt::Key_P && event.modifiers() == Qt::ShiftModifier &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
}

bool SaveWindowClientPicture(QWidget& window, TUiHost& host, const char* fileName) {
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
    std::string reason;
    const TPictureFailure failure =
        WriteImageFile(image, fileName, "BMP", TPictureWrite::Safe, &reason);
    ReportPictureFailure(host, failure, reason);
    return failure == TPictureFailure::None;
}

bool HandleWindowPictureKey(const QKeyEvent& event, QWidget& window, TUiHost& host) {
    if (!IsWindowPictureShortcut(event)) return false;
    SaveWindowClientPicture(window, host);
    return true;
}

} // namespace dorvane
