#include "output/qt/QtPrinting.h"

#include "core/SafeFile.h"
#include "platform/qt/QtCanvas.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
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
    const std::string target = printer_.outputFileName().toStdString();
    // "Print to file" is a save like any other: the page goes to memory and then through the
    // safe save, so a full disk or a named pipe never leaves a half-written or blocked file.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !target.empty()) {
        file_ = std::make_unique<TAtomicFile>();
        if (!file_->Open(target)) {
            error = "Cannot create file \"" + target + "\": " + file_->FailureReason() + ".";
            file_.reset();
            return nullptr;
        }
        buffer_ = std::make_unique<QBuffer>();
        buffer_->open(QIODevice::WriteOnly);
        pdf_ = std::make_unique<QPdfWriter>(buffer_.get());
        pdf_->setResolution(printer_.resolution());
        pdf_->setPageLayout(printer_.pageLayout());
        pdf_->setTitle(QString::fromStdString(jobName));
        pdf_->setCreator("Dorvane");
    }
    QPaintDevice* device = pdf_ ? static_cast<QPaintDevice*>(pdf_.get()) : &printer_;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        painter_.reset();
        error = target.empty() ? "The printer could not start the job."
                               : "Cannot create file \"" + target + "\".";
        DropFile();
        return nullptr;
    }
    // The page is the printable area; the painter's origin is its top-left corner.
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    canvas_ =
        std::make_unique<QtCanvas>(*painter_, page.width(), page.height(), printer_.resolution());
    return canvas_.get();
}

void QtPrinterPort::DropFile() {
    pdf_.reset();
    buffer_.reset();
    if (file_) file_->Discard();
    file_.reset();
}

bool QtPrinterPort::EndDocument(std::string& error) {
    canvas_.reset();
    const bool ended = painter_ && painter_->end();
    painter_.reset();
    if (file_) {
        pdf_.reset(); // finishes the document in the buffer
        const QByteArray& bytes = buffer_->data();
        const bool saved =
            ended &&
            file_->Write(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) &&
            file_->Commit(true);
        if (!saved)
            error = "Cannot write file \"" + printer_.outputFileName().toStdString() +
                    "\": " + file_->FailureReason() + ".";
        DropFile();
        return saved;
    }
    if (!ended || printer_.printerState() == QPrinter::Error) {
        error = "The printer could not finish the job.";
        return false;
    }
    return true;
}

void QtPrinterPort::AbortDocument() {
    canvas_.reset();
    if (!file_) printer_.abort();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    DropFile();
}

} // namespace dorvane
