// The main window's memory between runs: the recent files, the window's size and place, the
// dialogs' folders, the chart font and Colored curves, kept in one settings file. Also the
// commands that feed it: Export data and Colored curves.

#include "app/MainWindowModel.h"
#include "app/RecentFiles.h"
#include "app/SettingsFile.h"
#include "app/qt/MainWindow.h"
#include "core/FileNames.h"
#include "output/DiffractogramData.h"
#include "platform/qt/LocalFileNames.h"
#include "workfile/WorkFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace dorvane {

namespace {

namespace key {
// These are the names written in the settings file; after a change to one, the value stored under
// the old name is no longer found.
const std::string Geometry = "window/geometry";
const std::string OpenFolder = "folders/open";
const std::string WorkFolder = "folders/work";
const std::string PictureFolder = "folders/pictures";
const std::string DataFolder = "folders/data";
const std::string FontName = "chart/fontName";
const std::string FontSize = "chart/fontSize";
const std::string FontColor = "chart/fontColour";
const std::string FontStyle = "chart/fontStyle"; // "bius": the styles that are on
const std::string ColoredCurves = "chart/colouredCurves";
const std::string RecentFiles = "recentFiles";
} // namespace key

// One letter stands for each style that is on, in a fixed order: bold and underlined gives "bu",
// plain gives an empty text.
std::string StyleText(const TFontStyles& s) {
    std::string t;
    if (s.Bold) t += 'b';
    if (s.Italic) t += 'i';
    if (s.Underline) t += 'u';
    if (s.StrikeOut) t += 's';
    return t;
}

TFontStyles StyleOf(const std::string& t) {
    const auto has = [&](char c) { return t.find(c) != std::string::npos; };
    // The fields are filled by position, so the order here must be that of TFontStyles. In the
    // text the letters may stand in any order, and others are ignored: "ub" reads the same as
    // "bu".
    return {has('b'), has('i'), has('u'), has('s')};
}

// A file's folder for the settings: absolute, so that it still holds from another current folder.
QString AbsoluteFolderOf(const std::string& file) {
    // An empty name gives an empty folder, which SaveSettings() reads as no work file named.
    if (file.empty()) return {};
    return QString::fromStdString(
        FolderOf(QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString()));
}

} // namespace

