// The main window's auxiliary windows, the rows of AuxiliaryWindows(). None is built at
// start-up: each is built on its first use and kept from then on, so that everything it shows
// between showings (bar positions, edits, selections, its page, its place on the screen) stays
// as the user left it. The menus and the core alike show them by name through
// TUiHost::ShowWindow, which comes here.

#include "app/qt/AuxiliaryWindows.h"
#include "app/qt/MainWindow.h"
#include "platform/qt/ScreenPlace.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace dorvane {

namespace {

std::size_t SlotOf(const AuxiliaryWindowRow& row) {
    return static_cast<std::size_t>(&row - AuxiliaryWindows().data());
}

} // namespace

const AuxiliaryWindowRow& MainWindow::RowOf(const std::type_info& type) {
    const AuxiliaryWindowRow* row = FindAuxiliaryWindow(std::type_index(type));
    if (!row) qFatal("%s is no auxiliary window of the main window", type.name());
    return *row;
}

QWidget& MainWindow::AuxiliaryWindow(const AuxiliaryWindowRow& row) {
    std::unique_ptr<QWidget>& window = auxiliary_.at(SlotOf(row));
    if (!window) {
        window = row.Build(*this);
        // Its hiding gives the keyboard back to this window (eventFilter).
        window->installEventFilter(this);
    }
    return *window;
}

QWidget* MainWindow::BuiltAuxiliaryWindow(const AuxiliaryWindowRow& row) const {
    return auxiliary_.at(SlotOf(row)).get();
}

QWidget* MainWindow::Auxiliary(const std::string& name) {
    const AuxiliaryWindowRow* row = FindAuxiliaryWindow(name);
    return row ? &AuxiliaryWindow(*row) : nullptr;
}

std::vector<QWidget*> MainWindow::BuiltAuxiliaryWindows() const {
    std::vector<QWidget*> windows;
    for (const std::unique_ptr<QWidget>& w : auxiliary_)
        if (w) windows.push_back(w.get());
    return windows;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        std::erase(shownOrder_, static_cast<QWidget*>(watched));
        shownOrder_.push_back(static_cast<QWidget*>(watched));
    }
    // Windows that leave this one enabled (Associated minerals, the Reichweite page, Used
    // lines) would otherwise leave the keyboard nowhere until the chart is clicked.
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && isVisible() && isEnabled())
        activateWindow();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::BringWaitingWindowForward() {
    // A message box of this window's own (the save question) stays in front as it is.
    if (isEnabled() || QApplication::activeModalWidget()) return;
    QWidget* waiting = nullptr;
    for (QWidget* w : shownOrder_)
        if (w->isVisible()) waiting = w;
    if (!waiting) return;
    waiting->raise();
    waiting->activateWindow();
}

namespace {

// The outer size of a window about to be shown: a hidden one may not have taken its layout's
// size yet.
QSize OuterSize(QWidget* window) {
    const QSize frame = window->frameGeometry().size();
    if (window->isVisible()) return frame;
    window->ensurePolished(); // the style's fonts and margins
    return frame.expandedTo(window->sizeHint());
}

} // namespace

void MainWindow::PlaceCentred(QWidget* window) {
    QRect box(QPoint(0, 0), OuterSize(window));
    box.moveCenter(frameGeometry().center());
    window->move(box.topLeft());
    KeepOnScreen(window, box);
}

void MainWindow::KeepOnScreen(QWidget* window, const QRect& frame) {
    // Over or beside a main window near a screen's edge, the whole window still shows.
    if (const QScreen* screen = this->screen())
        window->move(KeptInWorkArea(screen->availableGeometry(), frame));
}

void MainWindow::PlaceBeside(QWidget* window) {
    // To the right of this window where the screen has room, so the chart stays in view.
    const QRect frame = frameGeometry();
    const QSize size = window->sizeHint().expandedTo(window->minimumSizeHint());
    const QScreen* screen = this->screen();
    if (screen && frame.right() + size.width() < screen->availableGeometry().right()) {
        KeepOnScreen(window, QRect(QPoint(frame.right() + 1, frame.top()), size));
        return;
    }
    PlaceCentred(window);
}

void MainWindow::Adopt(QWidget* window) {
    // A window manager then keeps the window above the main window. X11 window managers read
    // the hint when the window is mapped, so a window that leaves this one usable is adopted
    // before it is first shown (winId() gives it its native window early).
    window->winId();
    if (QWindow* own = window->windowHandle()) own->setTransientParent(windowHandle());
}

void MainWindow::ShowAuxiliaryWindow(const std::string& name, bool visible) {
    const AuxiliaryWindowRow* row = FindAuxiliaryWindow(name);
    if (!row) return;
    if (!visible) {
        // One never built is not shown.
        QWidget* window = BuiltAuxiliaryWindow(*row);
        if (window && window->isVisible()) {
            window->hide();
            // The keyboard comes back to the chart, so that shortcuts work at once.
            activateWindow();
        }
        return;
    }
    QWidget& window = AuxiliaryWindow(*row);
    const bool opening = !window.isVisible();
    switch (row->Place) {
    case Placing::AsLeft:
        break;
    case Placing::Centred:
        PlaceCentred(&window);
        break;
    case Placing::CentredWhenHidden:
        if (opening) PlaceCentred(&window);
        break;
    case Placing::BesideWhenHidden:
        if (opening) PlaceBeside(&window);
        break;
    }
    const Adoption adoption = row->Adopt(state_);
    if (adoption == Adoption::BeforeOpening) Adopt(&window);
    row->Open(window, state_);
    if (adoption == Adoption::AfterOpening) Adopt(&window);
    // Filled as it opened, the window may have grown.
    if (row->Place == Placing::BesideWhenHidden && opening && window.isVisible())
        KeepOnScreen(&window, window.frameGeometry());
}

} // namespace dorvane
