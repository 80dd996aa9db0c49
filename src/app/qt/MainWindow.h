#pragma once
// The main window: menus, the chart, the status bar. It owns the program's state and forwards
// every command and chart event to the pure logic.

#include "output/qt/PictureFiles.h"
#include "output/qt/QtDataDialog.h"
#include "output/qt/QtPictureDialog.h"
#include "platform/qt/QtUiHost.h"
#include "state/ProgramState.h"

#include <QImage>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace dorvane {

class ChartWidget;
class QtCanvas;
class QtPrinterPort;
class AssociatedMineralsWindow;
class BackgroundWindow;
class DetailsWindow;
class PageSetupWindow;
class IlliteWindow;
class RadiationWindow;
class SeriesOrderWindow;
class LineStyleWindow;
class LpG2Window;
class MeringWindow;
class MixedLayerWindow;
class ResizeWindow;
class SmoothWindow;
class UsedLinesWindow;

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
    // The auxiliary windows, each built hidden on its first use and kept from then on
    // (MainWindowAuxiliary.cpp).
    RadiationWindow* Radiation();
    DetailsWindow* Details();
    SeriesOrderWindow* SeriesOrder();
    SmoothWindow* Smoothing();
    ResizeWindow* Resizing();
    LpG2Window* LpG2();
    AssociatedMineralsWindow* AssociatedMinerals();
    BackgroundWindow* BackgroundRemoval();
    LineStyleWindow* LineStyle();
    UsedLinesWindow* UsedLines();
    IlliteWindow* Illite();
    MeringWindow* Mering();
    MixedLayerWindow* MixedLayers();
    PageSetupWindow* PageSetup();
    // The auxiliary windows built so far.
    std::vector<QWidget*> CreatedWindows() const;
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

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // An auxiliary window that hides gives the keyboard back to this window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateMenus();
    void CreateStatusBar();
    void ConnectCommands();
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
    void ShowCentred(QWidget* window);
    void PlaceCentred(QWidget* window);
    void PlaceBeside(QWidget* window);
    // Moves window, whose outer frame stands at frame, the least so that it fits the screen.
    void KeepOnScreen(QWidget* window, const QRect& frame);
    void Adopt(QWidget* window);
    void OpenUsedLines();
    void OpenSmooth();
    void OpenMixedLayers();
    void ConnectFileCommands();
    // A window whose hiding gives the keyboard back to this one (eventFilter).
    template <class Window> std::unique_ptr<Window> Watched(std::unique_ptr<Window> window);
    // Runs a load of work (the dialog's, the command line's or a drop's) so that the windows
    // showing the chart's phases and legend follow the loaded work.
    bool LoadWork(const std::function<bool()>& load);
    void RefreshReadOut();
    // MainWindowSettings.cpp: what is remembered between runs.
    void CreateRecentFilesMenu(QMenu* fileMenu);
    void UpdateRecentFilesMenu();
    void ConnectRememberedCommands();
    void FileOpened(const std::string& path) override;
    void OpenRecentFile(const std::string& path);
    void SaveSettings() const;
    // After the user's input: the title's unsaved-changes mark follows the work, once per
    // round of the event loop.
    void ScheduleWorkMark();

    TProgramState state_;
    std::unique_ptr<QtUiHost> host_;
    ChartWidget* chart_ = nullptr;
    QMenu* popup_ = nullptr;
    QLabel* panels_[3] = {};
    std::map<std::string, QAction*> actions_;
    // The auxiliary windows, null until first used; they refer to the state and the hosts
    // above.
    // The auxiliary windows, the one shown last at the end (eventFilter).
    std::vector<QWidget*> shownOrder_;
    std::unique_ptr<SeriesOrderWindow> seriesOrderWindow_;
    std::unique_ptr<RadiationWindow> radiation_;
    std::unique_ptr<DetailsWindow> detailsWindow_;
    std::unique_ptr<SmoothWindow> smooth_;
    std::unique_ptr<ResizeWindow> resize_;
    std::unique_ptr<LpG2Window> lpg2_;
    std::unique_ptr<IlliteWindow> illite_;
    std::unique_ptr<MeringWindow> mering_;
    std::unique_ptr<AssociatedMineralsWindow> assoc_;
    std::unique_ptr<PageSetupWindow> pageSetupWindow_;
    std::unique_ptr<BackgroundWindow> background_;
    std::unique_ptr<LineStyleWindow> lineStyle_;
    std::unique_ptr<UsedLinesWindow> usedLines_;
    std::unique_ptr<MixedLayerWindow> mixedLayers_;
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
    // Text is measured on an image of its own, so it never meets the painting's painter.
    QImage measureImage_;
    std::unique_ptr<QtCanvas> measure_;
};

} // namespace dorvane
