#pragma once
// File › Print: one page of the chart through the system's printers (or into a PDF file).

#include "platform/Canvas.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <cstdint>
#include <string>

namespace dorvane {

inline const std::string PrintJobName = "Dorvane is printing! :)";
inline const std::string PrintingHint = "Printing... Please wait";

// The pen unit on paper: dots per inch / 300, at least 1.
int32_t PrintScaleFor(int dotsPerInch);

// The printer as the print command sees it.
class TPrinterPort {
  public:
    virtual ~TPrinterPort() = default;
    // The system's printer dialog; false when cancelled.
    virtual bool Setup() = 0;
    virtual int ResolutionX() const = 0;
    virtual int ResolutionY() const = 0;
    // The hourglass cursor on or off.
    virtual void SetBusy(bool busy) = 0;
    // Stops or resumes the main window's repainting of the chart.
    virtual void SuspendChartRepaint(bool suspended) = 0;
    // Begins the document; the page's canvas, or null with `error` set.
    virtual TCanvas* BeginDocument(const std::string& jobName, std::string& error) = 0;
    // Ends the document and sends it; false with `error` set when that fails.
    virtual bool EndDocument(std::string& error) = 0;
    // Drops a document that failed while its page was drawn.
    virtual void AbortDocument() = 0;
};

// The Print command. The window is restored also when the job fails, before the failure is
// shown. Returns true when the page was printed.
bool Print1Click(TProgramState& state, TUiHost& host, TPrinterPort& printer);

} // namespace dorvane
