#include "platform/qt/QtUiHost.h"

#include "core/FileNames.h"
#include "platform/qt/LocalFileNames.h"
#include "platform/qt/QtFonts.h"

#include <chrono>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace dorvane {

QString ToQtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns << pattern;
            if (pattern.toUpper() != pattern) patterns << pattern.toUpper();
        }
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

QWidget* QtUiHost::Parent() const {
    return window_ ? window_->Widget() : nullptr;
}

namespace {

// A file dialog's window manager may leave the keyboard nowhere when it closes: it goes back
// to the main window, so that shortcuts work without a click.
void GiveKeyboardBack(QWidget* window) {
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

} // namespace

void QtUiHost::MessageBox(const std::string& text, const std::string& title) {
    QMessageBox box(Parent());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(
        QString::fromStdString(MessageSubject.empty() ? text : MessageSubject + "\n" + text));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtUiHost::Confirm(const std::string& text, const std::string& title) {
    QMessageBox box(Parent());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

TUiHost::TAnswer QtUiHost::AskYesNoCancel(const std::string& text, const std::string& title) {
    QMessageBox box(Parent());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Qt gives Yes and No their access keys but not Cancel.
    box.button(QMessageBox::Cancel)->setText(QMessageBox::tr("&Cancel"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        return TAnswer::Cancel;
    }
}

void QtUiHost::SetCaption(const std::string& caption) {
    if (QWidget* w = Parent()) w->setWindowTitle(QString::fromStdString(caption));
}

void QtUiHost::SetStatusText(int panel, const std::string& text) {
    statusTexts_[panel] = text;
    if (window_) window_->SetStatusPanelText(panel, QString::fromStdString(text));
}

std::string QtUiHost::CurrentStatusText(int panel) const {
    const auto it = statusTexts_.find(panel);
    return it == statusTexts_.end() ? std::string() : it->second;
}

void QtUiHost::SetStatusPanelWidth(int panel, int width) {
    if (window_) window_->SetStatusPanelWidth(panel, width);
}

void QtUiHost::SetCommandEnabled(const std::string& name, bool enabled) {
    if (window_) window_->SetActionEnabled(name, enabled);
}

void QtUiHost::SetCommandChecked(const std::string& name, bool checked) {
    if (window_) window_->SetActionChecked(name, checked);
}

void QtUiHost::SetCommandVisible(const std::string& name, bool visible) {
    if (window_) window_->SetActionVisible(name, visible);
}

void QtUiHost::ShowPopupMenu(int x, int y) {
    if (window_) window_->ShowChartPopup(x, y);
}

TCanvas* QtUiHost::TextCanvas() {
    return window_ ? window_->MeasuringCanvas() : nullptr;
}

void QtUiHost::FullRepaint() {
    if (window_) window_->PaintFull();
}

void QtUiHost::OverlayRepaint() {
    if (window_) window_->PaintOverlay();
}

void QtUiHost::EnableMainWindow(bool enabled) {
    if (QWidget* w = Parent()) w->setEnabled(enabled);
}

void QtUiHost::ShowWindow(const std::string& name) {
    if (window_) window_->ShowAuxiliaryWindow(name, true);
}

void QtUiHost::FileOpened(const std::string& path) {
    if (window_) window_->FileOpened(path);
}

void QtUiHost::AfterUndo() {
    if (window_) window_->AfterUndo();
}

void QtUiHost::HideWindow(const std::string& name) {
    if (window_) window_->ShowAuxiliaryWindow(name, false);
}

bool QtUiHost::ChooseFileToOpen(const std::string& filter, const std::string& initialDir,
                                std::string& fileName) {
    // The file type chosen last time is offered again (the first one until then).
    QString type = openTypes_[filter];
    const QString chosen = QFileDialog::getOpenFileName(
        Parent(), "Open", QString::fromStdString(initialDir), ToQtFileFilter(filter), &type);
    GiveKeyboardBack(Parent());
    if (chosen.isEmpty()) return false;
    openTypes_[filter] = type;
    fileName = LocalFileName(chosen);
    return true;
}

int QtUiHost::ChooseRange(const std::string& fileName, const std::vector<std::string>& lines) {
    QStringList items;
    for (const std::string& line : lines)
        items << QString::fromStdString(line);
    const QString name = QFileInfo(QString::fromStdString(fileName)).fileName();
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        Parent(), "Open",
        QString("%1 holds %2 ranges. Which one shall be opened?").arg(name).arg(items.size()),
        items, 0, false, &ok);
    GiveKeyboardBack(Parent());
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

bool QtUiHost::ChooseFileToSave(const std::string& filter, const std::string& defaultExt,
                                std::string& fileName) {
    // Over the window the user asked from (a method window's Shift+P, the simulation's Save),
    // which gets the keyboard back afterwards.
    QWidget* addressed = QApplication::activeWindow();
    if (!addressed) addressed = Parent();
    QFileDialog dialog(addressed, "Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ToQtFileFilter(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    if (!fileName.empty())
        dialog.selectFile(QString::fromStdString(fileName));
    else if (!SaveFolder.isEmpty())
        dialog.setDirectory(SaveFolder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    GiveKeyboardBack(addressed);
    if (!accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = LocalFileName(dialog.selectedFiles().constFirst());
    SaveFolder = QString::fromStdString(FolderOf(fileName));
    return true;
}

bool QtUiHost::ChooseFont(TFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), Parent());
    if (ok) font = FromQFont(chosen, font.Color);
    return ok;
}

bool QtUiHost::ChooseColor(TColor& color) {
    const QColor initial(GetRValue(color), GetGValue(color), GetBValue(color));
    const QColor chosen = QColorDialog::getColor(initial, Parent());
    if (!chosen.isValid()) return false;
    color = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

QtUiHost::~QtUiHost() {
    for (TWorker& worker : workers_)
        worker.Thread.join();
}

bool QtUiHost::RunLongWork(const std::string& what, TLongWork work) {
    const auto done = std::make_shared<std::atomic<bool>>(false);
    const auto stop = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([done, stop, work = std::move(work)]() mutable {
                            work(*stop);
                            // What the work held goes now, even when nobody waits for it.
                            work = nullptr;
                            *done = true;
                        }),
                        done});
    const auto start = std::chrono::steady_clock::now();
    const auto delay = std::chrono::milliseconds(ProgressDelayMilliseconds);
    // At first the window repaints but takes no input: most files are read before anything shows.
    while (!*done && std::chrono::steady_clock::now() - start < delay) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (!*done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool cancelled = false;
    if (!*done) {
        QProgressDialog progress(QString::fromStdString(what), "Cancel", 0, 0, Parent());
        progress.setObjectName("LongWorkProgress");
        progress.setWindowTitle("Dorvane");
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(20);
        const auto giveUp = [&] {
            cancelled = true;
            *stop = true;
            loop.quit();
        };
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (progress.wasCanceled())
                giveUp();
            else if (*done)
                loop.quit();
        });
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, giveUp);
        progress.show();
        poll.start();
        loop.exec();
        GiveKeyboardBack(Parent());
    }
    // Work that has ended is joined; cancelled work still running is joined later.
    std::erase_if(workers_, [](TWorker& worker) {
        if (!*worker.Done) return false;
        worker.Thread.join();
        return true;
    });
    return !cancelled;
}

} // namespace dorvane
