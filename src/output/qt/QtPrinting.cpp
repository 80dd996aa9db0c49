#include "output/qt/QtPrinting.h"

#include "platform/qt/QtCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QWidget>

namespace dorvane {

QtPrinterPort::QtPrinterPort(QWidget* dialogParent, QWidget* chart)
    : parent_(dialogParent), chart_(chart), printer_(QPrinter::HighResolution) {}

QtPrinterPort::~QtPrinterPort() {
    canvas_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    SetBusy(false);
}

bool QtPrinterPort::Setup() {
    if (dialog_) return dialog_(printer_);
    QPrintDialog dialog(&printer_, parent_);
    dialog.setWindowTitle("Print");
    return dialog.exec() == QDialog::Accepted;
}

int QtPrinterPort::ResolutionX() const {
    return printer_.resolution();
}

int QtPrinterPort::ResolutionY() const {
    // Qt reports one resolution for both directions.
    return printer_.resolution();
}

void QtPrinterPort::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtPrinterPort::SuspendChartRepaint(bool suspended) {
    if (chart_) chart_->setUpdatesEnabled(!suspended);
}

TCanvas* QtPrinterPort::BeginDocument(const std::string& jobName, std::string& error) {
    printer_.setDocName(QString::fromStdString(jobName));
    printer_.setCreator("Dorvane");
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        error = printer_.outputFileName().isEmpty()
                    ? "The printer could not start the job."
                    : "Cannot create file \"" + printer_.outputFileName().toStdString() + "\".";
        return nullptr;
    }
    // The page is the printable area; the painter's origin is its top-left corner.
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    canvas_ =
        std::make_unique<QtCanvas>(*painter_, page.width(), page.height(), printer_.resolution());
    return canvas_.get();
}

bool QtPrinterPort::EndDocument(std::string& error) {
    canvas_.reset();
    const bool ended = painter_ && painter_->end();
    painter_.reset();
    if (!ended || printer_.printerState() == QPrinter::Error) {
        error = "The printer could not finish the job.";
        return false;
    }
    return true;
}

void QtPrinterPort::AbortDocument() {
    canvas_.reset();
    printer_.abort();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

} // namespace dorvane
