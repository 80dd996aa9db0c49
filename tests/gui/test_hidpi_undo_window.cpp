// The real main window at the pixel ratio the test runs with (QT_SCALE_FACTOR): the chart is
// painted at the screen's full resolution while zooming and the read-out stay in logical
// pixels, and Undo (Ctrl+Z) takes back a Cut off.

#include "MainWindowFixture.h"

#include "app/MainWindowModel.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "output/PaintChart.h"
#include "platform/qt/QtCanvas.h"

#include <QLabel>

#include <cmath>

namespace dorvane {
namespace {

using test::MainWindowTest;

// The same pattern opened by the pure logic, painted on pictures of ratio 1 of the chart's
// logical size, with the read-out recorded.
class RatioOneHost : public test::RecordingUiHost {
  public:
    // Members are built in the order they are declared, not in the order of this list: screen_
    // takes its format from offscreen_, and text_ is handed the address of measure_, so both
    // sources must stay declared first.
    RatioOneHost(TProgramState& state, QSize size)
        : state_(state), offscreen_(size, QImage::Format_RGB32), screen_(size, offscreen_.format()),
          measure_(1, 1, QImage::Format_RGB32), text_(&measure_, 1, 1) {}

    std::string FileToOpen;
    std::string ReadOut;

    // Answers as a user who picked FileToOpen and pressed OK; the two texts passed in are ignored.
    bool ChooseFileToOpen(const std::string&, const std::string&, std::string& name) override {
        name = FileToOpen;
        return true;
    }
    // Texts for the other panels are dropped, so a hint can't overwrite the read-out that the
    // tests compare.
    void SetStatusText(int panel, const std::string& text) override {
        if (panel == ReadOutPanel) ReadOut = text;
    }
    // Backed by a picture of one pixel of its own, so text work done here leaves no mark on
    // offscreen_ or screen_.
    TCanvas* TextCanvas() override { return &text_; }
    void FullRepaint() override {
        offscreen_.fill(Qt::white);
        {
            // The inner block ends this canvas before offscreen_ is copied to screen_.
            QtCanvas canvas(&offscreen_, offscreen_.width(), offscreen_.height());
            PaintOffscreen(state_, canvas);
        }
        // QImage shares its pixels until one copy is written to, so an overlay painted on screen_
        // later leaves offscreen_ as it is.
        screen_ = offscreen_;
    }
    // Paints over what screen_ already holds; only FullRepaint starts again from the chart without
    // its overlay.
    void OverlayRepaint() override {
        QtCanvas canvas(&screen_, screen_.width(), screen_.height());
        PaintOverlay(state_, canvas);
    }

  private:
    TProgramState& state_;
    QImage offscreen_;
    QImage screen_;
    QImage measure_;
    QtCanvas text_;
};

// Keeps two programs with the same pattern: the real window at the ratio of the run, and a
// reference state driven directly through RatioOneHost. A test gives both the same gestures in
// logical pixels and compares the results.
class ScaledChart : public MainWindowTest {
  protected:
    ScaledChart() : MainWindowTest("hidpi") {}

