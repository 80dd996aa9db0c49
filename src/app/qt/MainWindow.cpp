#include "app/qt/MainWindow.h"

#include "app/MainWindowModel.h"
#include "app/WorkHistory.h"
#include "app/qt/AuxiliaryWindows.h"
#include "app/qt/ChartWidget.h"
#include "interaction/ChartMouse.h"
#include "interaction/ReadOutCursor.h"
#include "methods/qt/LpG2Window.h"
#include "minerals/UserMinerals.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "minerals/qt/UserMineralsEditing.h"
#include "output/PaintChart.h"
#include "output/qt/QtPrinting.h"
#include "platform/qt/LocalFileNames.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFonts.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <clocale>
#include <filesystem>
#include <optional>

namespace dorvane {

namespace {

constexpr int PanelWidths[3] = {70, ReadOutWidth, 50};

// Sees every release of a mouse button or a key and every window that hides, in any window.
class InputWatcher : public QObject {
  public:
    explicit InputWatcher(std::function<void(QObject*)> seen) : seen_(std::move(seen)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonRelease || t == QEvent::KeyRelease || t == QEvent::Hide ||
            t == QEvent::Drop)
            seen_(watched);
        return false;
    }

  private:
    std::function<void(QObject*)> seen_;
};

} // namespace

void MainWindow::ScheduleWorkMark() {
    if (workMarkPending_) return;
    workMarkPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            workMarkPending_ = false;
            // The command still running schedules the mark again when it is done.
            if (commandsRunning_ > 0) return;
            // A change of the work is a step of Undo, named after what the user did; changes
            // of one kind in quick succession (the keys typed into a label) are one step.
            const std::string name = stepName_.empty() ? "Change" : stepName_;
            const bool quick = name == ChartStepName && name == lastStepName_ &&
                               lastStep_.isValid() && lastStep_.elapsed() < MergeStepsWithinMs;
            if (RecordWorkChange(state_, name, quick)) {
                lastStepName_ = name;
                lastStep_.start();
                UpdateMenus(state_, *host_);
                ShowUndoCaptions();
                stepName_.clear();
            }
            // An armed command keeps its name for the change it is waiting to make.
            if (!state_.Interaction.SelectionArmed) stepName_.clear();
            if (RefreshWorkModified(state_)) UpdateTitle(state_, *host_);
        },
        Qt::QueuedConnection);
}

MainWindow::MainWindow(std::unique_ptr<QtUiHost> host, QWidget* parent)
    : QMainWindow(parent), host_(host ? std::move(host) : std::make_unique<QtUiHost>()) {
    host_->Attach(this);
    setObjectName("CalyFormularz");

    // Work files and every reader use "." as the decimal point, whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    // The user's files are under the home folder; a file or folder on the command line, or
    // the folder remembered from the last run, moves the first dialog there instead.
    state_.OpenDiffractogram1.InitialDir = QDir::homePath().toStdString();

    auxiliary_.resize(AuxiliaryWindows().size());
    chart_ = new ChartWidget(this);
    // What a screen reader says of the chart; the status bar reads out the point under the pointer.
    chart_->setAccessibleName("Chart of the open diffractograms");
    chart_->setAccessibleDescription("2theta across, intensity up");
    setCentralWidget(chart_);
    setAcceptDrops(true);
    CreateMenus();
    CreateStatusBar();
    ConnectCommands();
    ApplyMenuState();
    UpdateTitle(state_, *host_);
    inputWatcher_ = std::make_unique<InputWatcher>([this](QObject* watched) {
        // Where no menu item named the step: the window acted in, or the chart.
        if (stepName_.empty())
            if (auto* widget = qobject_cast<QWidget*>(watched))
                stepName_ =
                    widget->window() == this
                        ? "Change on the chart"
                        : widget->window()->windowTitle().remove("Dorvane - ").toStdString();
        ScheduleWorkMark();
    });
    qApp->installEventFilter(inputWatcher_.get());

    setMinimumSize(MinimumWindowWidth, MinimumWindowHeight);
    resize(544, 375);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // The auxiliary windows are built on their first use (MainWindowAuxiliary.cpp). The
    // program starts with lamp 0, as the radiation window would apply it; the chart is painted
    // when the window is first shown and given its size.
    ApplyRadiationUnpainted(state_, *host_);
    // Every change from here on can be taken back (Tools › Undo, Redo).
    StartWorkJournal(state_);
    ConnectSubsystems();
}

MainWindow::~MainWindow() = default;

void MainWindow::AfterUndo() {
    // An undo while the LpG2 window shows the undone pattern's analysis.
    LpG2Window* lpg2 = BuiltAuxiliary<LpG2Window>();
    if (lpg2 && lpg2->isVisible()) {
        lpg2->Logic().AfterUndo(state_, *host_);
        lpg2->SyncControls();
    }
}

void MainWindow::ConnectSubsystems() {
    // The mineral database is filled here: the built-in minerals, then the user's file.
    const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
    LoadMineralDatabase(state_.Chart.MineralDatabase, MineralFileToRead(exeDir), *host_);
}

void MainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    // The window's own font, small enough for the read-out to fit its panel.
    TFont formFont;
    formFont.Name = "Arial CE";
    formFont.Size = 8;
    bar->setFont(ToQFont(formFont));
    const char* texts[3] = {"Cu lamp", EmptyReadOut.c_str(), ""};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(texts[i], bar);
        panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setContentsMargins(3, 0, 3, 0);
        if (i < 2)
            panels_[i]->setFixedWidth(PanelWidths[i]);
        else
            panels_[i]->setMinimumWidth(PanelWidths[i]);
        // The hint panel takes what is left, so that long prompts stay readable.
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
}

