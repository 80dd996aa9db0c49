// The main window's memory between runs: the recent files, the window's size and place, the
// dialogs' folders, the chart font and Colored curves, kept in one settings file. Also the
// commands that feed it: Export data and Colored curves.

#include "app/MainWindowModel.h"
#include "app/RecentFiles.h"
#include "app/qt/MainWindow.h"
#include "core/FileNames.h"
#include "output/DiffractogramData.h"
#include "workfile/WorkFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace dorvane {

namespace {

namespace key {
const QString Geometry = "window/geometry";
const QString OpenFolder = "folders/open";
const QString WorkFolder = "folders/work";
const QString PictureFolder = "folders/pictures";
const QString DataFolder = "folders/data";
const QString FontName = "chart/fontName";
const QString FontSize = "chart/fontSize";
const QString FontColor = "chart/fontColour";
const QString FontStyle = "chart/fontStyle"; // "bius": the styles that are on
const QString ColoredCurves = "chart/colouredCurves";
const QString RecentFiles = "recentFiles";
} // namespace key

QString StyleText(const TFontStyles& s) {
    QString t;
    if (s.Bold) t += 'b';
    if (s.Italic) t += 'i';
    if (s.Underline) t += 'u';
    if (s.StrikeOut) t += 's';
    return t;
}

TFontStyles StyleOf(const QString& t) {
    return {t.contains('b'), t.contains('i'), t.contains('u'), t.contains('s')};
}

// A file's folder for the settings: absolute, so that it still holds from another current folder.
QString AbsoluteFolderOf(const std::string& file) {
    if (file.empty()) return {};
    return QString::fromStdString(
        FolderOf(QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString()));
}

} // namespace

void MainWindow::UpdateRecentFilesMenu() {
    if (!recentMenu_) return;
    recentMenu_->clear();
    const QAction* open = Action(Command("Open"));
    const QAction* load = Action(Command("Loadwork1"));
    const bool patternsOpen = open && open->isEnabled();
    const bool workLoads = load && load->isEnabled();
    for (size_t i = 0; i < recentFiles_.size(); ++i) {
        const std::string path = recentFiles_[i];
        QAction* a = recentMenu_->addAction(
            QString::fromStdString(RecentFileCaption(static_cast<int>(i) + 1, path)));
        a->setObjectName(QString("RecentFile%1").arg(i + 1));
        a->setToolTip(QString::fromStdString(path));
        a->setStatusTip(QString::fromStdString(path));
        a->setEnabled(IsWorkFileName(path) ? workLoads : patternsOpen);
        connect(a, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    if (!recentFiles_.empty()) {
        recentMenu_->addSeparator();
        QAction* clear = recentMenu_->addAction(ClearRecentFilesCaption);
        clear->setObjectName("ClearRecentFiles1");
        connect(clear, &QAction::triggered, this, [this] {
            recentFiles_.clear();
            UpdateRecentFilesMenu();
            SaveSettings();
        });
    }
    recentMenu_->menuAction()->setEnabled(!recentFiles_.empty() && (patternsOpen || workLoads));
}

void MainWindow::OpenRecentFile(const std::string& path) {
    const TRecentOutcome outcome =
        dorvane::OpenRecentFile(state_, *host_, path, [this](const std::string& name) {
            return LoadWork([&] { return LoadWorkFile(state_, *host_, name); });
        });
    if (outcome == TRecentOutcome::Missing) {
        ForgetRecentFile(recentFiles_, path);
        UpdateRecentFilesMenu();
        SaveSettings();
    }
}

void MainWindow::FileOpened(const std::string& path) {
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    RememberRecentFile(recentFiles_, absolute.toStdString());
    // The open dialog (also Load work's) starts where the last file came from.
    state_.OpenDiffractogram1.InitialDir = FolderOf(absolute.toStdString());
    UpdateRecentFilesMenu();
    SaveSettings();
}

void MainWindow::ExportData() {
    if (ExportDataClick(state_, *host_, *dataDialogInUse_)) SaveSettings();
    activateWindow();
}

void MainWindow::ToggleColoredCurves() {
    ColoredCurvesClick(state_, *host_);
    SaveSettings();
}

void MainWindow::ChooseChartFont() {
    // The font chosen here, not one a work file brought along nor one kept by a cancelled dialog.
    if (!FontClick(state_, *host_) || settingsFile_.isEmpty()) return;
    QSettings s(settingsFile_, QSettings::IniFormat);
    const TFont& font = state_.ChartFont;
    s.setValue(key::FontName, QString::fromStdString(font.Name));
    s.setValue(key::FontSize, font.Size);
    s.setValue(key::FontColor, font.Color);
    s.setValue(key::FontStyle, StyleText(font.Style));
}

void MainWindow::UseDataSaveDialog(TPictureSaveDialog* dialog) {
    dataDialogInUse_ = dialog ? dialog : &dataDialog_;
}

void MainWindow::UseSettings(const QString& settingsFile) {
    settingsFile_ = settingsFile;
    const QSettings s(settingsFile_, QSettings::IniFormat);
    if (s.contains(key::Geometry)) restoreGeometry(s.value(key::Geometry).toByteArray());

    const QString openFolder = s.value(key::OpenFolder).toString();
    if (!openFolder.isEmpty() && QDir(openFolder).exists())
        state_.OpenDiffractogram1.InitialDir = openFolder.toStdString();
    host_->SaveFolder = s.value(key::WorkFolder).toString();
    saveDialog2_.SetFolder(s.value(key::PictureFolder).toString());
    const QString dataFolder = s.value(key::DataFolder).toString();
    if (!dataFolder.isEmpty())
        state_.DataFileName = QDir(dataFolder).filePath("data").toStdString();

    if (s.contains(key::FontName)) {
        TFont font = state_.ChartFont;
        font.Name = s.value(key::FontName).toString().toStdString();
        font.Size = std::clamp(s.value(key::FontSize, font.Size).toInt(), 1, 200);
        font.Color = s.value(key::FontColor, font.Color).toInt();
        font.Style = StyleOf(s.value(key::FontStyle).toString());
        if (!font.Name.empty()) state_.ChartFont = font;
    }

    state_.ColoredCurves = s.value(key::ColoredCurves, false).toBool();
    actions_.at(Command("ColouredCurves1"))->setChecked(state_.ColoredCurves);

    recentFiles_.clear();
    const QStringList recent = s.value(key::RecentFiles).toStringList();
    for (auto it = recent.crbegin(); it != recent.crend(); ++it)
        RememberRecentFile(recentFiles_, it->toStdString());
    UpdateRecentFilesMenu();
}

void MainWindow::SaveSettings() const {
    if (settingsFile_.isEmpty()) return;
    QSettings s(settingsFile_, QSettings::IniFormat);
    if (isVisible()) s.setValue(key::Geometry, saveGeometry());
    s.setValue(key::OpenFolder, QString::fromStdString(state_.OpenDiffractogram1.InitialDir));
    // The work file's own folder while one is named, else where the save dialog was last.
    const QString workFolder = AbsoluteFolderOf(state_.WorkFileName);
    s.setValue(key::WorkFolder, workFolder.isEmpty() ? host_->SaveFolder : workFolder);
    s.setValue(key::PictureFolder, saveDialog2_.Folder());
    s.setValue(key::DataFolder, AbsoluteFolderOf(state_.DataFileName));
    s.setValue(key::ColoredCurves, state_.ColoredCurves);
    QStringList recent;
    for (const std::string& f : recentFiles_)
        recent << QString::fromStdString(f);
    s.setValue(key::RecentFiles, recent);
}

} // namespace dorvane
