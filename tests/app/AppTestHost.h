#pragma once
// A TUiHost for the main window's logic: records what the window would show and answers the
// open dialog from a queue of file names.

#include "support/RecordingUiHost.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace dorvane::test {

class AppTestHost : public RecordingUiHost {
  public:
    std::string Caption;
    std::map<int, std::string> StatusText;
    std::map<int, int> PanelWidth;
    std::map<std::string, bool> Enabled;
    std::map<std::string, bool> Checked;
    std::map<std::string, bool> WindowVisible;
    bool MainWindowEnabled = true;
    int FullRepaints = 0;
    int OverlayRepaints = 0;
    // Files the open dialog "chooses", one per call; an empty queue cancels.
    std::deque<std::string> FilesToChoose;
    std::string LastDialogFilter;

    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetStatusText(int panel, const std::string& text) override { StatusText[panel] = text; }
    void SetStatusPanelWidth(int panel, int width) override { PanelWidth[panel] = width; }
    void SetCommandEnabled(const std::string& name, bool on) override { Enabled[name] = on; }
    void SetCommandChecked(const std::string& name, bool on) override { Checked[name] = on; }
    void FullRepaint() override { ++FullRepaints; }
    void OverlayRepaint() override { ++OverlayRepaints; }
    void EnableMainWindow(bool on) override { MainWindowEnabled = on; }
    void ShowWindow(const std::string& name) override { WindowVisible[name] = true; }
    void HideWindow(const std::string& name) override { WindowVisible[name] = false; }
    // The files reported opened, loaded or saved, in order.
    std::vector<std::string> OpenedFiles;
    void FileOpened(const std::string& path) override { OpenedFiles.push_back(path); }
    bool ChooseFileToOpen(const std::string& filter, const std::string&,
                          std::string& fileName) override {
        LastDialogFilter = filter;
        if (FilesToChoose.empty()) return false;
        fileName = FilesToChoose.front();
        FilesToChoose.pop_front();
        return true;
    }
};

} // namespace dorvane::test