void MainWindow::ApplyMenuState() {
    for (const auto& [name, enabled] : state_.Menus.Enabled)
        SetActionEnabled(name, enabled);
}

void MainWindow::OpenCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty()) return;
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(LocalFileName(a));
    const std::vector<std::string> files = CommandLineFiles(args);
    if (files.size() > 1) {
        // Several files open as a drop of them would.
        WindowResize(state_, *host_);
        QStringList names;
        for (const std::string& f : files)
            names.push_back(QString::fromStdString(f));
        OpenDroppedFiles(names);
        return;
    }
    const std::string& name = files.front();
    if (StartOpenDialogIn(state_, name)) return;
    if (!IsWorkFileName(name)) {
        OpenFromCommandLine(state_, *host_, name);
        return;
    }
    WindowResize(state_, *host_);
    LoadWork([&] { return LoadWorkFile(state_, *host_, name); });
}

QAction* MainWindow::Action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QLabel* MainWindow::StatusPanel(int panel) const {
    return panel >= 0 && panel < 3 ? panels_[panel] : nullptr;
}

namespace {

// The keys of the chart's read-out cursor (the read-out cursor keys of ReadOutCursor.h).
std::optional<TChartKey> ChartKeyOf(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Left:
        return TChartKey::Left;
    case Qt::Key_Right:
        return TChartKey::Right;
    case Qt::Key_PageUp:
        return TChartKey::PageUp;
    case Qt::Key_PageDown:
        return TChartKey::PageDown;
    case Qt::Key_Home:
        return TChartKey::Home;
    case Qt::Key_End:
        return TChartKey::End;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many keyboards
        return TChartKey::Plus;
    case Qt::Key_Minus:
        return TChartKey::Minus;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TChartKey::Enter;
    case Qt::Key_Escape:
        return TChartKey::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<TChartKey> key = ChartKeyOf(event))
        if (ChartKey(state_, *host_, *key, event->modifiers() & Qt::ShiftModifier)) return;
    switch (event->key()) {
    case Qt::Key_Escape:
        WindowKeyPress(state_, *host_, KeyEscape);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        WindowKeyPress(state_, *host_, KeyEnter);
        return;
    case Qt::Key_Backspace:
        WindowKeyPress(state_, *host_, KeyBackspace);
        return;
    default:
        break;
    }
    // Printable characters only: Ctrl and Alt combinations are the menus' shortcuts.
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        WindowKeyPress(state_, *host_, text.toStdString());
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    // A window that disabled this one has closed: the keyboard comes back to the chart, so
    // that the menus' keys and shortcuts work at once.
    if (event->type() == QEvent::EnabledChange && isEnabled() && isVisible()) activateWindow();
    // Brought forward while a window waits for the user (the window manager raises and
    // focuses a disabled window too): that window comes to the front, not left behind.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled())
        QTimer::singleShot(0, this, [this] { BringWaitingWindowForward(); });
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MayDiscardWork(state_, *host_)) {
        event->ignore();
        return;
    }
    SaveSettings();
    for (QWidget* w : BuiltAuxiliaryWindows())
        w->hide();
    event->accept();
}

void MainWindow::FitOffscreenBitmap() {
    const QSize size = chart_->FitImages();
    state_.OffscreenBitmap = {size.width(), size.height()};
}

void MainWindow::ChartResized() {
    const TWindowSize snapped = EnforceMinimumSize({width(), height()});
    if (snapped.Width != width() || snapped.Height != height())
        resize(snapped.Width, snapped.Height);
    FitOffscreenBitmap();
    if (state_.DiffractogramCount == 0) PaintFull(); // a white chart
    WindowResize(state_, *host_);
}

void MainWindow::SetStatusPanelText(int panel, const QString& text) {
    if (QLabel* l = StatusPanel(panel)) l->setText(text);
}

void MainWindow::SetStatusPanelWidth(int panel, int width) {
    if (QLabel* l = StatusPanel(panel); l && panel < 2) l->setFixedWidth(width);
}

void MainWindow::SetActionEnabled(const std::string& name, bool enabled) {
    if (QAction* a = Action(name)) a->setEnabled(enabled);
    if (name == Command("Open") || name == Command("Loadwork1")) UpdateRecentFilesMenu();
}

void MainWindow::SetActionChecked(const std::string& name, bool checked) {
    if (QAction* a = Action(name)) a->setChecked(checked);
}

void MainWindow::PaintFull() {
    FitOffscreenBitmap();
    chart_->PaintOffscreen([this](TCanvas& canvas) {
        dorvane::PaintOffscreen(state_, canvas);
        DrawReadOutCursor(state_, canvas); // the screen's only, not the pictures'
    });
    // The Used lines legend shows the chart's marks.
    if (UsedLinesWindow* usedLines = BuiltAuxiliary<UsedLinesWindow>()) usedLines->RepaintLegend();
}

void MainWindow::PaintOverlay() {
    FitOffscreenBitmap();
    chart_->PaintOverlay([this](TCanvas& canvas) { dorvane::PaintOverlay(state_, canvas); });
}

const QImage& MainWindow::OffscreenBitmap() const {
    return chart_->Offscreen;
}

void MainWindow::SetActionVisible(const std::string& name, bool visible) {
    if (QAction* a = Action(name)) a->setVisible(visible);
}

void MainWindow::ShowChartPopup(int x, int y) {
    popup_->popup(chart_->mapToGlobal(QPoint(x, y)));
}

TCanvas* MainWindow::MeasuringCanvas() {
    if (!measure_) {
        measureImage_ = QImage(1, 1, QImage::Format_RGB32);
        measure_ = std::make_unique<QtCanvas>(&measureImage_, 1, 1);
    }
    return measure_.get();
}

} // namespace dorvane
