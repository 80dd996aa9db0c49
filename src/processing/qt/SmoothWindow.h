#pragma once
// The smoothing window: one smoothing degree for all open patterns.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace dorvane {

class SmoothWindow : public QWidget {
    Q_OBJECT
  public:
    SmoothWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Tools › Smooth: show the window with the current degree selected, disable the main window.
    void ShowFromMenu();

    int ItemIndex() const; // SmoothDialog's selected item
    void SetItemIndex(int index);

    QGroupBox* SmoothDialog = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

  protected:
    // No close box; a window manager's close means Cancel, so the main window is never left
    // disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BtnOKClick();
    void BtnCancelClick();

    TProgramState& state_;
    TUiHost& host_;
    QButtonGroup* items_ = nullptr;
};

} // namespace dorvane