    void SetUp() override {
        MainWindowTest::SetUp();
        pattern = WidePattern("hidpi sample", 1200);
        OpenFile(pattern);
        ASSERT_EQ(State().DiffractogramCount, 1);
        // Pending resizes and paints are handled first, since the ratio and the chart's size are
        // read next and fix the reference's measures.
        QApplication::processEvents();
        ratio = chart->devicePixelRatioF();

        // Gives the reference the window's logical bitmap size before it opens the file, so that
        // both charts are laid out in the same space.
        reference.OffscreenBitmap = State().OffscreenBitmap;
        referenceHost = std::make_unique<RatioOneHost>(reference, chart->size());
        referenceHost->FileToOpen = pattern;
        ASSERT_TRUE(Open(reference, *referenceHost));
    }
    // The pointer moved over the chart with no button held.
    void Hover(const QPoint& p) {
        // Sent directly to the chart, so the move has been handled when Hover returns and the
        // read-out can be compared at once.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), chart->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    }
    std::string ReadOut() { return window->StatusPanel(ReadOutPanel)->text().toStdString(); }
    void ExpectSameLayout(const char* when) {
        const TChart& a = State().Chart;
        const TChart& b = reference.Chart;
        EXPECT_DOUBLE_EQ(a.VisibleMin2Theta, b.VisibleMin2Theta) << when;
        EXPECT_DOUBLE_EQ(a.VisibleMax2Theta, b.VisibleMax2Theta) << when;
        EXPECT_EQ(a.VisibleMax, b.VisibleMax) << when;
        // Points 0 and 1900 lie outside the range 500 to 1000 that the zoom test drags over, so
        // the scale is compared beyond the visible part too.
        for (int point : {0, 500, 760, 1900})
            EXPECT_EQ(a.PointToX(point), b.PointToX(point)) << when << " point " << point;
        for (int intensity : {0, 600, 1200})
            EXPECT_EQ(a.IntensityToY(intensity), b.IntensityToY(intensity)) << when;
    }

    std::string pattern;
    qreal ratio = 1;
    TProgramState reference;
    // Declared after reference, which it refers to, so it is destroyed first.
    std::unique_ptr<RatioOneHost> referenceHost;
};

TEST_F(ScaledChart, PicturesHaveTheScreensPixelsAndTheWidgetsLogicalSize) {
    const QImage& screen = chart->ScreenImage;
    EXPECT_EQ(screen.devicePixelRatio(), ratio);
    // QSize times a ratio rounds each side to the nearest whole number: at ratio 1.5 a width of
    // 801 gives 1202.
    EXPECT_EQ(screen.size(), chart->size() * ratio);
    EXPECT_EQ(window->OffscreenBitmap().size(), chart->size() * ratio);
    EXPECT_EQ(State().OffscreenBitmap.Width, chart->width());
    EXPECT_EQ(State().OffscreenBitmap.Height, chart->height());
    // Only at ratio 2 is a logical pixel exactly one 2 × 2 block, which the count below relies on.
    if (ratio != 2) return;
    // Drawn at full resolution, not a ratio-1 picture blown up: some 2 × 2 blocks of device
    // pixels are not of one color (the edges of the curve and the letters).
    int mixed = 0;
    for (int y = 0; y + 1 < screen.height(); y += 2)
        for (int x = 0; x + 1 < screen.width(); x += 2) {
            const QRgb p = screen.pixel(x, y);
            if (screen.pixel(x + 1, y) != p || screen.pixel(x, y + 1) != p ||
                screen.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    EXPECT_GT(mixed, 100);
}

TEST_F(ScaledChart, ZoomAndReadOutAreTheSameAsAtRatioOne) {
    ExpectSameLayout("opened");

    const QPoint probe = At(760, 600);
    Hover(probe);
    ChartMouseMove(reference, *referenceHost, TShiftState{}, probe.x(), probe.y());
    // Without this, two empty read-outs would pass as equal.
    EXPECT_FALSE(referenceHost->ReadOut.empty());
    EXPECT_EQ(ReadOut(), referenceHost->ReadOut);

    const QPoint from = At(500, 1100);
    const QPoint to = At(1000, 100);
    Drag(from, to, Qt::NoModifier);
    TShiftState held;
    held.Left = true;
    ChartMouseDown(reference, *referenceHost, TMouseButton::mbLeft, held, from.x(), from.y());
    ChartMouseMove(reference, *referenceHost, held, to.x(), to.y());
    // The shift state is empty here because the left button is already up when the release is
    // reported.
    ChartMouseUp(reference, *referenceHost, TMouseButton::mbLeft, TShiftState{}, to.x(), to.y());
    // Had neither chart zoomed, the layouts would still agree; this makes sure that the comparison
    // below is of a changed scale.
    ASSERT_LT(State().Chart.VisibleMax2Theta - State().Chart.VisibleMin2Theta, 20.0)
        << "the drag zoomed in";
    ExpectSameLayout("zoomed");

    // Worked out again after the zoom, since the same point now lies at another pixel.
    const QPoint zoomedProbe = At(800, 700);
    Hover(zoomedProbe);
    ChartMouseMove(reference, *referenceHost, TShiftState{}, zoomedProbe.x(), zoomedProbe.y());
    EXPECT_EQ(ReadOut(), referenceHost->ReadOut);
}

// A picture of pixel ratio 2, 40 × 20 logical pixels, white.
QImage ScaledPicture() {
    QImage image(80, 40, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    return image;
}

// Counts device pixels, as QImage::pixel takes no notice of the ratio: one dark logical pixel at
// ratio 2 counts as 4.
int DarkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++n;
    return n;
}

TEST(ScaledCanvas, AThinLineCoversItsLogicalPixelsButNotTheEndPoint) {
    QImage image = ScaledPicture();
    {
        QtCanvas canvas(&image, 40, 20);
        canvas.MoveTo(2, 5);
        canvas.LineTo(30, 5);
    }
    for (int x = 0; x < 80; ++x) {
        const bool inside = x >= 4 && x < 60; // logical pixels 2..29
        for (int y : {10, 11})
            EXPECT_EQ(qGray(image.pixel(x, y)) < 128, inside) << x << "," << y;
    }
    // Logical pixels 2 to 29 are 28, so 56 device columns in 2 rows, 112 in all. The total also
    // rules out dark pixels in the rows not looked at above.
    EXPECT_EQ(DarkPixels(image), 2 * 56);
}

TEST(ScaledCanvas, NotXorTwiceLeavesThePictureAsItWas) {
    QImage image = ScaledPicture();
    QtCanvas canvas(&image, 40, 20);
    // The result is NOT (pen XOR picture): black on white gives black, and black on that black
    // gives white again. Both passes must therefore touch exactly the same pixels.
    canvas.Pen.Mode = TPenMode::pmNotXor;
    for (int pass = 0; pass < 2; ++pass) {
        canvas.Polyline({{3, 3}, {20, 15}, {35, 4}});
        canvas.Rectangle({5, 5, 25, 12});
        canvas.TextOut(4, 2, "d: 3.34");
        if (pass == 0) {
            // Proves that the first pass drew something; a canvas that drew nothing would also end
            // up white.
            EXPECT_GT(DarkPixels(image), 50);
        }
    }
    EXPECT_EQ(DarkPixels(image), 0);
}

class UndoInTheWindow : public MainWindowTest {
  protected:
    UndoInTheWindow() : MainWindowTest("undo") {}
};

TEST_F(UndoInTheWindow, CtrlZTakesBackACutOff) {
    QAction* undo = window->findChild<QAction*>(QString::fromStdString(Command("Undo1")));
    QAction* redo = window->findChild<QAction*>(QString::fromStdString(Command("Redo1")));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(redo->shortcut(), QKeySequence("Ctrl+Shift+Z"));

    OpenFile(WidePattern("undo sample", 1000));
    QApplication::processEvents(); // the step is recorded once the command is done
    // A copy, because the cut changes the counts held in the state.
    const auto before = State().Diffractograms[0]->Counts;
    window->Action(Command("Cutoff1"))->trigger();
    EXPECT_FALSE(undo->isEnabled()) << "armed";
    Drag(At(700, 500), At(820, 500), Qt::ControlModifier);
    QApplication::processEvents();
    const auto cut = State().Diffractograms[0]->Counts;
    // If the drag cut nothing, the comparison after Undo would prove nothing.
    ASSERT_NE(cut, before);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo Cut off");

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(State().Diffractograms[0]->Counts, before);
    // Opening the pattern is a step too; the cut can be done again.
    EXPECT_EQ(undo->text(), "&Undo Open");
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), "Red&o Cut off");
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(State().Diffractograms[0]->Counts, cut);
    // The cut was the last step taken back, so nothing is left to redo.
    EXPECT_FALSE(redo->isEnabled());
}

} // namespace
} // namespace dorvane
