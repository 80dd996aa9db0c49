// The main window's loading of work, its printer and dialogs, and the files dropped onto it.

#include "app/DroppedFiles.h"
#include "app/MainWindowModel.h"
#include "app/qt/ChartWidget.h"
#include "app/qt/MainWindow.h"
#include "interaction/ChartMouse.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "output/qt/QtPrinting.h"
#include "platform/qt/LocalFileNames.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFile.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace dorvane {

namespace {

// The local files among the dragged URLs, in their order.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

} // namespace

bool MainWindow::LoadWork(const std::function<bool()>& load) {
    if (!MayDiscardWork(state_, *host_)) return false;
    // The preview phase of Associated minerals belongs to the chart being replaced: the window
    // closes before the load and opens again on the loaded chart.
    AssociatedMineralsWindow* assoc = BuiltAuxiliary<AssociatedMineralsWindow>();
    const bool previewing = assoc && assoc->isVisible();
    if (previewing) assoc->close();
    const bool loaded = load();
    if (previewing) assoc->Open();
    return loaded;
}

void MainWindow::OpenDroppedFiles(const QStringList& files) {
    std::vector<std::string> names;
    for (const QString& f : files)
        names.push_back(LocalFileName(f));
    // The files dropped are one step of Undo, recorded once they are all open.
    stepName_ = StepName(Command("Open"));
    ++commandsRunning_;
    dorvane::OpenDroppedFiles(state_, *host_, names, [this](const std::string& name) {
        return LoadWork([&] { return LoadWorkFile(state_, *host_, name); });
    });
    --commandsRunning_;
    ScheduleWorkMark();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag source waits for the drop to end: message boxes come after it.
    QMetaObject::invokeMethod(
        this, [this, files] { OpenDroppedFiles(files); }, Qt::QueuedConnection);
}

QtPrinterPort& MainWindow::Printer() {
    if (!printer_) printer_ = std::make_unique<QtPrinterPort>(this, chart_);
    return *printer_;
}

void MainWindow::UsePictureSaveDialog(TPictureSaveDialog* dialog) {
    pictureDialog_ = dialog ? dialog : &saveDialog2_;
}

void MainWindow::RefreshReadOut() {
    const QPoint p = chart_->mapFromGlobal(QCursor::pos());
    const bool inside = chart_->rect().contains(p);
    host_->SetStatusText(ReadOutPanel, inside ? ReadOutText(state_, p.x(), p.y()) : EmptyReadOut);
}

} // namespace dorvane
