#pragma once
// The chart control on the screen: shows the screen image the main window paints and hands
// mouse events, with the held keys and buttons as one set, to whoever listens.

#include "platform/ShiftState.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace dorvane {

class ChartWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // What the screen shows: the off-screen picture with the overlay drawn over it.
    QImage ScreenImage;

    std::function<void(TMouseButton, const TShiftState&, int, int)> MouseDown;
    std::function<void(const TShiftState&, int, int)> MouseMove;
    std::function<void(TMouseButton, const TShiftState&, int, int)> MouseUp;
    std::function<void()> Resized;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace dorvane
