/*
 * Opens the user's mineral file in an editor and reads it again after each settled change. Edit
 * prepares the file, notes its size and time and starts the watch; watcher signals restart
 * settle_, whose timeout runs Changed. Changed compares size and time with those last seen and
 * calls ReadAgain when either differs.
 */
#include "minerals/qt/UserMineralsEditing.h"

#include "minerals/UserMinerals.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>
#include <string>

namespace dorvane {

namespace {

constexpr int SettleMs = 300;

} // namespace

UserMineralsEditing::UserMineralsEditing(TProgramState& state, TUiHost& host, QString programFolder,
                                         std::function<void()> changed, QObject* parent)
    : QObject(parent), state_(state), host_(host), programFolder_(std::move(programFolder)),
      changed_(std::move(changed)) {
    OpenInEditor = [](const QString& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { Changed(); });
    // Each signal restarts the timer: events at 0, 100 and 250 ms give one call of Changed, at
    // about 550 ms.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
}

bool UserMineralsEditing::Edit() {
    std::filesystem::path file;
    std::string reason;
    if (!PrepareUserMineralFile(programFolder_.toStdString(), file, reason)) {
        host_.MessageBox("Your minerals' file cannot be made.\n" + reason, "Sorry!");
        return false;
    }
    // Done on the first call alone: a later Edit must not overwrite the size and time, or a save
    // still waiting in settle_ would look already read.
    if (file_.isEmpty()) {
        // What the start read: this file, or the example it was just made from.
        file_ = QString::fromStdString(file.string());
        const QFileInfo info(file_);
        seenSize_ = info.size();
        seenTime_ = info.lastModified();
    }
    // The watch starts before the editor does and stays on if none can be started, so saves from
    // another editor are still noticed.
    Watch();
    if (!OpenInEditor(file_)) {
        host_.MessageBox("No editor could be started for " + file.string() +
                             ".\nOpen it in a text editor: each save is read at once.",
                         "Sorry!");
        return false;
    }
    return true;
}

void UserMineralsEditing::Watch() {
    // The folder too: an editor that saves by renaming a new file over the old one ends the
    // watch of the file itself.
    const QString folder = QFileInfo(file_).absolutePath();
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    if (!watcher_.files().contains(file_) && QFileInfo::exists(file_)) watcher_.addPath(file_);
}

void UserMineralsEditing::Changed() {
    // Renewed first, since a file replaced by renaming has dropped out of the watcher.
    Watch();
    const QFileInfo info(file_);
    if (!info.exists()) return; // moved away for a moment by the editor's save
    // The folder's signal also comes for other files in it; those leave size and time as they
    // were.
    if (info.size() == seenSize_ && info.lastModified() == seenTime_) return;
    seenSize_ = info.size();
    seenTime_ = info.lastModified();
    ReadAgain();
}

void UserMineralsEditing::ReadAgain() {
    ReloadMineralDatabase(state_.Chart.MineralDatabase, state_.Chart.Phases, file_.toStdString(),
                          host_);
    // Runs after the reload, so that the chart and the listeners see the new database.
    host_.FullRepaint();
    if (changed_) changed_();
}

} // namespace dorvane
