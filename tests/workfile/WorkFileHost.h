#pragma once
// A TUiHost for the work-file commands: records what the window would show and answers the
// open and save dialogs from scripted names.

#include "support/RecordingUiHost.h"

#include <map>
#include <optional>
#include <string>

namespace dorvane::test {

class WorkFileHost : public RecordingUiHost {
  public:
    std::string Caption;
    std::map<int, std::string> StatusText;
    std::vector<std::string> StatusHistory; // every text set on the hint panel
    std::map<std::string, bool> Checked;
    std::map<std::string, bool> Enabled;
    int FullRepaints = 0;

    std::optional<std::string> OpenAnswer; // none: Cancel
    std::string OpenFilterShown;
    std::optional<std::string> SaveAnswer; // none: Cancel
    int SaveDialogs = 0;
    std::string SaveProposed;

    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetStatusText(int panel, const std::string& text) override {
        StatusText[panel] = text;
        if (panel == 2) StatusHistory.push_back(text);
    }
    std::string CurrentStatusText(int panel) const override {
        const auto it = StatusText.find(panel);
        return it == StatusText.end() ? std::string() : it->second;
    }
    void SetCommandChecked(const std::string& name, bool on) override { Checked[name] = on; }
    void SetCommandEnabled(const std::string& name, bool on) override { Enabled[name] = on; }
    void FullRepaint() override { ++FullRepaints; }
    bool ChooseFileToOpen(const std::string& filter, const std::string&,
                          std::string& fileName) override {
        OpenFilterShown = filter;
        if (!OpenAnswer) return false;
        fileName = *OpenAnswer;
        return true;
    }
    bool ChooseFileToSave(const std::string&, const std::string&, std::string& fileName) override {
        ++SaveDialogs;
        SaveProposed = fileName;
        if (!SaveAnswer) return false;
        fileName = *SaveAnswer;
        return true;
    }
};

} // namespace dorvane::test
