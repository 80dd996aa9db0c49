#pragma once
// The chart control on the screen: holds the pictures the main window paints, shows the screen
// image and hands mouse events, with the held keys and buttons as one set, to whoever listens.
//
// The pictures have the screen's device pixel ratio, so that a HiDPI screen gets the chart at
// its full resolution, while everything is painted and measured in logical pixels: positions,
// hit tests and measurements are the same at every ratio.

#include "platform/Canvas.h"
#include "platform/ShiftState.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

namespace dorvane {

class ChartWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // The chart painted without the overlay.
    QImage Offscreen;
    // What the screen shows: the off-screen picture with the overlay drawn over it.
    QImage ScreenImage;

    // Fits both pictures to the widget's size and pixel ratio, white when they are made anew;
    // returns the size in logical pixels, the one the chart is laid out in.
    QSize FitImages();
    // Paints the off-screen picture and shows it without the overlay.
    void PaintOffscreen(const std::function<void(TCanvas&)>& paint);
    // Paints the overlay over what the screen shows.
    void PaintOverlay(const std::function<void(TCanvas&)>& paint);

    std::function<void(TMouseButton, const TShiftState&, int, int)> MouseDown;
    std::function<void(const TShiftState&, int, int)> MouseMove;
    std::function<void(TMouseButton, const TShiftState&, int, int)> MouseUp;
    std::function<void()> Resized;
    // The wheel at (x, y): notches turned away from the user (fractions from fine wheels),
    // pan when Shift is held or the wheel turns sideways.
    std::function<void(int, int, double, bool)> Wheel;
    // The tip for the pointer resting at (x, y); empty for none.
    std::function<std::string(int, int)> ToolTip;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QSize fittedSize_;
    qreal fittedRatio_ = 0;
};

} // namespace dorvane