// Rebuilds the whole submenu from recentFiles_. It runs after a change of the list and again as
// the submenu opens, so that the items follow whether Open and Loadwork1 are enabled at that
// moment.
void MainWindow::UpdateRecentFilesMenu() {
    if (!recentMenu_) return;
    recentMenu_->clear();
    const QAction* open = Action(Command("Open"));
    const QAction* load = Action(Command("Loadwork1"));
    const bool patternsOpen = open && open->isEnabled();
    const bool workLoads = load && load->isEnabled();
    for (size_t i = 0; i < recentFiles_.size(); ++i) {
        // This is a copy, which the handler below keeps: opening a file can change recentFiles_,
        // and a reference into the list could then dangle.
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
    // The namespace is spelled out because the bare name would find this member function instead.
    const TRecentOutcome outcome = dorvane::OpenRecentFile(
        state_, *host_, LocalFileName(QString::fromStdString(path)),
        [this](const std::string& name) {
            return LoadWork([&] { return LoadWorkFile(state_, *host_, name); });
        });
    if (outcome == TRecentOutcome::Missing) {
        // The entry is looked up by the path as listed, not by the converted name used for
        // opening. After other outcomes it stays in the list.
        ForgetRecentFile(recentFiles_, path);
        UpdateRecentFilesMenu();
        SaveSettings();
    }
}

void MainWindow::FileOpened(const std::string& path) {
    const std::string absolute =
        LocalFileName(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    RememberRecentFile(recentFiles_, absolute);
    // The open dialog (also Load work's) starts where the last file came from.
    state_.OpenDiffractogram1.InitialDir = FolderOf(absolute);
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
    // Only the font's keys go in here, and SaveSettings() leaves them out: both rely on
    // SaveSettingsFile() keeping the entries it is not given.
    TSettings s;
    const TFont& font = state_.ChartFont;
    s.SetText(key::FontName, font.Name);
    s.SetInt(key::FontSize, font.Size);
    s.SetInt(key::FontColor, font.Color);
    s.SetText(key::FontStyle, StyleText(font.Style));
    SaveSettingsFile(settingsFile_.toStdString(), s);
}

void MainWindow::UseDataSaveDialog(TPictureSaveDialog* dialog) {
    dataDialogInUse_ = dialog ? dialog : &dataDialog_;
}

// The menus must exist already, since the check of Colored curves is set here. The values are
// restored one by one, so a missing entry does not keep the others from being read.
void MainWindow::UseSettings(const QString& settingsFile) {
    settingsFile_ = settingsFile;
    const TSettingsLoad load = LoadSettingsFile(settingsFile_.toStdString());
    // Said over the window once it shows, not before it.
    if (!load.Message.empty())
        QTimer::singleShot(
            0, this, [this, message = load.Message] { host_->MessageBox(message, "Caution"); });
    const TSettings& s = load.Settings;
    if (const auto geometry = s.Bytes(key::Geometry))
        restoreGeometry(QByteArray(geometry->data(), static_cast<qsizetype>(geometry->size())));

    const QString openFolder = QString::fromStdString(s.Text(key::OpenFolder).value_or(""));
    if (!openFolder.isEmpty() && QDir(openFolder).exists())
        state_.OpenDiffractogram1.InitialDir = openFolder.toStdString();
    host_->SaveFolder = QString::fromStdString(s.Text(key::WorkFolder).value_or(""));
    saveDialog2_.SetFolder(QString::fromStdString(s.Text(key::PictureFolder).value_or("")));
    const QString dataFolder = QString::fromStdString(s.Text(key::DataFolder).value_or(""));
    // The folder is remembered through a file name: /a/b becomes /a/b/data, and SaveSettings()
    // takes the folder out of it again. Without a stored folder DataFileName is left as it is.
    if (!dataFolder.isEmpty())
        state_.DataFileName = QDir(dataFolder).filePath("data").toStdString();

    if (s.Contains(key::FontName)) {
        TFont font = state_.ChartFont;
        font.Name = s.Text(key::FontName).value_or("");
        // A stored 0 becomes 1 and 500 becomes 200; with no stored size the present one is taken,
        // under the same limits.
        font.Size = std::clamp(s.Int(key::FontSize).value_or(font.Size), 1, 200);
        font.Color = s.Int(key::FontColor).value_or(font.Color);
        font.Style = StyleOf(s.Text(key::FontStyle).value_or(""));
        // A stored font with an empty name is dropped as a whole, size, colour and style included.
        if (!font.Name.empty()) state_.ChartFont = font;
    }

    state_.ColoredCurves = s.Bool(key::ColoredCurves).value_or(false);
    // setChecked() does not emit triggered, so reading the setting does not run
    // ToggleColoredCurves() and write the file again.
    actions_.at(Command("ColouredCurves1"))->setChecked(state_.ColoredCurves);

    recentFiles_.clear();
    const std::vector<std::string> recent = s.List(key::RecentFiles);
    // The list is walked from its end, because the file remembered last counts as the newest: a
    // stored A, B, C is remembered as C, B, A, which leaves A the newest.
    for (auto it = recent.crbegin(); it != recent.crend(); ++it)
        RememberRecentFile(recentFiles_, *it);
    UpdateRecentFilesMenu();
}

void MainWindow::SaveSettings() const {
    if (settingsFile_.isEmpty()) return;
    TSettings s;
    // The geometry is taken only from a window on show; otherwise s holds no entry for it.
    if (isVisible()) {
        const QByteArray geometry = saveGeometry();
        // The length is passed because the bytes may contain zeros, at which a plain C string
        // would end.
        s.SetBytes(key::Geometry, std::string(geometry.constData(), geometry.size()));
    }
    s.SetText(key::OpenFolder, state_.OpenDiffractogram1.InitialDir);
    // The work file's own folder while one is named, else where the save dialog was last.
    const QString workFolder = AbsoluteFolderOf(state_.WorkFileName);
    s.SetText(key::WorkFolder,
              (workFolder.isEmpty() ? host_->SaveFolder : workFolder).toStdString());
    s.SetText(key::PictureFolder, saveDialog2_.Folder().toStdString());
    s.SetText(key::DataFolder, AbsoluteFolderOf(state_.DataFileName).toStdString());
    s.SetBool(key::ColoredCurves, state_.ColoredCurves);
    s.SetList(key::RecentFiles, recentFiles_);
    SaveSettingsFile(settingsFile_.toStdString(), s);
}

} // namespace dorvane
