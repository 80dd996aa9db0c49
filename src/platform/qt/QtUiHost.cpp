#include "platform/qt/QtUiHost.h"

#include "core/FileNames.h"
#include "platform/qt/QtFonts.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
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
    fileName = chosen.toStdString();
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
    QFileDialog dialog(Parent(), "Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ToQtFileFilter(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    if (!fileName.empty())
        dialog.selectFile(QString::fromStdString(fileName));
    else if (!SaveFolder.isEmpty())
        dialog.setDirectory(SaveFolder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    GiveKeyboardBack(Parent());
    if (!accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst().toStdString();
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

} // namespace dorvane
