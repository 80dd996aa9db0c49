#pragma once
// The only way the core reaches the user. The Qt shell implements it with real dialogs;
// tests implement it with a recorder.

#include <string>

namespace dorvane {

class UiHost {
  public:
    virtual ~UiHost() = default;

    // A modal message box with one OK button and no icon.
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;
};

} // namespace dorvane
