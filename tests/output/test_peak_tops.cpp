// Narrow peaks keep their tops on the screen, in every picture format and on paper: a pattern
// with a one-point peak and, elsewhere, a plateau many columns wide at the same height. The
// plateau is drawn at the data's height whatever the sampling, so the peak's drawn top must
// reach the plateau's row. The peak stands at every offset within a pixel column in turn.

#include "MetafileContents.h"
#include "SampleChart.h"
#include "output/PaintChart.h"
#include "output/Printing.h"
#include "output/qt/PictureFiles.h"
#include "output/qt/QtPrinting.h"
#include "platform/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace dorvane {
namespace {

constexpr int Base = 100, Top = 1000;

enum class TOutput { Screen, Bmp, Png, Svg, Pdf, Emf, Wmf, Print };

const char* NameOf(TOutput o) {
    switch (o) {
    case TOutput::Screen:
        return "screen";
    case TOutput::Bmp:
        return "bmp";
    case TOutput::Png:
        return "png";
    case TOutput::Svg:
        return "svg";
    case TOutput::Pdf:
        return "pdf";
    case TOutput::Emf:
        return "emf";
    case TOutput::Wmf:
        return "wmf";
    case TOutput::Print:
        return "print";
    }
    return "";
}

bool HaveGhostscript() {
    return std::system("command -v gs >/dev/null 2>&1") == 0;
}

// A PDF's first page rendered by Ghostscript, or a null image.
QImage RenderPdf(const std::filesystem::path& pdf, int dpi) {
    const auto png = pdf.string() + ".png";
    std::filesystem::remove(png);
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r" +
                                std::to_string(dpi) + " -sOutputFile='" + png + "' '" +
                                pdf.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return QImage(QString::fromStdString(png));
}

// The tops the curve reaches left and right of the middle of the picture: the peak's and the
// plateau's, in the picture's own rows.
struct TTops {
    double Peak = 0, Plateau = 0;
};

std::optional<TTops> RedTops(const QImage& image) {
    auto topIn = [&](int from, int to) -> std::optional<int> {
        for (int y = 0; y < image.height(); ++y)
            for (int x = from; x < to; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 110 && c.blue() < 110) return y;
            }
        return std::nullopt;
    };
    const auto peak = topIn(0, image.width() / 2);
    const auto plateau = topIn(image.width() / 2, image.width());
    if (!peak || !plateau) return std::nullopt;
    return TTops{double(*peak), double(*plateau)};
}

std::optional<TTops> VertexTops(const std::vector<std::vector<TPoint>>& polylines) {
    // The curve is the longest polyline of the picture.
    const std::vector<TPoint>* curve = nullptr;
    for (const auto& p : polylines)
        if (!curve || p.size() > curve->size()) curve = &p;
    if (!curve || curve->empty()) return std::nullopt;
    int peak = 1 << 30, plateau = 1 << 30;
    for (const TPoint& p : *curve)
        (p.X < 400 ? peak : plateau) = std::min(p.X < 400 ? peak : plateau, p.Y);
    return TTops{double(peak), double(plateau)};
}

class PeakTops : public ::testing::TestWithParam<TOutput> {
  protected:
    TProgramState state;
    std::filesystem::path dir = test::OutputFolder("peak-tops");
    QWidget chart;

    // One pattern of n points: a noisy base, a plateau from 70 % to 85 % of the range and one
    // point at `peak` as high as the plateau.
    void Open(int n, int peak) {
        state = TProgramState();
        auto d = std::make_unique<TDiffractogram>();
        ResizeCounts(*d, n);
        for (int i = 0; i < n; ++i) {
            int v = Base + (i * 7) % 13;
            if (i >= n * 70 / 100 && i <= n * 85 / 100) v = Top;
            d->Counts[i] = d->SmoothedCounts[i] = v;
        }
        d->Counts[peak] = d->SmoothedCounts[peak] = Top;
        d->Scale = d->MultiplyFactor = 1.0;
        d->MaxCount = Top;
        d->PenColor = clRed;
        state.Diffractograms[0] = std::move(d);
        state.DiffractogramCount = 1;
        TChart& w = state.Chart;
        w.PointCount = n;
        w.Step = 0.01;
        w.Start2Theta = 2.0;
        w.End2Theta = 2.0 + (n - 1) * 0.01;
        w.FullMax = Top * 105 / 100;
        w.ShowWholeDiffractogram();
        state.OffscreenBitmap = {800, 600};
        state.Print.Colors = 0; // the curve stays red on paper
    }

