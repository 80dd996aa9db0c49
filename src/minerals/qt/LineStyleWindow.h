#pragma once
// The Line style window: picks the dash style of one phase, d-line series or reference line.
// The main window is disabled while it is open.

#include "minerals/LineStyleModel.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QFrame;
class QPushButton;

namespace dorvane {

class PaintBoxWidget;

class LineStyleWindow : public QWidget {
    Q_OBJECT
  public:
    LineStyleWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Change style: edits the interaction state's LineStyleTarget until OK, after which the
    // chart is painted again with the new style.
    void Open();

    TLineStyleModel Picker;

    QFrame* Bevel1 = nullptr;
    PaintBoxWidget* LinesPaintBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr; // the style as it was; Esc too

  protected:
    // There is no close box; a window manager's close still means OK.
    void closeEvent(QCloseEvent* event) override;
    // Left and Right choose the neighbouring style, for those without a mouse, also while
    // the OK button has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OKBtnClick();
    bool StepKey(const QKeyEvent& key);

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
