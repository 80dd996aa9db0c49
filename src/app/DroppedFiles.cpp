#include "app/DroppedFiles.h"

#include "app/MainWindowLogic.h"
#include "workfile/WorkFile.h"

namespace dorvane {

namespace {

// The window's host with the open dialog answered by one file name.
class AnsweredOpenDialog : public UiHost {
  public:
    AnsweredOpenDialog(UiHost& inner, const std::string& fileName)
        : inner_(inner), fileName_(fileName) {}

    bool ChooseFileToOpen(const std::string&, const std::string&, std::string& name) override {
        name = fileName_;
        return true;
    }

    void MessageBox(const std::string& text, const std::string& title) override {
        inner_.MessageBox(text, title);
    }
    int ChooseRange(const std::string& fileName, const std::vector<std::string>& lines) override {
        return inner_.ChooseRange(fileName, lines);
    }
    void SetCaption(const std::string& caption) override { inner_.SetCaption(caption); }
    void SetStatusText(int panel, const std::string& text) override {
        inner_.SetStatusText(panel, text);
    }
    std::string CurrentStatusText(int panel) const override {
        return inner_.CurrentStatusText(panel);
    }
    void SetStatusPanelWidth(int panel, int width) override {
        inner_.SetStatusPanelWidth(panel, width);
    }
    void SetCommandEnabled(const std::string& name, bool enabled) override {
        inner_.SetCommandEnabled(name, enabled);
    }
    void SetCommandChecked(const std::string& name, bool checked) override {
        inner_.SetCommandChecked(name, checked);
    }
    void SetCommandVisible(const std::string& name, bool visible) override {
        inner_.SetCommandVisible(name, visible);
    }
    void ShowPopupMenu(int x, int y) override { inner_.ShowPopupMenu(x, y); }
    TCanvas* TextCanvas() override { return inner_.TextCanvas(); }
    void FullRepaint() override { inner_.FullRepaint(); }
    void OverlayRepaint() override { inner_.OverlayRepaint(); }
    void EnableMainWindow(bool enabled) override { inner_.EnableMainWindow(enabled); }
    void ShowWindow(const std::string& name) override { inner_.ShowWindow(name); }
    void HideWindow(const std::string& name) override { inner_.HideWindow(name); }
    bool ChooseFileToSave(const std::string& filter, const std::string& defaultExt,
                          std::string& fileName) override {
        return inner_.ChooseFileToSave(filter, defaultExt, fileName);
    }
    bool ChooseFont(TFont& font) override { return inner_.ChooseFont(font); }
    bool ChooseColor(TColor& color) override { return inner_.ChooseColor(color); }

  private:
    UiHost& inner_;
    const std::string& fileName_;
};

} // namespace

bool OpenWithoutDialog(TProgramState& state, UiHost& host, const std::string& fileName) {
    AnsweredOpenDialog answered(host, fileName);
    return Open(state, answered);
}

int OpenDroppedFiles(TProgramState& state, UiHost& host, const std::vector<std::string>& files,
                     const std::function<bool(const std::string&)>& loadWork) {
    int opened = 0;
    bool workRefused = false;
    for (const std::string& file : files) {
        if (IsWorkFileName(file)) {
            if (state.DiffractogramCount == 0 && state.Menus.IsEnabled(cmd::LoadWork)) {
                if (loadWork(file)) ++opened;
            } else if (!workRefused) {
                workRefused = true;
                host.MessageBox(DroppedWorkRefused, "Caution");
            }
            continue;
        }
        if (state.DiffractogramCount >= MaxDiffractograms) {
            host.MessageBox(TooManyDropped, "Caution");
            break;
        }
        // Armed for a gesture: Open is not available, and neither is the drop.
        if (!state.Menus.IsEnabled(cmd::Open)) break;
        if (OpenWithoutDialog(state, host, file)) ++opened;
    }
    return opened;
}

} // namespace dorvane
