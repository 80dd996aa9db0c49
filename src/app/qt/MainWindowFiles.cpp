// The main window's File commands beyond Open and Close: the work file, the pictures, the
// printer; and the files dropped onto the window.

#include "app/DroppedFiles.h"
#include "app/MainWindowModel.h"
#include "app/qt/ChartWidget.h"
#include "app/qt/MainWindow.h"
#include "interaction/ChartMouse.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "output/Printing.h"
#include "output/qt/PageSetupWindow.h"
#include "output/qt/QtPrinting.h"
#include "platform/qt/LocalFileNames.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFile.h"

#include <QAction>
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

void MainWindow::ConnectFileCommands() {
    auto on = [this](const std::string& name, auto handler) {
        connect(actions_.at(name), &QAction::triggered, this, handler);
    };
    on(cmd::LoadWork, [this] { LoadWork([this] { return Loadwork1Click(state_, *host_); }); });
    on(cmd::SaveWork, [this] { Savework1Click(state_, *host_, false); });
    on(cmd::SaveWorkAs, [this] { Savework1Click(state_, *host_, true); });
    // After their dialogs the keyboard comes back to the main window.
    on(cmd::SaveBitmap, [this] {
        SaveBitmap1Click(state_, *host_, *pictureDialog_, pictureWriter_);
        activateWindow();
    });
    on(cmd::PageSetup, [this] {
        PageSetupWindow* pageSetup = PageSetup();
        PlaceCentred(pageSetup);
        pageSetup->ShowFromMenu();
        Adopt(pageSetup);
    });
    on(cmd::Print, [this] {
        Print1Click(state_, *host_, Printer());
        activateWindow();
    });
}

bool MainWindow::LoadWork(const std::function<bool()>& load) {
    if (!MayDiscardWork(state_, *host_)) return false;
    // The preview phase of Associated minerals belongs to the chart being replaced: the window
    // closes before the load and opens again on the loaded chart.
    const bool previewing = assoc_ && assoc_->isVisible();
    if (previewing) assoc_->close();
    const bool loaded = load();
    if (previewing) assoc_->Open();
    return loaded;
}

void MainWindow::OpenDroppedFiles(const QStringList& files) {
    std::vector<std::string> names;
    for (const QString& f : files)
        names.push_back(LocalFileName(f));
    dorvane::OpenDroppedFiles(state_, *host_, names, [this](const std::string& name) {
        return LoadWork([&] { return LoadWorkFile(state_, *host_, name); });
    });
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
