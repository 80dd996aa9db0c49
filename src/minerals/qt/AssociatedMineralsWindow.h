#pragma once
// The Associated minerals window: the list of every mineral of the database. While it is open
// the selected mineral is previewed as a phase on the chart; Stick keeps it. The main window
// stays enabled. Its list is the chart's mineral database as read at start-up
// (LoadMineralDatabase) or after an edit of the user's file.

#include "minerals/AssociatedMineralsModel.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace dorvane {

class AssociatedMineralsWindow : public QWidget {
    Q_OBJECT
  public:
    AssociatedMineralsWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // Tools > Associated minerals: shows the window and the preview of the selected row.
    void Open();
    // The database was read again (the user edited the file): the list shows it, the
    // selection stays on the previewed mineral where it is still there.
    void RefreshList();

    TAssociatedMineralsModel Preview;

    QListWidget* Assoc_min = nullptr;
    QPushButton* StickBtn = nullptr;
    QPushButton* RemindBtn = nullptr;
    QPushButton* BtnClose = nullptr;

  protected:
    // There is no close box; a window manager's close still means Close, so that the preview
    // never stays behind.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPreview();
    void Assoc_minClick(int row);
    void StickBtnClick();
    void RemindBtnClick();
    void BtnCloseClick();
    void PhasesChanged();

    TProgramState& state_;
    TUiHost& host_;
};

} // namespace dorvane
