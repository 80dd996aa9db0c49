// The main window's auxiliary windows. None is built at start-up: each is built on its first use
// and kept from then on, so that everything it shows between showings (bar positions, edits,
// selections, its page, its place on the screen) stays as the user left it. The core shows
// them by name through TUiHost::ShowWindow.

#include "app/MainWindowModel.h"
#include "app/qt/MainWindow.h"
#include "app/qt/RadiationWindow.h"
#include "interaction/ArmCommands.h"
#include "interaction/qt/DetailsWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "output/qt/PageSetupWindow.h"
#include "platform/qt/ScreenPlace.h"
#include "processing/qt/BackgroundWindow.h"
#include "processing/qt/ResizeWindow.h"
#include "processing/qt/SmoothWindow.h"
#include "simulation/qt/MixedLayerWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace dorvane {

template <class Window>
std::unique_ptr<Window> MainWindow::Watched(std::unique_ptr<Window> window) {
    window->installEventFilter(this);
    return window;
}

SeriesOrderWindow* MainWindow::SeriesOrder() {
    if (!seriesOrderWindow_)
        seriesOrderWindow_ = Watched(std::make_unique<SeriesOrderWindow>(state_, *host_));
    return seriesOrderWindow_.get();
}

RadiationWindow* MainWindow::Radiation() {
    if (!radiation_) {
        radiation_ = Watched(std::make_unique<RadiationWindow>());
        radiation_->OnOk = [this](int lamp, const std::string& otherText) {
            const bool applied = RadiationWindowOk(state_, *host_, lamp, otherText);
            // The d under the pointer follows the new wavelength at once.
            if (applied) RefreshReadOut();
            return applied;
        };
        radiation_->OnAbandon = [this] { ApplyRadiation(state_, *host_); };
    }
    return radiation_.get();
}

DetailsWindow* MainWindow::Details() {
    if (!detailsWindow_) detailsWindow_ = Watched(std::make_unique<DetailsWindow>(state_, *host_));
    return detailsWindow_.get();
}

// The windows below are parentless like the three above: a child window would be disabled
// with the main window.

SmoothWindow* MainWindow::Smoothing() {
    if (!smooth_) smooth_ = Watched(std::make_unique<SmoothWindow>(state_, *host_));
    return smooth_.get();
}

ResizeWindow* MainWindow::Resizing() {
    if (!resize_) resize_ = Watched(std::make_unique<ResizeWindow>(state_, *host_));
    return resize_.get();
}

LpG2Window* MainWindow::LpG2() {
    if (!lpg2_) lpg2_ = Watched(std::make_unique<LpG2Window>(state_, *host_));
    return lpg2_.get();
}

IlliteWindow* MainWindow::Illite() {
    if (!illite_) illite_ = Watched(std::make_unique<IlliteWindow>(state_, *host_));
    return illite_.get();
}

MeringWindow* MainWindow::Mering() {
    if (!mering_) mering_ = Watched(std::make_unique<MeringWindow>(state_, *host_));
    return mering_.get();
}

AssociatedMineralsWindow* MainWindow::AssociatedMinerals() {
    if (!assoc_) assoc_ = Watched(std::make_unique<AssociatedMineralsWindow>(state_, *host_));
    return assoc_.get();
}

PageSetupWindow* MainWindow::PageSetup() {
    if (!pageSetupWindow_)
        pageSetupWindow_ = Watched(std::make_unique<PageSetupWindow>(state_, *host_));
    return pageSetupWindow_.get();
}

BackgroundWindow* MainWindow::BackgroundRemoval() {
    if (!background_) background_ = Watched(std::make_unique<BackgroundWindow>(state_, *host_));
    return background_.get();
}

LineStyleWindow* MainWindow::LineStyle() {
    if (!lineStyle_) lineStyle_ = Watched(std::make_unique<LineStyleWindow>(state_, *host_));
    return lineStyle_.get();
}

UsedLinesWindow* MainWindow::UsedLines() {
    if (!usedLines_) usedLines_ = Watched(std::make_unique<UsedLinesWindow>(state_, *host_));
    return usedLines_.get();
}