    // The screen's painting, which also leaves the chart's layout for the screen's size.
    QImage Screen() {
        QImage image(800, 600, QImage::Format_RGB32);
        QtCanvas canvas(&image, 800, 600);
        PaintOffscreen(state, canvas);
        return image;
    }

    // Where the peak and the plateau reach in this output; nullopt when it cannot be looked at
    // here (no PDF renderer).
    std::optional<TTops> TopsIn(TOutput output) {
        const auto file = dir / (std::string("chart.") + NameOf(output));
        auto write = [&](TPictureKind kind) {
            EXPECT_EQ(WritePictureFile(state, kind, file.string(), 800, 600),
                      TPictureFailure::None);
        };
        switch (output) {
        case TOutput::Screen:
            return RedTops(Screen());
        case TOutput::Bmp:
            write(TPictureKind::Bitmap);
            return RedTops(QImage(QString::fromStdString(file.string())));
        case TOutput::Png:
            write(TPictureKind::Png);
            return RedTops(QImage(QString::fromStdString(file.string())));
        case TOutput::Svg: {
            write(TPictureKind::Svg);
            QSvgRenderer svg(QString::fromStdString(file.string()));
            QImage image(1600, 1200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            svg.render(&painter);
            painter.end();
            return RedTops(image);
        }
        case TOutput::Pdf:
            if (!HaveGhostscript()) return std::nullopt;
            write(TPictureKind::Pdf);
            return RedTops(RenderPdf(file, 150));
        case TOutput::Emf:
            write(TPictureKind::EnhancedMetafile);
            return VertexTops(test::ParseEmf(test::ReadAll(file)).Polylines);
        case TOutput::Wmf:
            write(TPictureKind::WindowsMetafile);
            return VertexTops(test::ParseWmf(test::ReadAll(file)).Polylines);
        case TOutput::Print: {
            if (!HaveGhostscript()) return std::nullopt;
            std::filesystem::remove(file);
            QtPrinterPort port(nullptr, &chart);
            port.SetSetupDialog([&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(file.string()));
                printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                  QMarginsF(10, 10, 10, 10),
                                                  QPageLayout::Millimeter));
                return true;
            });
            test::RecordingUiHost host;
            EXPECT_TRUE(Print1Click(state, host, port));
            return RedTops(RenderPdf(file, 100));
        }
        }
        return std::nullopt;
    }
};

TEST_P(PeakTops, EveryOffsetWithinAColumnReachesTheDataTop) {
    const TOutput output = GetParam();
    // Pictures drawn from vector data may blur a row either way.
    const double slack =
        output == TOutput::Svg || output == TOutput::Pdf || output == TOutput::Print ? 1.5 : 0.0;
    struct Pattern {
        int Points;
        int Offsets; // how many consecutive points from a column's first are tried; 0 = all
    };
    for (const Pattern& p : {Pattern{4001, 0}, Pattern{20001, 3}}) {
        // The column a quarter along the screen's plot, and the points in it.
        Open(p.Points, 0);
        Screen();
        const TChart& w = state.Chart;
        const int x = w.PointToX(p.Points / 4);
        int first = p.Points / 4, last = p.Points / 4;
        while (w.PointToX(first - 1) == x)
            --first;
        while (w.PointToX(last + 1) == x)
            ++last;
        ASSERT_GT(last, first) << "several points share the column";
        std::vector<int> peaks;
        for (int i = first; i <= last + 1; ++i)
            peaks.push_back(i); // and the next column's first
        if (p.Offsets > 0) peaks = {first, first + 1, (first + last) / 2, last, last + 1};

        for (int peak : peaks) {
            Open(p.Points, peak);
            const std::optional<TTops> tops = TopsIn(output);
            if (!tops && (output == TOutput::Pdf || output == TOutput::Print) && !HaveGhostscript())
                GTEST_SKIP() << "no PDF renderer to look at the page";
            ASSERT_TRUE(tops.has_value()) << NameOf(output);
            EXPECT_NEAR(tops->Peak, tops->Plateau, slack)
                << NameOf(output) << ": " << p.Points << " points, peak at point " << peak
                << " (column of points " << first << ".." << last << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PeakTops,
                         ::testing::Values(TOutput::Screen, TOutput::Bmp, TOutput::Png,
                                           TOutput::Svg, TOutput::Pdf, TOutput::Emf, TOutput::Wmf,
                                           TOutput::Print),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

} // namespace
} // namespace dorvane
