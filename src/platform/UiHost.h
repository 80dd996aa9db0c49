#pragma once
// The only way the core reaches the user. The Qt shell implements it with real dialogs;
// tests implement it with a recorder.

#include "platform/Color.h"
#include "platform/EstimatingCanvas.h"
#include "platform/Font.h"

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dorvane {

class TUiHost {
  public:
    virtual ~TUiHost() = default;

    // A modal message box with one OK button and no icon.
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;
    // The file the messages are about while several files are handled in one go (a drop, a
    // command line naming several): a message box names it above its text. Empty otherwise.
    std::string MessageSubject;
    // A modal question with Yes and No; true for Yes. Hosts that cannot ask answer No.
    virtual bool Confirm(const std::string& /*text*/, const std::string& /*title*/) {
        return false;
    }

    // A modal question with Yes, No and Cancel. Hosts that cannot ask answer No.
    enum class TAnswer { Yes, No, Cancel };
    virtual TAnswer AskYesNoCancel(const std::string& /*text*/, const std::string& /*title*/) {
        return TAnswer::No;
    }

    // The main window. Hosts without a window (the command line) ignore these.
    virtual void SetCaption(const std::string& /*caption*/) {}
    virtual void SetStatusText(int /*panel*/, const std::string& /*text*/) {}
    // What a status panel shows now, so a command can put it back.
    virtual std::string CurrentStatusText(int /*panel*/) const { return {}; }
    virtual void SetStatusPanelWidth(int /*panel*/, int /*width*/) {}
    // Menu items by their component names.
    virtual void SetCommandEnabled(const std::string& /*name*/, bool /*enabled*/) {}
    virtual void SetCommandChecked(const std::string& /*name*/, bool /*checked*/) {}
    virtual void SetCommandVisible(const std::string& /*name*/, bool /*visible*/) {}
    // The chart's popup menu, opened at chart pixel (x, y).
    virtual void ShowPopupMenu(int /*x*/, int /*y*/) {}
    // A canvas measuring text as the chart's does; null without a screen.
    virtual TCanvas* TextCanvas() { return nullptr; }
    // The canvas the core measures text on: TextCanvas, or without a screen fixed metrics
    // derived from the font size.
    TCanvas& MeasuringCanvas() {
        if (TCanvas* canvas = TextCanvas()) return *canvas;
        return estimate_;
    }
    // Paint the whole chart off-screen and show it.
    virtual void FullRepaint() {}
    // Draw the moving objects over the chart in not-xor mode.
    virtual void OverlayRepaint() {}
    virtual void EnableMainWindow(bool /*enabled*/) {}
    // Auxiliary windows by their names ("TFormRadiation", ...), as state/WindowNames.h gives them.
    virtual void ShowWindow(const std::string& /*name*/) {}
    virtual void HideWindow(const std::string& /*name*/) {}
    // A pattern was opened or a work file loaded or saved under path: for the recent files and
    // the dialogs' folders.
    virtual void FileOpened(const std::string& /*path*/) {}
    // Edit › Undo took a pattern back: for windows that show a rule over the restored pattern.
    virtual void AfterUndo() {}

    // Dialogs. Each returns false when the user cancels.
    // filter: "caption|patterns" pairs; fileName: in the proposed name, out the chosen one.
    virtual bool ChooseFileToOpen(const std::string& /*filter*/, const std::string& /*initialDir*/,
                                  std::string& /*fileName*/) {
        return false;
    }
    // The save dialog: a name chosen without an extension gets defaultExt (no dot).
    virtual bool ChooseFileToSave(const std::string& /*filter*/, const std::string& /*defaultExt*/,
                                  std::string& /*fileName*/) {
        return false;
    }
    // A file holds several ranges: lines describes each; returns the 0-based choice, -1 when
    // the user cancels. A host that cannot ask takes the first.
    virtual int ChooseRange(const std::string& /*fileName*/,
                            const std::vector<std::string>& /*lines*/) {
        return 0;
    }
    virtual bool ChooseFont(TFont& /*font*/) { return false; }
    virtual bool ChooseColor(TColor& /*color*/) { return false; }

    // Long work (reading a large file) that must not freeze the window. work may run on another
    // thread: it must touch nothing but what it owns (what its lambda holds by value or by
    // shared pointer), and it may look at cancelled to stop early. The window keeps painting;
    // after about 0.3 s a progress window shows what, with Cancel. False when the user
    // cancelled: the caller drops the result, and work frees what it holds when it ends. Hosts
    // without a window run it here and now.
    using TLongWork = std::function<void(const std::atomic<bool>& cancelled)>;
    virtual bool RunLongWork(const std::string& /*what*/, TLongWork work) {
        const std::atomic<bool> never{false};
        work(never);
        return true;
    }

  private:
    TEstimatingCanvas estimate_;
};

// Sets the host's MessageSubject for as long as it lives.
class TMessageSubjectScope {
  public:
    TMessageSubjectScope(TUiHost& host, std::string subject)
        : host_(host), previous_(std::move(host.MessageSubject)) {
        host_.MessageSubject = std::move(subject);
    }
    ~TMessageSubjectScope() { host_.MessageSubject = std::move(previous_); }
    TMessageSubjectScope(const TMessageSubjectScope&) = delete;
    TMessageSubjectScope& operator=(const TMessageSubjectScope&) = delete;

  private:
    TUiHost& host_;
    std::string previous_;
};

} // namespace dorvane
