#pragma once
// Help › User guide: this program's README, rendered in a window of its own from the copy
// installed with the program (or built beside it), with its pictures; nothing is fetched.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace dorvane {

class UserGuideWindow : public QWidget {
    Q_OBJECT
  public:
    UserGuideWindow(TProgramState& state, TUiHost& host, QWidget* parent = nullptr);

    // The README shown; empty when none was found beside the program.
    static QString GuideFile();
    // Shows the README file (GuideFile at first), or says where it would be.
    void ShowGuide(const QString& file);

    QTextBrowser* Guide = nullptr;
    QPushButton* CloseBtn = nullptr;
};

} // namespace dorvane
