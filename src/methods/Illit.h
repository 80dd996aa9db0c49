#pragma once
// The Illite description window: "Dorvane - Illite description". Its rules live in
// TIlliteModel; this class shows them and forwards the user's actions.

#include "methods/IllitModel.h"

#include <QWidget>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvane {

class TIlliteForm : public QWidget {
    Q_OBJECT
  public:
    explicit TIlliteForm(UiHost& host, QWidget* parent = nullptr);

    TIlliteModel& Logic() { return logic_; }

    // The measured thickness, as the illite measurement writes it.
    void SetThickness(const std::string& thickness);
    // After the illite description is placed; heated: not the 003 reflection.
    void Open(bool heated);
    void OKBtnClick();

    QLabel* TLabel = nullptr;
    QLineEdit* perc_S_Edit = nullptr;
    QLabel* Tn_Label = nullptr;
    QLabel* N_Label = nullptr;
    QGroupBox* I_S_Group = nullptr;
    QRadioButton* KBtn = nullptr;
    QRadioButton* GlyBtn = nullptr;
    QPushButton* OKBtn = nullptr;

  protected:
    // There is no close box; a window manager's close still means OK.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SyncControls();
    void OKBtnKeyDown();

    UiHost& host_;
    TIlliteModel logic_;
};

} // namespace dorvane
