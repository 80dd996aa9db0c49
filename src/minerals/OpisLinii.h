#pragma once
// The Used lines window: a legend of every phase, d-line series and reference line on the
// chart. The main window is disabled while it is open.

#include "minerals/UsedLinesLegend.h"

#include <QWidget>

#include <functional>
#include <vector>

class QFrame;
class QPushButton;

namespace dorvane {

class CanvasPaintBox;

class TUsedLinesForm : public QWidget {
    Q_OBJECT
  public:
    explicit TUsedLinesForm(TWykresPaintBox& chart, QWidget* parent = nullptr);

    // The rows to show. Unset: the phases and series only; the main window sets it to add
    // its reference-line descriptions.
    std::function<std::vector<TUsedLineRow>()> Rows;
    std::function<void(bool enabled)> EnableMainWindow;

    // Remind lines and Remind: shows the window and disables the main window until Close.
    void Open();
    // Repaints the legend when the window is visible.
    void RepaintLegend();

    QFrame* Bevel1 = nullptr;
    CanvasPaintBox* LinesPaintBox = nullptr;
    QPushButton* CloseBtn = nullptr;

  protected:
    // There is no close box; a window manager's close still means Close, so that the main
    // window is never left disabled.
    void closeEvent(QCloseEvent* event) override;

  private:
    void CloseBtnClick();
    void LinesPaintBoxPaint(TCanvas& canvas, int width, int height);

    TWykresPaintBox& chart_;
};

} // namespace dorvane
