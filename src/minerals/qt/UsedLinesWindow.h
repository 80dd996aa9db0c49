#pragma once
// The Used lines window: a legend of every phase, d-line series and reference line on the
// chart. The main window is disabled while it is open.

#include "minerals/UsedLinesDrawing.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

#include <vector>

class QFrame;
class QPushButton;

namespace dorvane {

class PaintBoxWidget;

class UsedLinesWindow : public QWidget {
    Q_OBJECT
  public:
    UsedLinesWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Remind lines and Remind: shows the window and disables the main window until Close.
    void Open();
    // Repaints the legend when the window is visible.
    void RepaintLegend();
    // The rows the legend shows: the chart's phases and series, then the reference lines.
    std::vector<TUsedLineRow> Rows() const;

    QFrame* Bevel1 = nullptr;
    PaintBoxWidget* LinesPaintBox = nullptr;
    QPushButton* CloseBtn = nullptr;

  protected:
    // There is no close box; a window manager's close still means Close, so that the main
    // window is never left disabled.
    void closeEvent(QCloseEvent* event) override;

  private:
    void CloseBtnClick();
    void LinesPaintBoxPaint(TCanvas& canvas, int width, int height);

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
