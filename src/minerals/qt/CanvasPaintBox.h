#pragma once
// A paint box: a plain area that its owner draws through the program's canvas, and that
// reports mouse presses at pixel positions.

#include "platform/Canvas.h"

#include <QWidget>

#include <functional>

namespace dorvane {

class CanvasPaintBox : public QWidget {
    Q_OBJECT
  public:
    explicit CanvasPaintBox(QWidget* parent = nullptr);

    // Draws the whole box, width() x height() pixels; the canvas's brush is the box's colour
    // and its font the box's font.
    std::function<void(TCanvas& canvas, int width, int height)> OnPaint;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;

    TColor Colour = clBtnFace;
    TFont CanvasFont;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace dorvane
