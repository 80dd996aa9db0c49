#pragma once
// The main window: menus, the chart, the status bar. It owns the program's state and forwards
// every command and chart event to the pure logic.

#include "app/ProgramState.h"
#include "platform/qt/QtUiHost.h"

#include <QImage>
#include <QMainWindow>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;

namespace dorvane {

class ChartWidget;
class QtCanvas;
class TDescriptionForm;
class TFormRadiation;
class TFormRefleksu;

class TCalyFormularz : public QMainWindow, private MainWindowSurface {
    Q_OBJECT
  public:
    // host: the dialogs and message boxes to use; the real ones when null.
    explicit TCalyFormularz(std::unique_ptr<QtUiHost> host = nullptr, QWidget* parent = nullptr);
    ~TCalyFormularz() override;

    // Start-up's last step: the command line's arguments name one file, opened without the
    // dialog.
    void OpenCommandLine(const QStringList& arguments);

    TProgramState& State() { return state_; }
    UiHost& Host() { return *host_; }
    QAction* Action(const std::string& name) const;
    QLabel* StatusPanel(int panel) const;
    ChartWidget* Wykres() const { return wykres_; }
    QMenu* PopupMenu1() const { return popup_; }
    TFormRadiation* FormRadiation() const { return radiation_.get(); }
    TDescriptionForm* DescriptionForm() const { return descriptionForm_.get(); }
    TFormRefleksu* FormRefleksu() const { return formRefleksu_.get(); }
    const QImage& OffscreenBitmap() const { return offscreen_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    void CreateStatusBar();
    void ConnectCommands();
    void ApplyMenuState();
    void ChartResized();
    void FitOffscreenBitmap();

    // MainWindowSurface
    QWidget* Widget() override { return this; }
    void SetStatusPanelText(int panel, const QString& text) override;
    void SetStatusPanelWidth(int panel, int width) override;
    void SetActionEnabled(const std::string& name, bool enabled) override;
    void SetActionChecked(const std::string& name, bool checked) override;
    void PaintFull() override;
    void PaintOverlay() override;
    void ShowAuxiliaryWindow(const std::string& name, bool visible) override;
    void SetActionVisible(const std::string& name, bool visible) override;
    void ShowChartPopup(int x, int y) override;
    TCanvas* MeasuringCanvas() override;
    void ShowCentred(QWidget* window);

    TProgramState state_;
    std::unique_ptr<QtUiHost> host_;
    ChartWidget* wykres_ = nullptr;
    QImage offscreen_;
    QMenu* popup_ = nullptr;
    QLabel* panels_[3] = {};
    std::map<std::string, QAction*> actions_;
    std::unique_ptr<TFormRefleksu> formRefleksu_;
    std::unique_ptr<TFormRadiation> radiation_;
    std::unique_ptr<TDescriptionForm> descriptionForm_;
    // Text is measured on an image of its own, so it never meets the painting's painter.
    QImage measureImage_;
    std::unique_ptr<QtCanvas> measure_;
};

} // namespace dorvane
