#pragma once
// The resize window: offset and stretch each stacked curve, multiply a curve's tail.

#include "processing/ResizeModel.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace dorvane {

class ResizeWindow : public QWidget {
    Q_OBJECT
  public:
    ResizeWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Tools › Resize: fill the rows, show the window, disable the main window.
    void ShowFromMenu();

    const TResizeModel& Model() const { return model_; }
    QRadioButton* RowButton(int row) const { return rows_[row]; }

    QGroupBox* diffractogramNames = nullptr;
    QScrollBar* OffsetBar = nullptr;
    QScrollBar* ScaleBar = nullptr;
    QLineEdit* Kat = nullptr;
    QLineEdit* Faktor = nullptr;
    QPushButton* MultBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

  protected:
    // No close box; a window manager's close means Close, so the main window is never left
    // disabled.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Show the model's state without feeding it back as user changes.
    void Refresh();
    void CloseBtnClick();

    TResizeModel model_;
    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, ResizeRowCount> rows_{};
};

} // namespace dorvane