MixedLayerWindow* MainWindow::MixedLayers() {
    if (!mixedLayers_) mixedLayers_ = Watched(std::make_unique<MixedLayerWindow>(state_, *host_));
    return mixedLayers_.get();
}

std::vector<QWidget*> MainWindow::CreatedWindows() const {
    std::vector<QWidget*> windows = {
        radiation_.get(),       detailsWindow_.get(), seriesOrderWindow_.get(),
        smooth_.get(),          resize_.get(),        lpg2_.get(),
        illite_.get(),          mering_.get(),        assoc_.get(),
        pageSetupWindow_.get(), background_.get(),    lineStyle_.get(),
        usedLines_.get(),       mixedLayers_.get()};
    std::erase(windows, nullptr);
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

void MainWindow::ShowCentred(QWidget* window) {
    PlaceCentred(window);
    window->show();
    Adopt(window);
    window->raise();
    window->activateWindow();
}

void MainWindow::OpenUsedLines() {
    UsedLinesWindow* usedLines = UsedLines();
    if (!usedLines->isVisible()) PlaceCentred(usedLines);
    Adopt(usedLines);
    usedLines->Open();
}

void MainWindow::OpenMixedLayers() {
    // It leaves this window enabled, so the chart can be zoomed to the range to fit.
    MixedLayerWindow* mixedLayers = MixedLayers();
    const bool placed = !mixedLayers->isVisible();
    if (placed) PlaceBeside(mixedLayers);
    Adopt(mixedLayers);
    mixedLayers->Open();
    // Filled with the open patterns, the window may have grown.
    if (placed && mixedLayers->isVisible()) KeepOnScreen(mixedLayers, mixedLayers->frameGeometry());
}

void MainWindow::OpenSmooth() {
    SmoothWindow* smooth = Smoothing();
    PlaceCentred(smooth);
    smooth->ShowFromMenu();
    Adopt(smooth);
}

void MainWindow::ShowAuxiliaryWindow(const std::string& name, bool visible) {
    if (!visible) {
        // Only the three small windows are hidden by the core; one never built is not shown.
        QWidget* window = nullptr;
        if (name == RadiationWindowName)
            window = radiation_.get();
        else if (name == DetailsWindowName)
            window = detailsWindow_.get();
        else if (name == SeriesOrderWindowName)
            window = seriesOrderWindow_.get();
        if (window && window->isVisible()) {
            window->hide();
            // The keyboard comes back to the chart, so that shortcuts work at once.
            activateWindow();
        }
        return;
    }
    if (name == RadiationWindowName) {
        RadiationWindow* radiation = Radiation();
        radiation->SetItemIndex(state_.TLampIndex);
        radiation->SetOtherText(RadiationWindowOtherText(state_));
        ShowCentred(radiation);
    } else if (name == DetailsWindowName) {
        DetailsWindow* descriptions = Details();
        descriptions->SetOptions(state_.Interaction.Options);
        ShowCentred(descriptions);
    } else if (name == SeriesOrderWindowName) {
        ShowCentred(SeriesOrder());
    } else if (name == LineStyleWindowName) {
        LineStyleWindow* lineStyle = LineStyle();
        PlaceCentred(lineStyle);
        lineStyle->Open();
        Adopt(lineStyle);
    } else if (name == UsedLinesWindowName) {
        OpenUsedLines();
    } else if (name == LpG2WindowName) {
        LpG2Window* lpg2 = LpG2();
        if (!lpg2->isVisible()) PlaceCentred(lpg2);
        // The Reichweite page leaves this window enabled, so more reflections can be chosen:
        // it is adopted before it is first shown.
        const bool reichweite = state_.Interaction.LpG2Opening == TLpG2Opening::Reichweite;
        if (reichweite) Adopt(lpg2);
        lpg2->Open();
        if (!reichweite) Adopt(lpg2);
    } else if (name == MeringWindowName) {
        MeringWindow* mering = Mering();
        PlaceCentred(mering);
        mering->Open();
        Adopt(mering);
    } else if (name == IlliteWindowName) {
        IlliteWindow* illite = Illite();
        PlaceCentred(illite);
        illite->Open();
        Adopt(illite);
    }
}

} // namespace dorvane
