#pragma once
// The printer of the Print command: Qt's print dialog and a QPrinter, whose page is painted by
// a QtCanvas at the printer's resolution. Printing to a PDF file needs no printer at all and
// goes through the safe save like every other file the program writes.

#include "output/Printing.h"

#include <QPrinter>

#include <functional>
#include <memory>

class QBuffer;
class QPdfWriter;
class QWidget;

namespace dorvane {

class QtCanvas;
class TAtomicFile;

class QtPrinterPort : public TPrinterPort {
  public:
    // dialogParent: the main window; chart: the widget whose repainting stops during the job.
    QtPrinterPort(QWidget* dialogParent, QWidget* chart);
    ~QtPrinterPort() override;

    QPrinter& Printer() { return printer_; }
    // Replaces the system's print dialog, e.g. to print into a PDF file without asking; the
    // function returns false to cancel.
    void SetSetupDialog(std::function<bool(QPrinter&)> dialog) { dialog_ = std::move(dialog); }

    bool Setup() override;
    int ResolutionX() const override;
    int ResolutionY() const override;
    void SetBusy(bool busy) override;
    void SuspendChartRepaint(bool suspended) override;
    TCanvas* BeginDocument(const std::string& jobName, std::string& error) override;
    bool EndDocument(std::string& error) override;
    void AbortDocument() override;

  private:
    void DropFile();

    QWidget* parent_;
    QWidget* chart_;
    QPrinter printer_;
    std::function<bool(QPrinter&)> dialog_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtCanvas> canvas_;
    // Printing to a PDF file: the page in memory, saved through the safe save at the end.
    std::unique_ptr<TAtomicFile> file_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    bool busy_ = false;
};

} // namespace dorvane
