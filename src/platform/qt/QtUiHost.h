#pragma once
// The TUiHost of the real program: message boxes and dialogs of Qt, and the main window's
// status bar, menus and repaints through the window it is attached to.

#include "platform/UiHost.h"

#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace dorvane {

// What the host needs from the main window.
class MainWindowInterface {
  public:
    virtual ~MainWindowInterface() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    virtual void SetStatusPanelWidth(int panel, int width) = 0;
    virtual void SetActionEnabled(const std::string& name, bool enabled) = 0;
    virtual void SetActionChecked(const std::string& name, bool checked) = 0;
    virtual void PaintFull() = 0;
    virtual void PaintOverlay() = 0;
    virtual void ShowAuxiliaryWindow(const std::string& name, bool visible) = 0;
    virtual void SetActionVisible(const std::string& /*name*/, bool /*visible*/) {}
    // The chart's popup menu at chart pixel (x, y).
    virtual void ShowChartPopup(int /*x*/, int /*y*/) {}
    // A canvas with the chart's text metrics, or null.
    virtual TCanvas* MeasuringCanvas() { return nullptr; }
    virtual void FileOpened(const std::string& /*path*/) {}
    virtual void AfterUndo() {}
};

// "caption|patterns|caption|patterns" as a Qt name filter list ("caption (patterns)"), with
// upper-case variants of the patterns, since instrument files often carry upper-case names.
QString ToQtFileFilter(const std::string& filter);

class QtUiHost : public TUiHost {
  public:
    QtUiHost() = default;
    QtUiHost(const QtUiHost&) = delete;
    QtUiHost& operator=(const QtUiHost&) = delete;
    // Waits for long work the user cancelled, which still holds what it read.
    ~QtUiHost() override;
    void Attach(MainWindowInterface* window) { window_ = window; }

    void MessageBox(const std::string& text, const std::string& title) override;
    bool Confirm(const std::string& text, const std::string& title) override;
    TAnswer AskYesNoCancel(const std::string& text, const std::string& title) override;
    void SetCaption(const std::string& caption) override;
    void SetStatusText(int panel, const std::string& text) override;
    std::string CurrentStatusText(int panel) const override;
    void SetStatusPanelWidth(int panel, int width) override;
    void SetCommandEnabled(const std::string& name, bool enabled) override;
    void SetCommandChecked(const std::string& name, bool checked) override;
    void SetCommandVisible(const std::string& name, bool visible) override;
    void ShowPopupMenu(int x, int y) override;
    TCanvas* TextCanvas() override;
    void FullRepaint() override;
    void OverlayRepaint() override;
    void EnableMainWindow(bool enabled) override;
    void ShowWindow(const std::string& name) override;
    void HideWindow(const std::string& name) override;
    void FileOpened(const std::string& path) override;
    void AfterUndo() override;
    bool ChooseFileToOpen(const std::string& filter, const std::string& initialDir,
                          std::string& fileName) override;
    bool ChooseFileToSave(const std::string& filter, const std::string& defaultExt,
                          std::string& fileName) override;
    int ChooseRange(const std::string& fileName, const std::vector<std::string>& lines) override;
    bool ChooseFont(TFont& font) override;
    // Where the save dialog starts when no name is proposed; it follows the last name chosen.
    QString SaveFolder;
    bool ChooseColor(TColor& color) override;
    // The work runs on a thread of its own; the window repaints but takes no input for the
    // first 0.3 s, then a progress window with Cancel shows.
    bool RunLongWork(const std::string& what, TLongWork work) override;
    // How long the work may take before the progress window shows.
    int ProgressDelayMilliseconds = 300;

  protected:
    QWidget* Parent() const;

  private:
    MainWindowInterface* window_ = nullptr;
    std::map<int, std::string> statusTexts_;   // as last set, by panel
    std::map<std::string, QString> openTypes_; // the file type last chosen, by dialog filter
    // Long work, joined once it has ended.
    struct TWorker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    std::vector<TWorker> workers_;
};

} // namespace dorvane
