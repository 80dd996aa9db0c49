#pragma once
// Paint boxes of the method windows: a widget that hands its painting to a function drawing on
// a TCanvas, and the simple chart of the BWA page.

#include "platform/Canvas.h"

#include <QWidget>

#include <functional>

namespace dorvane {

class TPaintBoxWidget : public QWidget {
    Q_OBJECT
  public:
    explicit TPaintBoxWidget(QWidget* parent = nullptr);

    // Called by every paint with the box's canvas, width and height.
    std::function<void(TCanvas&, int, int)> OnPaint;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The simple chart; ClearChart, DrawChartAxes and PlotSeries (ProstyWykresDrawing.h) draw on it.
class TProstyWykres : public TPaintBoxWidget {
    Q_OBJECT
  public:
    using TPaintBoxWidget::TPaintBoxWidget;
};

} // namespace dorvane
