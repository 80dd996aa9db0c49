#pragma once
// A paint box: a plain area that its owner draws through the program's canvas, and that
// reports mouse presses at pixel positions.

#include "platform/Canvas.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace dorvane {

class PaintBoxWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBoxWidget(QWidget* parent = nullptr);

    // Draws the whole box, width() x height() pixels.
    std::function<void(TCanvas& canvas, int width, int height)> OnPaint;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;

    // Makes the box opaque: each paint fills it with color first, with the canvas's brush that
    // colour and its font CanvasFont. Without it the owner paints over the widget's own
    // background.
    void FillWith(TColor color) {
        Color = color;
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    TFont CanvasFont;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::optional<TColor> Color;
};

} // namespace dorvane
