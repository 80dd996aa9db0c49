#pragma once
// Edit user minerals: the user's own Extmin.txt, made from the example beside the program on
// first use, opened in the desktop's editor for text files. Every save of it there is read
// again at once (the database, the phases by name, the chart), so the user sees the new
// minerals without a restart.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace dorvane {

class UserMineralsEditing : public QObject {
    Q_OBJECT
  public:
    // programFolder holds the example file. changed runs after each reading again (for the
    // windows that list the minerals).
    UserMineralsEditing(TProgramState& state, TUiHost& host, QString programFolder,
                        std::function<void()> changed, QObject* parent = nullptr);

    // Makes the file if need be and opens it in the editor; false, with a message, when either
    // fails.
    bool Edit();
    // Reads the file again now (the watcher calls it once a save has settled).
    void ReadAgain();

    // The desktop's opener (xdg-open) by default; tests put their own.
    std::function<bool(const QString& file)> OpenInEditor;
    const QString& File() const { return file_; }

  private:
    void Watch();
    void Changed();

    TProgramState& state_;
    TUiHost& host_;
    QString programFolder_;
    std::function<void()> changed_;
    QString file_;
    QFileSystemWatcher watcher_;
    // Editors write a file in steps (truncate, write; or a new file renamed over it): the file
    // is read once they are done.
    QTimer settle_;
    qint64 seenSize_ = -1;
    QDateTime seenTime_;
};

} // namespace dorvane
