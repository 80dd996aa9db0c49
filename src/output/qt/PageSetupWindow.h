#pragma once
// The printer setup window (File › Page setup): margins, colors, line weight, axis title.

#include "output/PrintSetup.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace dorvane {

class PageSetupWindow : public QWidget {
    Q_OBJECT
  public:
    PageSetupWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // File › Page setup: show the window without a modal loop and disable the main window.
    void ShowFromMenu();

    QGroupBox* Size = nullptr;
    QGroupBox* Colors = nullptr;
    QGroupBox* Resolution = nullptr;
    QLineEdit* HM_Edit = nullptr;
    QLineEdit* VM_Edit = nullptr;
    QCheckBox* ThetaLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The radio groups' selected items.
    int SizeIndex() const;
    int ColorsIndex() const;
    int ResolutionIndex() const;
    void SetSizeIndex(int index);
    void SetColorsIndex(int index);
    void SetResolutionIndex(int index);

  protected:
    // The title bar's close acts as Cancel, so the main window is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QGroupBox* MakeRadioGroup(const char* name, const char* caption, const char* first,
                              const char* second, QButtonGroup*& items);
    void SizeClick(int index);
    void MarginChange();
    void OKBtnClick();
    void CancelBtnClick();
    void ShowFields();

    TProgramState& state_;
    TUiHost& host_;
    TPrintSetupFields fields_;
    TPageSetupOpening opening_; // what Cancel puts back
    QButtonGroup* sizeItems_ = nullptr;
    QButtonGroup* colorItems_ = nullptr;
    QButtonGroup* resolutionItems_ = nullptr;
    bool showing_ = false; // the fields are being set from fields_, not typed
};

} // namespace dorvane
