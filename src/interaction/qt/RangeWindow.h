#pragma once
// The range window: the ends of a range to zoom to or of a band for Peak param, or the position
// for Point param, typed in 2θ or in d (RangeModel.h has its rules).

#include "interaction/RangeModel.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvane {

class RangeWindow : public QWidget {
    Q_OBJECT
  public:
    RangeWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Fills the window for the purpose the state names and shows it.
    void Open();

    QLabel* FromLabel = nullptr;
    QLineEdit* FromEdit = nullptr;
    QLabel* ToLabel = nullptr;
    QLineEdit* ToEdit = nullptr;
    QRadioButton* TwoThetaButton = nullptr;
    QRadioButton* DButton = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

  protected:
    // A window manager's close is Cancel, so the main window is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowQuestion(const TRangeQuestion& q);
    TRangeUnit Unit() const;

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
