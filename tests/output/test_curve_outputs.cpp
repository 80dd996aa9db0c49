// The curves on the screen, in every picture format and on paper, read back from each output.
// Narrow peaks keep their tops: a pattern with a one-point peak and, elsewhere, a plateau many
// columns wide at the same height. The plateau is drawn at the data's height whatever the
// sampling, so the peak's drawn top must reach the plateau's row; the peak stands at every
// offset within a pixel column in turn. The intensity views: three levels whose rows must lie
// in the proportions of their view heights.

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

#include <algorithm>
#include <cmath>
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

// What an output shows of the curve: a picture (rendered when it is a vector one) or, for the
// metafiles, the vertices of their polylines in the chart's 800 × 600 units.
struct TDrawn {
    QImage Image;
    std::vector<std::vector<TPoint>> Polylines;

    // The highest row the red curve reaches between the fractions from..to of the width;
    // nullopt where it is not found.
    std::optional<double> TopBetween(double from, double to) const {
        if (!Image.isNull()) {
            const int x0 = int(from * Image.width()), x1 = int(to * Image.width());
            for (int y = 0; y < Image.height(); ++y)
                for (int x = x0; x < x1; ++x) {
                    const QColor c = Image.pixelColor(x, y);
                    if (c.red() > 150 && c.green() < 110 && c.blue() < 110) return y;
                }
            return std::nullopt;
        }
        // The curve is the longest polyline of the picture.
        const std::vector<TPoint>* curve = nullptr;
        for (const auto& p : Polylines)
            if (!curve || p.size() > curve->size()) curve = &p;
        if (!curve) return std::nullopt;
        std::optional<double> top;
        for (const TPoint& p : *curve)
            if (p.X >= from * 800 && p.X < to * 800 && (!top || p.Y < *top)) top = p.Y;
        return top;
    }
};

// Renders the chart of a state to each output.
class CurveOutputs : public ::testing::TestWithParam<TOutput> {
  protected:
    TProgramState state;
    std::filesystem::path dir = test::OutputFolder("curve-outputs");
    QWidget chart;

    // One pattern of the counts given, red, on a grid of 0.01° from 2°, the whole of it shown
    // up to FullMax.
    void Open(const std::vector<int32_t>& counts, int32_t fullMax) {
        state = TProgramState();
        const int n = static_cast<int>(counts.size());
        auto d = std::make_unique<TDiffractogram>();
        ResizeCounts(*d, n);
        for (int i = 0; i < n; ++i)
            d->Counts[i] = d->SmoothedCounts[i] = counts[i];
        d->Scale = d->MultiplyFactor = 1.0;
        d->MaxCount = *std::max_element(counts.begin(), counts.end());
        d->PenColor = clRed;
        state.Diffractograms[0] = std::move(d);
        state.DiffractogramCount = 1;
        TChart& w = state.Chart;
        w.PointCount = n;
        w.Step = 0.01;
        w.Start2Theta = 2.0;
        w.End2Theta = 2.0 + (n - 1) * 0.01;
        w.FullMax = fullMax;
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

    // What this output shows; nullopt when it cannot be looked at here (no PDF renderer).
    std::optional<TDrawn> Render(TOutput output) {
        // Tests run side by side: each writes files of its own.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto file = dir / (std::string(test->name()).substr(0, 20) + "." + NameOf(output));
        auto write = [&](TPictureKind kind) {
            EXPECT_EQ(WritePictureFile(state, kind, file.string(), 800, 600),
                      TPictureFailure::None);
        };
        auto image = [](QImage i) { return std::optional<TDrawn>(TDrawn{std::move(i), {}}); };
        switch (output) {
        case TOutput::Screen:
            return image(Screen());
        case TOutput::Bmp:
            write(TPictureKind::Bitmap);
            return image(QImage(QString::fromStdString(file.string())));
        case TOutput::Png:
            write(TPictureKind::Png);
            return image(QImage(QString::fromStdString(file.string())));
        case TOutput::Svg: {
            write(TPictureKind::Svg);
            QSvgRenderer svg(QString::fromStdString(file.string()));
            QImage rendered(1600, 1200, QImage::Format_RGB32);
            rendered.fill(Qt::white);
            QPainter painter(&rendered);
            svg.render(&painter);
            painter.end();
            return image(rendered);
        }
        case TOutput::Pdf:
            if (!HaveGhostscript()) return std::nullopt;
            write(TPictureKind::Pdf);
            return image(RenderPdf(file, 150));
        case TOutput::Emf:
            write(TPictureKind::EnhancedMetafile);
            return TDrawn{{}, test::ParseEmf(test::ReadAll(file)).Polylines};
        case TOutput::Wmf: {
            write(TPictureKind::WindowsMetafile);
            TDrawn drawn;
            for (const test::WmfStroke& stroke : test::ParseWmf(test::ReadAll(file)).Polylines)
                drawn.Polylines.push_back(stroke.Points);
            return drawn;
        }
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
            return image(RenderPdf(file, 100));
        }
        }
        return std::nullopt;
    }

