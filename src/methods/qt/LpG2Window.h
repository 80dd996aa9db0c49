#pragma once
// The LpG2 window: "Dorvane - LpG2 correction", with the LB, Lp factor, Structure factor, BWA
// and Reichweite pages. Its rules live in TLpG2Model; this class shows them and forwards the
// user's actions.

#include "methods/LpG2Model.h"
#include "platform/qt/PaintBoxWidget.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace dorvane {

class LpG2Window : public QWidget {
    Q_OBJECT
  public:
    LpG2Window(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    TLpG2Model& Logic() { return logic_; }

    // Shown by the interaction: one of the two below, as its LpG2Opening says.
    void Open();
    // What the measurement calls with BWA armed and a peak with area.
    void OpenInBwaMode();
    // What "I/S ordering" calls when its collection is complete.
    void OpenInReichweiteMode();
    void CloseBtnClick();

    QTabWidget* PageControl1 = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* CopyBtn = nullptr;               // the page's numbers on the clipboard
    QPushButton* SaveCsvBtn = nullptr;            // and into a CSV file
    std::array<QWidget*, LpG2PageCount> Sheets{}; // LBSheet .. R_Sheet

    // LB.
    PaintBoxWidget* LBPaintBox = nullptr;
    QLineEdit* R0 = nullptr;
    QLineEdit* slit = nullptr;
    QLineEdit* sample_length = nullptr;
    QPushButton* CorrectLBBtn = nullptr;

    // Lp factor.
    PaintBoxWidget* PaintBoxLp = nullptr;
    QRadioButton* Lp1 = nullptr;
    QRadioButton* Lp2 = nullptr;
    QRadioButton* Lp3 = nullptr;

    // Structure factor.
    PaintBoxWidget* PaintBoxG2 = nullptr;
    QGroupBox* Minerals = nullptr;
    QGroupBox* Oct_sheet = nullptr;
    QLineEdit* oct_Fe_cont = nullptr;
    QLineEdit* K_cont = nullptr;
    QLineEdit* Na_exch_cont = nullptr;
    QLineEdit* chlorite_Fe_cont = nullptr;
    QGroupBox* cation_type = nullptr;
    QPushButton* RefineBtn = nullptr;
    QButtonGroup* MineralsItems = nullptr;
    QButtonGroup* OctSheetItems = nullptr;
    QButtonGroup* CationItems = nullptr;

    // BWA.
    PaintBoxWidget* SimpleChart1 = nullptr;
    PaintBoxWidget* SimpleChart2 = nullptr;
    PaintBoxWidget* SimpleChart3 = nullptr;
    QLabel* MeanLabel = nullptr;
    QLabel* BestMeanLabel = nullptr;
    QLabel* L_distribution = nullptr;
    QLabel* L_beta_i = nullptr;
    QLabel* AlfaLabel = nullptr;
    QLabel* Beta2Label = nullptr;
    QLineEdit* DistributionLimit = nullptr;
    QLineEdit* BackgrRem = nullptr;
    QLineEdit* AddToLpG2 = nullptr;
    QPushButton* RecalculateBtn = nullptr;

    // Reichweite.
    PaintBoxWidget* R_PaintBox = nullptr;
    QLineEdit* Comp_A = nullptr;
    QLineEdit* Comp_B = nullptr;
    QLabel* ABAB_Label = nullptr;
    QLabel* StructureLabel = nullptr;
    QLabel* Caution_Label = nullptr;
    QLabel* LimitWarningLabel = nullptr; // BWA page: the results only follow the limit

    // Writes the logic's state into the controls and repaints what changed.
    void SyncControls();

  protected:
    // There is no close box; a window manager's close still means Close, so that the main
    // window is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLBSheet(QWidget* page);
    void BuildLpSheet(QWidget* page);
    void BuildG2Sheet(QWidget* page);
    void BuildBwaSheet(QWidget* page);
    void BuildRSheet(QWidget* page);
    void SyncReichweiteLabels();
    void ShowOpened();
    // A user's edit of one of the logic's texts.
    void Edited(TEditState& state, const QString& text, void (LpG2Window::*handler)());
    void ContentsEdited() { logic_.ContentsChange(); }
    void LBEdited() { logic_.R0Change(state_, host_); }
    void BwaEdited() { logic_.DistributionLimitChange(); }
    void ComponentsEdited() { logic_.Comp_AChange(); }
    void CloseBtnKeyDown(QKeyEvent& event);

    TProgramState& state_;
    TUiHost& host_;
    TLpG2Model logic_;
};

} // namespace dorvane
