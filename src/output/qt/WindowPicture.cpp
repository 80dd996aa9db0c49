#include "output/qt/WindowPicture.h"

#include "output/PictureExport.h"
#include "output/qt/PictureFiles.h"

#include <QDir>
#include <QFileInfo>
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

bool SaveWindowClientPicture(QWidget& window, TUiHost& host) {
    // The window as the user saw it, before a dialog covers it.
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
    // The folder of the last window picture of this run.
    static QString folder = QDir::currentPath();
    std::string name = QDir(folder).filePath(WindowPictureFileName).toStdString();
    if (!host.ChooseFileToSave(WindowPictureFilter, "bmp", name)) return false;
    folder = QFileInfo(QString::fromStdString(name)).absolutePath();
    const char* format =
        QString::fromStdString(name).endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
    std::string reason;
    TPictureFailure failure = WriteImageFile(image, name, format, TPictureWrite::Safe, &reason);
    if (failure == TPictureFailure::NoSafeSave) {
        if (!host.Confirm(NoSafePictureSaveQuestion(name), "Save picture")) return false;
        failure = WriteImageFile(image, name, format, TPictureWrite::InPlace, &reason);
    }
    ReportPictureFailure(host, failure, reason);
    return failure == TPictureFailure::None;
}

bool HandleWindowPictureKey(const QKeyEvent& event, QWidget& window, TUiHost& host) {
    if (!IsWindowPictureShortcut(event)) return false;
    SaveWindowClientPicture(window, host);
    return true;
}

} // namespace dorvane