    // Pictures drawn from vector data may blur a row either way.
    static double Slack(TOutput output) {
        return output == TOutput::Svg || output == TOutput::Pdf || output == TOutput::Print ? 1.5
                                                                                            : 0.0;
    }
    static bool NeedsGhostscript(TOutput output) {
        return output == TOutput::Pdf || output == TOutput::Print;
    }
};

// A noisy base, a plateau from 70 % to 85 % of the range and one point at `peak` as high.
std::vector<int32_t> PeakAndPlateau(int n, int peak) {
    std::vector<int32_t> c(n);
    for (int i = 0; i < n; ++i) {
        c[i] = Base + (i * 7) % 13;
        if (i >= n * 70 / 100 && i <= n * 85 / 100) c[i] = Top;
    }
    c[peak] = Top;
    return c;
}

TEST_P(CurveOutputs, NarrowPeaksAtEveryOffsetWithinAColumnReachTheDataTop) {
    const TOutput output = GetParam();
    if (NeedsGhostscript(output) && !HaveGhostscript())
        GTEST_SKIP() << "no PDF renderer to look at the page";
    struct Pattern {
        int Points;
        bool EveryOffset; // else the first two, the middle and the last of the column
    };
    for (const Pattern& p : {Pattern{4001, true}, Pattern{20001, false}}) {
        // The column a quarter along the screen's plot, and the points in it.
        Open(PeakAndPlateau(p.Points, 0), Top * 105 / 100);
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
        if (!p.EveryOffset) peaks = {first, first + 1, (first + last) / 2, last, last + 1};

        for (int peak : peaks) {
            Open(PeakAndPlateau(p.Points, peak), Top * 105 / 100);
            const std::optional<TDrawn> drawn = Render(output);
            ASSERT_TRUE(drawn.has_value());
            const auto peakTop = drawn->TopBetween(0.0, 0.5);
            const auto plateauTop = drawn->TopBetween(0.5, 1.0);
            ASSERT_TRUE(peakTop && plateauTop) << NameOf(output);
            EXPECT_NEAR(*peakTop, *plateauTop, Slack(output))
                << NameOf(output) << ": " << p.Points << " points, peak at point " << peak
                << " (column of points " << first << ".." << last << ")";
        }
    }
}

// Levels of 100, 1000 and 10000 counts over thirds of the range: in every output their rows
// lie as their heights in the view do, (h(1000) - h(100)) / (h(10000) - h(100)) of the way from
// the lowest to the highest: 0.091 linear, 0.240 square root, 0.499 logarithmic.
TEST_P(CurveOutputs, TheIntensityViewHoldsInEveryOutput) {
    const TOutput output = GetParam();
    if (NeedsGhostscript(output) && !HaveGhostscript())
        GTEST_SKIP() << "no PDF renderer to look at the page";
    std::vector<int32_t> levels(3001);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = i < 1000 ? 100 : i < 2000 ? 1000 : 10000;
    struct Case {
        TIntensityView view;
        double share;
    };
    const Case cases[] = {
        {TIntensityView::Linear, 900.0 / 9900},
        {TIntensityView::SquareRoot, (std::sqrt(1000.0) - 10) / 90},
        {TIntensityView::Logarithmic,
         (std::log10(1001.0) - std::log10(101.0)) / (std::log10(10001.0) - std::log10(101.0))},
    };
    for (const Case& t : cases) {
        Open(levels, 10500);
        state.Chart.IntensityView = t.view;
        const std::optional<TDrawn> drawn = Render(output);
        ASSERT_TRUE(drawn.has_value());
        const auto low = drawn->TopBetween(0.15, 0.25);
        const auto middle = drawn->TopBetween(0.45, 0.55);
        const auto high = drawn->TopBetween(0.75, 0.85);
        ASSERT_TRUE(low && middle && high) << NameOf(output);
        const double share = (*low - *middle) / (*low - *high);
        EXPECT_NEAR(share, t.share, 0.01) << NameOf(output) << " view " << static_cast<int>(t.view);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, CurveOutputs,
                         ::testing::Values(TOutput::Screen, TOutput::Bmp, TOutput::Png,
                                           TOutput::Svg, TOutput::Pdf, TOutput::Emf, TOutput::Wmf,
                                           TOutput::Print),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

} // namespace
} // namespace dorvane
