#pragma once
// Méring's window: "Dorvane - Mering's method". Its rules live in TMeringModel; this class
// shows them and forwards the user's actions.

#include "methods/MeringModel.h"
#include "platform/qt/PaintBoxWidget.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace dorvane {

class MeringWindow : public QWidget {
    Q_OBJECT
  public:
    MeringWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    TMeringModel& Logic() { return logic_; }

    // The second choice of "Mering's method": shows the window, disables the main window.
    void Open();
    void OKBtnClick();

    PaintBoxWidget* MeringPaintBox = nullptr;
    QScrollBar* proc_S_Bar = nullptr;
    QLabel* Comp_A_Label = nullptr;
    QLabel* Comp_B_Label = nullptr;
    QLabel* dLabel = nullptr;
    QGroupBox* R_RadioGroup = nullptr;
    QButtonGroup* R_RadioItems = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SaveCsvBtn = nullptr;

  protected:
    // There is no close box; a window manager's close still means OK, so that the main window
    // is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SyncControls();
    void OKBtnKeyDown();

    TProgramState& state_;
    TUiHost& host_;
    TMeringModel logic_;
};

} // namespace dorvane
