#include "app/qt/ExportCommand.h"

#include "app/MainWindowLogic.h"
#include "app/PaintChart.h"
#include "app/ProgramState.h"
#include "platform/qt/QtCanvas.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace dorvane {

namespace {

constexpr int MaxExportSide = 10000;

// Messages go to the terminal: the text and, in brackets, the title the window would show.
class StderrHost : public UiHost {
  public:
    void MessageBox(const std::string& text, const std::string& title) override {
        std::fprintf(stderr, "dorvane: %s (%s)\n", text.c_str(), title.c_str());
    }
};

int Usage(const char* problem) {
    std::fprintf(stderr, "dorvane: %s\nusage: dorvane --export OUT [--size WxH] INPUT...\n",
                 problem);
    return 2;
}

bool ParseSize(const char* text, int& width, int& height) {
    int w = 0, h = 0;
    char extra = 0;
    if (std::sscanf(text, "%dx%d%c", &w, &h, &extra) != 2) return false;
    if (w < 50 || h < 50 || w > MaxExportSide || h > MaxExportSide) return false;
    width = w;
    height = h;
    return true;
}

bool WriteRaster(TProgramState& state, const QString& out, const char* format, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtCanvas canvas(&image, w, h);
        PaintOffscreen(state, canvas);
    }
    return image.save(out, format);
}

bool WriteSvg(TProgramState& state, const QString& out, int w, int h) {
    QSvgGenerator svg;
    svg.setFileName(out);
    svg.setSize(QSize(w, h));
    svg.setViewBox(QRect(0, 0, w, h));
    svg.setResolution(96);
    svg.setTitle("Dorvane chart");
    {
        QtCanvas canvas(&svg, w, h);
        PaintOffscreen(state, canvas);
    }
    return QFileInfo(out).size() > 0;
}

bool WritePdf(TProgramState& state, const QString& out, int w, int h) {
    QPdfWriter pdf(out);
    pdf.setResolution(96);
    // The page is the picture: w × h pixels at 96 per inch, no margins.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(w * 72.0 / 96.0, h * 72.0 / 96.0),
                                            QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setTitle("Dorvane chart");
    {
        QtCanvas canvas(&pdf, w, h);
        PaintOffscreen(state, canvas);
    }
    return QFileInfo(out).size() > 0;
}

} // namespace

bool NoDisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (!x11 || !*x11) && (!wayland || !*wayland);
}

int RunExportCommand(int argc, char** argv) {
    if (argc < 1) return Usage("no output file given");
    const QString out = QString::fromLocal8Bit(argv[0]);
    int width = 800, height = 600;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) {
            if (i + 1 >= argc || !ParseSize(argv[i + 1], width, height))
                return Usage("--size takes WIDTHxHEIGHT, each 50 to 10000 pixels");
            ++i;
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    if (inputs.empty()) return Usage("no input file given");

    const QString ext = QFileInfo(out).suffix().toLower();
    if (ext != "png" && ext != "bmp" && ext != "svg" && ext != "pdf")
        return Usage("the output file must end in .png, .bmp, .svg or .pdf");

    std::setlocale(LC_NUMERIC, "C");
    TProgramState state;
    StderrHost host;
    if (inputs.size() > static_cast<size_t>(MaxDiffractograms)) {
        std::fprintf(stderr, "dorvane: at most %d diffractograms can be shown together\n",
                     MaxDiffractograms);
        return 1;
    }
    for (const std::string& input : inputs)
        if (!OpenFromCommandLine(state, host, input)) return 1;
    Unzoom(state, host);
    state.OffscreenBitmap = {width, height};

    bool written = false;
    if (ext == "png")
        written = WriteRaster(state, out, "PNG", width, height);
    else if (ext == "bmp")
        written = WriteRaster(state, out, "BMP", width, height);
    else if (ext == "svg")
        written = WriteSvg(state, out, width, height);
    else
        written = WritePdf(state, out, width, height);
    if (!written) {
        std::fprintf(stderr, "dorvane: cannot write %s\n", argv[0]);
        return 1;
    }
    return 0;
}

} // namespace dorvane
