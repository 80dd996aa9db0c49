// A band or a dragged label shows again only the places it changed, and those hold every
// pixel it changed: what the window shows stays exactly the chart's screen picture.

#include "MainWindowFixture.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

namespace dorvane {
namespace {

// The places the chart was asked to paint.
class PaintRecorder : public QObject {
  public:
    QRegion Painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class ChartUpdates : public test::MainWindowTest {
  protected:
    ChartUpdates() : MainWindowTest("gui-chart-updates") {}
};

TEST_F(ChartUpdates, ABandStepShowsOnlyWhatItChanged) {
    window->resize(1200, 800);
    OpenFile(Sample("illite-smectite_EG.uxd"));
    ASSERT_EQ(State().DiffractogramCount, 1);
    QApplication::processEvents();
    PaintRecorder recorder;
    chart->installEventFilter(&recorder);

    const QPoint start = At(200, 900);
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step) {
        const QImage before = chart->ScreenImage.copy();
        QApplication::processEvents();
        recorder.Painted = QRegion();
        MoveHeld(At(300 + 60 * step, 700 - 50 * step), Qt::NoModifier);
        QApplication::processEvents();
        SCOPED_TRACE(step);
        ASSERT_TRUE(State().Interaction.ZoomBandActive);

        // The picture has the screen's pixel ratio; the painted places are in logical pixels.
        const QImage& after = chart->ScreenImage;
        const double ratio = after.devicePixelRatio();
        int changed = 0, missed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    missed += !recorder.Painted.contains(
                        QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio)));
                }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(missed, 0) << "changed pixels the window did not show again";
        long area = 0;
        for (const QRect& r : recorder.Painted)
            area += static_cast<long>(r.width()) * r.height();
        EXPECT_LT(area, static_cast<long>(chart->width()) * chart->height() / 10);
    }
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, At(700, 300));
}

} // namespace
} // namespace dorvane
