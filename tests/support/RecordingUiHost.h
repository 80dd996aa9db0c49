#pragma once
// A TUiHost that remembers every message box instead of showing it.

#include "platform/UiHost.h"

#include <string>
#include <vector>

namespace dorvane::test {

struct ShownMessage {
    std::string Text;
    std::string Title;
    std::string Subject = {}; // the host's MessageSubject when it was shown
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

class RecordingUiHost : public TUiHost {
  public:
    std::vector<ShownMessage> Messages;
    void MessageBox(const std::string& text, const std::string& title) override;

    // Questions asked, each answered with ConfirmAnswer.
    std::vector<ShownMessage> Questions;
    bool ConfirmAnswer = false;
    bool Confirm(const std::string& text, const std::string& title) override {
        Questions.push_back({text, title});
        return ConfirmAnswer;
    }
    // Save dialogs: the name proposed to each, and the answer (empty: the dialog is cancelled).
    std::vector<std::string> SaveProposals;
    std::string SaveAnswer;
    bool ChooseFileToSave(const std::string&, const std::string&, std::string& name) override {
        SaveProposals.push_back(name);
        if (SaveAnswer.empty()) return false;
        name = SaveAnswer;
        return true;
    }
    // Yes / No / Cancel questions, each answered with Answer.
    TAnswer Answer = TAnswer::No;
    TAnswer AskYesNoCancel(const std::string& text, const std::string& title) override {
        Questions.push_back({text, title});
        return Answer;
    }
};

} // namespace dorvane::test
