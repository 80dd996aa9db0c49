#pragma once
// The Illite description window: "Dorvane - Illite description". Its rules live in
// TIlliteModel; this class shows them and forwards the user's actions.

#include "methods/IlliteModel.h"
#include "state/ProgramState.h"

#include <QWidget>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvane {

class IlliteWindow : public QWidget {
    Q_OBJECT
  public:
    IlliteWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    TIlliteModel& Logic() { return logic_; }

    // After the illite description is placed: shows the thickness the measurement left in the
    // interaction state, for a heated sample when the reflection is not the 003 one.
    void Open();
    void OKBtnClick();

    QLabel* TLabel = nullptr;
    QLineEdit* perc_S_Edit = nullptr;
    QLabel* Tn_Label = nullptr;
    QLabel* N_Label = nullptr;
    QGroupBox* I_S_Group = nullptr;
    QRadioButton* KBtn = nullptr;
    QRadioButton* GlyBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SaveCsvBtn = nullptr;

  protected:
    // There is no close box; a window manager's close still means OK.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SyncControls();
    void OKBtnKeyDown();

    TProgramState& state_;
    TUiHost& host_;
    TIlliteModel logic_;
};

} // namespace dorvane
