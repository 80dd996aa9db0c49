#pragma once
// The main window: menus, the chart, the status bar. It owns the program's state and forwards
// every command and chart event to the pure logic.

#include "output/qt/PictureFiles.h"
#include "output/qt/QtDataDialog.h"
#include "output/qt/QtPictureDialog.h"
#include "platform/qt/QtUiHost.h"
#include "state/ProgramState.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace dorvane {

class ChartWidget;
class QtCanvas;
class QtPrinterPort;
class UserMineralsEditing;
struct AuxiliaryWindowRow;

class MainWindow : public QMainWindow, private MainWindowInterface {
    Q_OBJECT
  public:
    // host: the dialogs and message boxes to use; the real ones when null.
    explicit MainWindow(std::unique_ptr<QtUiHost> host = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up's last step: the command line's arguments name one file, opened without the
    // dialog; a ".dvw" is loaded as Load work.
    void OpenCommandLine(const QStringList& arguments);
    // Files dropped onto the window, in order, as File › Open (a ".dvw" as Load work).
    void OpenDroppedFiles(const QStringList& files);

    TProgramState& State() { return state_; }
    TUiHost& Host() { return *host_; }
    QAction* Action(const std::string& name) const;
    QLabel* StatusPanel(int panel) const;
    ChartWidget* Chart() const { return chart_; }
    QMenu* PopupMenu1() const { return popup_; }
    // The auxiliary window of type W, a row of AuxiliaryWindows(), built hidden on its first
    // use and kept from then on (MainWindowAuxiliary.cpp).
    template <class W> W* Auxiliary() { return static_cast<W*>(&AuxiliaryWindow(RowOf<W>())); }
    // The same, or null while it has not been used.
    template <class W> W* BuiltAuxiliary() const {
        return static_cast<W*>(BuiltAuxiliaryWindow(RowOf<W>()));
    }
    // The auxiliary window of a name of state/WindowNames.h, built on its first use; null for
    // a name no row has.
    QWidget* Auxiliary(const std::string& name);
    // The auxiliary windows built so far, in the registry's order.
    std::vector<QWidget*> BuiltAuxiliaryWindows() const;
    // The commands of CommandTable without a handler or with two, each as "name: what is
    // wrong"; empty as it should be (MainWindowCommands.cpp).
    std::vector<std::string> CommandBindingFaults() const { return bindingFaults_; }
    // While this window is disabled, the window that waits for the user comes to the front
    // whenever this one is brought forward (a click on it, the task switcher).
    void BringWaitingWindowForward();
    // The printer of File › Print, made on first use (finding the printers takes a moment).
    QtPrinterPort& Printer();
    // Save Bitmap's dialog; the window's own when null.
    void UsePictureSaveDialog(TPictureSaveDialog* dialog);
    // Export data's dialog; the window's own when null.
    void UseDataSaveDialog(TPictureSaveDialog* dialog);
    // From now on the window's size and place, the dialogs' folders, the chart font, Colored
    // curves and the recent files are read from the settings file and kept in it. Without it
    // (the tests) nothing is remembered.
    void UseSettings(const QString& settingsFile);
    const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
    const QImage& OffscreenBitmap() const;
    // The read-out of the status bar follows the pointer again.
    void RefreshReadOut();
    // Tools › Edit user minerals: the user's Extmin.txt in the editor, read again on each save.
    UserMineralsEditing& UserMinerals();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // An auxiliary window that hides gives the keyboard back to this window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // MainWindowCommands.cpp: the menus of CommandTable and each command's handler.
    void CreateMenus();
    std::vector<std::pair<TCommand, std::function<void()>>> CommandHandlers();
    void ConnectCommands();
    void ConnectChart();
    void CreateStatusBar();
    // The undo's refresh of the LpG2 window; the mineral database.
    void ConnectSubsystems();
    void ApplyMenuState();
    void ChartResized();
    void FitOffscreenBitmap();

    // MainWindowInterface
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
    void AfterUndo() override;
    // MainWindowAuxiliary.cpp: the auxiliary windows of AuxiliaryWindows().
    template <class W> static const AuxiliaryWindowRow& RowOf() { return RowOf(typeid(W)); }
    static const AuxiliaryWindowRow& RowOf(const std::type_info& type);
    QWidget& AuxiliaryWindow(const AuxiliaryWindowRow& row);
    QWidget* BuiltAuxiliaryWindow(const AuxiliaryWindowRow& row) const;
    void PlaceCentred(QWidget* window);
    void PlaceBeside(QWidget* window);
    // Moves window, whose outer frame stands at frame, the least so that it fits the screen.
    void KeepOnScreen(QWidget* window, const QRect& frame);
    void Adopt(QWidget* window);
    // Runs a load of work (the dialog's, the command line's or a drop's) so that the windows
    // showing the chart's phases and legend follow the loaded work.
    bool LoadWork(const std::function<bool()>& load);
    // MainWindowSettings.cpp: what is remembered between runs.
    void UpdateRecentFilesMenu();
    // The handlers of the commands whose outcome is remembered.
    void ExportData();
    void ToggleColoredCurves();
    void ChooseChartFont();
    void FileOpened(const std::string& path) override;
    void OpenRecentFile(const std::string& path);
    void SaveSettings() const;
    // After the user's input: the title's unsaved-changes mark follows the work, once per
    // round of the event loop.
    void ScheduleWorkMark();
    // The Undo and Redo items name the steps they would take (MainWindowCommands.cpp).
    void ShowUndoCaptions();
    // The name of the step a command makes: its caption ("Close of <the sample closed>").
    std::string StepName(TCommand command) const;

    TProgramState state_;
    std::unique_ptr<QtUiHost> host_;
    ChartWidget* chart_ = nullptr;
    QMenu* popup_ = nullptr;
    QLabel* panels_[3] = {};
    std::map<std::string, QAction*> actions_;
    std::vector<std::string> bindingFaults_;
    // The auxiliary windows shown, the one shown last at the end (eventFilter).
    std::vector<QWidget*> shownOrder_;
    // The auxiliary windows by their rows in AuxiliaryWindows(), null until first used; they
    // refer to the state and the host above.
    std::vector<std::unique_ptr<QWidget>> auxiliary_;
    QtPictureSaveDialog saveDialog2_{this};
    TPictureSaveDialog* pictureDialog_ = &saveDialog2_;
    QtPictureWriter pictureWriter_;
    QtDataSaveDialog dataDialog_{this};
    TPictureSaveDialog* dataDialogInUse_ = &dataDialog_;
    QString settingsFile_;
    std::vector<std::string> recentFiles_;
    QMenu* recentMenu_ = nullptr;
    std::unique_ptr<QtPrinterPort> printer_;
    std::unique_ptr<QObject> inputWatcher_;
    bool workMarkPending_ = false;
    // Commands running now: a change is recorded once they are done, not from within the
    // dialogs they show or the reading they wait for.
    int commandsRunning_ = 0;
    // What the user did last, the name of the step it makes: a menu item's caption, else the
    // window acted in.
    std::string stepName_;
    std::string lastStepName_;
    QElapsedTimer lastStep_;
    static constexpr qint64 MergeStepsWithinMs = 1500;
    static constexpr const char* ChartStepName = "Change on the chart";
    // Text is measured on an image of its own, so it never meets the painting's painter.
    QImage measureImage_;
    std::unique_ptr<QtCanvas> measure_;
    std::unique_ptr<UserMineralsEditing> userMinerals_;
};

} // namespace dorvane
