#pragma once
// The description-options window: which values peak and point descriptions show.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace dorvane {

class DetailsWindow : public QWidget {
    Q_OBJECT
  public:
    // The boxes start as the interaction's Options; OK runs DetailsWindowOk with theirs.
    DetailsWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // The boxes as the options say, and back.
    void SetOptions(const TDescriptionOptions& options);
    TDescriptionOptions Options() const;

    QGroupBox* PeakDescBox = nullptr;
    QGroupBox* PointDescBox = nullptr;
    QCheckBox* d_spac2 = nullptr;
    QCheckBox* intensywn = nullptr;
    QCheckBox* area = nullptr;
    QCheckBox* beta = nullptr;
    QCheckBox* beta_i = nullptr;
    QCheckBox* d_spac = nullptr;
    QCheckBox* kat = nullptr;
    QCheckBox* fullDescription = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr; // leaves the options as they were; Esc too

  protected:
    // There is no close box; a window manager's close still means OK, so that the main window
    // is never left disabled.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BtnOkClick();
    void BtnCancelClick();

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
