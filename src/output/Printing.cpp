#include "output/Printing.h"

#include "output/PaintChart.h"

#include <algorithm>
#include <exception>
#include <new>

namespace dorvane {

int32_t PrintScaleFor(int dotsPerInch) {
    return std::max(1, dotsPerInch / 300);
}

namespace {

bool PrintPage(TProgramState& state, TPrinterPort& printer, std::string& error) {
    TCanvas* page = printer.BeginDocument(PrintJobName, error);
    if (!page) return false;
    try {
        state.Print.PrintScale = PrintScaleFor(printer.ResolutionX());
        state.Print.PrintScaleY = PrintScaleFor(printer.ResolutionY());
        PaintPicture(state, *page, true);
    } catch (...) {
        printer.AbortDocument();
        throw;
    }
    return printer.EndDocument(error);
}

} // namespace

bool Print1Click(TProgramState& state, TUiHost& host, TPrinterPort& printer) {
    if (state.DiffractogramCount == 0) return false;
    if (!printer.Setup()) return false;

    host.SetStatusText(2, PrintingHint);
    printer.SetBusy(true);
    host.FullRepaint();
    printer.SuspendChartRepaint(true);

    std::string error;
    bool printed = false;
    try {
        printed = PrintPage(state, printer, error);
    } catch (const std::bad_alloc&) {
        error = "Out of memory";
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!printed && error.empty()) error = "Printing failed";

    printer.SuspendChartRepaint(false);
    host.FullRepaint();
    host.SetStatusText(2, "");
    printer.SetBusy(false);
    if (!printed) host.MessageBox(error, "Error");
    return printed;
}

} // namespace dorvane
