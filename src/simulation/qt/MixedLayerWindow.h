#pragma once
// The "Simulate mixed layers" window. Its rules live in TMixedLayerModel; this class shows
// them and forwards the user's actions. It leaves the main window enabled, so the chart can be
// zoomed to the range the fit is to use while the window is open.

#include "simulation/MixedLayerModel.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace dorvane {

class MixedLayerWindow : public QWidget {
    Q_OBJECT
  public:
    MixedLayerWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    TMixedLayerModel& Logic() { return logic_; }

    // Methods › Simulate mixed layers…: shows the window over the current pattern.
    void Open();
    void CloseBtnClick();
    // Save… and Load…: the file dialogs, then the model.
    void SaveBtnClick();
    void LoadBtnClick();

    std::array<QLineEdit*, MixedLayerEditCount> Edits{};
    QComboBox* LayerA = nullptr;
    QComboBox* LayerB = nullptr;
    QComboBox* SheetA = nullptr;
    QComboBox* SheetB = nullptr;
    QSlider* FractionBar = nullptr;
    QButtonGroup* Ordering = nullptr;
    QButtonGroup* ThicknessMode = nullptr;
    QComboBox* LayerUnit = nullptr;
    QComboBox* Faces = nullptr;
    QComboBox* LpOption = nullptr;
    QCheckBox* IrradiatedLength = nullptr;
    QCheckBox* RefineD001 = nullptr;
    QPushButton* FitBtn = nullptr;
    QPushButton* KeepBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* ProblemLabel = nullptr;
    QLabel* ResultLabel = nullptr;
    // The second pattern of the sample, fitted together with the first: a group checked off
    // by default, with the pattern to take and its own layer B.
    QGroupBox* SecondGroup = nullptr;
    QComboBox* SecondDiffractogram = nullptr;
    QComboBox* SecondLayerB = nullptr;
    QComboBox* SecondSheetB = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The window's parts, each with the handlers of its controls.
    void BuildEdits();
    QGroupBox* BuildLayers();
    QGroupBox* BuildStacking();
    QGroupBox* BuildThickness();
    QGroupBox* BuildInstrument();
    QGroupBox* BuildSecondDiffractogram();
    QGroupBox* BuildFit();
    QHBoxLayout* BuildButtons();
    // Access keys on the buttons and boxes, and each field's name for a screen reader.
    void NameControls();
    QLineEdit* Edit(TMixedLayerEdit e) const;
    // Runs a user's action on the model and shows what it left.
    void Forward(const std::function<void()>& action);
    // The widgets from the model, without their change handlers running.
    void SyncControls();

    TProgramState& state_;
    TUiHost& host_;
    TMixedLayerModel logic_;
};

} // namespace dorvane
