#pragma once
// The reflection-order window: which order the reflection about to be selected for Series is.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvane {

class SeriesOrderWindow : public QWidget {
    Q_OBJECT
  public:
    // A valid order typed (1..9) becomes the interaction's ReflectionOrder at once; OK and
    // Cancel end the Series command's choice (SeriesOrderOk, SeriesOrderCancel).
    SeriesOrderWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    // There is no close box; a window manager's close means Cancel, so that the main window
    // is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Edit1Change();

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
