#pragma once
// The Line style window: picks the dash style of one phase, d-line series or reference line.
// The main window is disabled while it is open.

#include "minerals/LineStylePicker.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QPushButton;

namespace dorvane {

class CanvasPaintBox;

class TLineStyleForm : public QWidget {
    Q_OBJECT
  public:
    explicit TLineStyleForm(TWykresPaintBox& chart, QWidget* parent = nullptr);

    std::function<void(bool enabled)> EnableMainWindow;
    // The chart is painted again with the new style.
    std::function<void()> RepaintChart;

    // Change style: edits the style cell `target` (StyleTarget) until OK.
    void Open(int32_t* target);

    TLineStylePicker Picker;

    QFrame* Bevel1 = nullptr;
    CanvasPaintBox* LiniePaintBox = nullptr;
    QPushButton* OKBtn = nullptr;

  protected:
    // There is no close box; a window manager's close still means OK.
    void closeEvent(QCloseEvent* event) override;

  private:
    void OKBtnClick();

    TWykresPaintBox& chart_;
};

} // namespace dorvane
