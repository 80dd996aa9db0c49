#pragma once
// The background-removal window: two bars fit a constant plus a 1/sin θ background by eye;
// Remove subtracts it from the current pattern, Close discards it.

#include "processing/BackgroundModel.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace dorvane {

class BackgroundWindow : public QWidget {
    Q_OBJECT
  public:
    BackgroundWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Tools › Background removal: show the window, disable the main window, draw the
    // background as a temporary extra curve.
    void ShowFromMenu();

    const TBackgroundModel& Model() const { return model_; }

    QScrollBar* OffsetBar = nullptr;
    QScrollBar* ScaleBar = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QLineEdit* Radius = nullptr;
    QLineEdit* Slit = nullptr;
    QPushButton* AdjustBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

  protected:
    // No close box; a window manager's close means Close, so the background entry never
    // outlives the window.
    void closeEvent(QCloseEvent* event) override;

  private:
    void OffsetBarChange();
    void RemoveBtnClick();
    void CloseBtnClick();

    TBackgroundModel model_;
};

} // namespace dorvane
