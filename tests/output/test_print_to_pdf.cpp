// Printing into a PDF file, as on a machine without printers: one page laid out with the print
// settings. Where Ghostscript is installed the page is rendered and looked at.

#include "SampleChart.h"
#include "output/Printing.h"
#include "output/qt/QtPrinting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

namespace dorvane {
namespace {

class StatusHost : public test::RecordingUiHost {
  public:
    std::vector<std::string> Hints;
    int FullRepaints = 0;
    void SetStatusText(int panel, const std::string& text) override {
        if (panel == 2) Hints.push_back(text);
    }
    void FullRepaint() override { ++FullRepaints; }
};

class PrintToPdf : public ::testing::Test {
  protected:
    TProgramState state;
    StatusHost host;
    QWidget chart;
    std::filesystem::path dir = test::OutputFolder("print");

    void SetUp() override { test::OpenSample(state, "illite-smectite_EG.uxd"); }

    // Prints to the file as the print dialog's "Print to file" would.
    bool PrintTo(const std::filesystem::path& pdf) {
        std::filesystem::remove(pdf);
        QtPrinterPort port(nullptr, &chart);
        port.SetSetupDialog([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            return true;
        });
        return Print1Click(state, host, port);
    }

    // The page rendered at 50 dpi, or a null image without Ghostscript.
    QImage Render(const std::filesystem::path& pdf) {
        if (std::system("command -v gs >/dev/null 2>&1") != 0) return {};
        const auto png = pdf.string() + ".png";
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 "
                                    "-sOutputFile='" +
                                    png + "' '" + pdf.string() + "'";
        if (std::system(command.c_str()) != 0) return {};
        return QImage(QString::fromStdString(png));
    }
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountPixels(const QImage& image, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y))) ++n;
    return n;
}

TEST_F(PrintToPdf, OnePageWithoutAPrinter) {
    const auto pdf = dir / "monochrome.pdf";
    const TChartLayout screen = state.Chart;
    ASSERT_TRUE(PrintTo(pdf));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(host.Hints, (std::vector<std::string>{"Printing... Please wait", ""}));
    EXPECT_EQ(host.FullRepaints, 2);
    EXPECT_TRUE(chart.updatesEnabled()); // repainting is back after the job

    const std::string bytes = ReadAll(pdf);
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
    const std::regex count(R"(/Type\s*/Pages[^>]*/Count\s+1\b)");
    EXPECT_TRUE(std::regex_search(bytes, count));
    // A PDF printer's resolution gives the pen unit.
    EXPECT_EQ(state.Print.PrintScale, 4); // 1200 dpi
    // The page had its own layout; the chart keeps the screen's.
    EXPECT_TRUE(static_cast<const TChartLayout&>(state.Chart) == screen);

    const QImage page = Render(pdf);
    if (page.isNull()) GTEST_SKIP() << "no PDF renderer to look at the page";
    EXPECT_GT(page.width(), page.height()); // landscape
    const int dark = CountPixels(page, [](QColor c) { return c.lightness() < 100; });
    EXPECT_GT(dark, 500); // frame, curve, labels
    // Monochrome: nothing colored on the paper.
    EXPECT_EQ(CountPixels(page, [](QColor c) { return c.hsvSaturation() > 120 && c.value() > 80; }),
              0);
    // The margin strip left of the chart stays white.
    const int strip = page.width() * 3 / 100;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < strip; ++x)
            ASSERT_GT(page.pixelColor(x, y).lightness(), 240) << x << "," << y;
}

TEST_F(PrintToPdf, ColoursKeepTheCurveRed) {
    state.Print.Colors = 0;
    state.Print.Resolution = 1;
    const auto pdf = dir / "colours.pdf";
    ASSERT_TRUE(PrintTo(pdf));
    const QImage page = Render(pdf);
    if (page.isNull()) GTEST_SKIP() << "no PDF renderer to look at the page";
    EXPECT_GT(CountPixels(
                  page, [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }),
              200);
}

TEST_F(PrintToPdf, AFileThatCannotBeCreatedIsReportedAfterTheWindowIsBack) {
    ASSERT_FALSE(PrintTo("/nonexistent-folder/page.pdf"));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Title, "Error");
    EXPECT_EQ(host.Hints.back(), "");
    EXPECT_TRUE(chart.updatesEnabled());
}

// Printing to a file is a save like any other: what is not a regular file is refused at once
// (a named pipe would block the job for ever), and no temporary file stays behind.
TEST_F(PrintToPdf, ANamedPipeIsRefusedAndNothingIsLeftBehind) {
    const auto fifo = dir / "pipe.pdf";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    QtPrinterPort port(nullptr, &chart);
    port.SetSetupDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(fifo.string()));
        return true;
    });
    EXPECT_FALSE(Print1Click(state, host, port));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("pipe.pdf"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // Only this target's: the other tests print into the same folder meanwhile.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().rfind("pipe.pdf.tmp", 0), 0u) << entry.path();
    std::filesystem::remove(fifo);
}

TEST_F(PrintToPdf, AnEarlierFileIsReplacedWhole) {
    const auto pdf = dir / "again.pdf";
    {
        std::ofstream old(pdf, std::ios::binary);
        old << std::string(1 << 20, 'x'); // longer than the page will be
    }
    QtPrinterPort port(nullptr, &chart);
    port.SetSetupDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    ASSERT_TRUE(Print1Click(state, host, port));
    const std::string bytes = ReadAll(pdf);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(bytes.find("xxxxxxxx"), std::string::npos);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

} // namespace
} // namespace dorvane
