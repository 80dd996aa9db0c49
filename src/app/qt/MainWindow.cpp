#include "app/qt/MainWindow.h"

#include "app/MainWindowModel.h"
#include "app/qt/ChartWidget.h"
#include "app/qt/RadiationWindow.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "interaction/ChartWheel.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/DescriptionTips.h"
#include "interaction/qt/DetailsWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"
#include "minerals/UserMinerals.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "output/DiffractogramData.h"
#include "output/PaintChart.h"
#include "output/qt/PageSetupWindow.h"
#include "output/qt/QtPrinting.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFonts.h"
#include "processing/qt/BackgroundWindow.h"
#include "processing/qt/ResizeWindow.h"
#include "processing/qt/SmoothWindow.h"
#include "simulation/qt/MixedLayerWindow.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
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

namespace dorvane {

namespace {

struct MenuItem {
    const TCommand* Name; // nullptr: a separator
    const char* Caption;
    const char* Shortcut;
    bool Checkable;
};

struct MenuDef {
    const char* Name;
    const char* Caption;
    std::vector<MenuItem> Items;
};

const MenuItem Separator{nullptr, nullptr, nullptr, false};

std::vector<MenuDef> MainMenu() {
    return {
        {"File1",
         "&File",
         {{&cmd::Open, "&Open", "Ctrl+O", false},
          {&cmd::Close, "&Close", nullptr, false},
          {&cmd::CloseAll, "Close &all", nullptr, false},
          Separator,
          {&cmd::LoadWork, "&Load work", nullptr, false},
          {&cmd::SaveWork, "&Save work", "Ctrl+S", false},
          {&cmd::SaveWorkAs, "Save wor&k as ...", nullptr, false},
          {&cmd::ExportData, ExportDataCaption, "Ctrl+E", false},
          {&cmd::SaveBitmap, "Sa&ve Bitmap", nullptr, false},
          Separator,
          {&cmd::Print, "&Print", nullptr, false},
          {&cmd::PageSetup, "Page &setup", nullptr, false},
          {&cmd::Exit, "E&xit", nullptr, false}}},
        {"Tools1",
         "&Tools",
         {{&cmd::Unzoom, "Un&zoom", "Ctrl+U", false},
          {&cmd::WorkingArea, "&Working area", nullptr, true},
          {&cmd::RemindLines, "Remin&d lines", nullptr, false},
          {&cmd::ArrangeLineDescr, "Arra&nge line descr.", nullptr, false},
          {&cmd::StopMethod, "Stop met&hod", "Ctrl+M", false},
          Separator,
          {&cmd::Undo, UndoCaption, "Ctrl+Z", false},
          {&cmd::CutOff, "&Cut off", nullptr, false},
          {&cmd::Resize, "&Resize", nullptr, false},
          {&cmd::Series, "&Series", nullptr, false},
          {&cmd::Smooth, "S&mooth", nullptr, false},
          {&cmd::BackgroundRemoval, "&Background removal", nullptr, false},
          {&cmd::AssociatedMinerals, "&Associated minerals", nullptr, false}}},
        {"Descriptions1",
         "&Description",
         {{&cmd::Label, "&Label", "Ctrl+L", false},
          {&cmd::PointParam, "P&oint param", "Ctrl+P", false},
          {&cmd::PeakParam, "&Peak param", "Ctrl+R", false},
          {&cmd::ReferenceLine, "Re&ference line", nullptr, false},
          {&cmd::Details, "&Details", nullptr, false}}},
        {"Methods1",
         "&Methods",
         {{&cmd::BwaAnalysis, "&BWA analysis", nullptr, false},
          {&cmd::Ordering, "I/S or&dering", nullptr, false},
          {&cmd::Mering, "Me&ring's method", nullptr, false},
          {&cmd::SmectiteMct, "Sm&ectite  MCT", nullptr, false},
          {&cmd::IlliteMct, "&Illite MCT", nullptr, false},
          Separator,
          {&cmd::SimulateMixedLayers, "&Simulate mixed layers…", nullptr, false}}},
        {"Options1",
         "&Options",
         {{&cmd::Wavelength, "&Wavelength", nullptr, false},
          {&cmd::Font, "&Font", nullptr, false},
          {&cmd::IntensityScale, "&Intensity scale", nullptr, true},
          {&cmd::ColoredCurves, ColoredCurvesCaption, nullptr, true}}},
    };
}

const std::vector<MenuItem>& PopupItems() {
    static const std::vector<MenuItem> items = {
        {&cmd::FormatFont, "&Format font", nullptr, false},
        {&cmd::ChangeLabel, "&Change label", nullptr, false},
        {&cmd::ChangeColor, "Change colo&ur", nullptr, false},
        {&cmd::ChangeStyle, "Change &style", nullptr, false},
        {&cmd::Remove, "&Remove", nullptr, false},
        {&cmd::Describe, "&Describe", nullptr, false},
    };
    return items;
}

constexpr int PanelWidths[3] = {70, 177, 50};

} // namespace

namespace {

// Sees every release of a mouse button or a key and every window that hides, in any window.
class InputWatcher : public QObject {
  public:
    explicit InputWatcher(std::function<void()> seen) : seen_(std::move(seen)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonRelease || t == QEvent::KeyRelease || t == QEvent::Hide)
            seen_();
        return false;
    }

  private:
    std::function<void()> seen_;
};

} // namespace

void MainWindow::ScheduleWorkMark() {
    if (workMarkPending_) return;
    workMarkPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            workMarkPending_ = false;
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

    state_.OpenDiffractogram1.InitialDir =
        (QCoreApplication::applicationDirPath() + "/diffractograms").toStdString();

    chart_ = new ChartWidget(this);
    setCentralWidget(chart_);
    setAcceptDrops(true);
    CreateMenus();
    CreateStatusBar();
    ConnectCommands();
    ApplyMenuState();
    UpdateTitle(state_, *host_);
    inputWatcher_ = std::make_unique<InputWatcher>([this] { ScheduleWorkMark(); });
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
    ConnectSubsystems();
}

MainWindow::~MainWindow() = default;

void MainWindow::AfterUndo() {
    // An undo while the LpG2 window shows the undone pattern's analysis.
    if (lpg2_ && lpg2_->isVisible()) {
        lpg2_->Logic().AfterUndo(state_, *host_);
        lpg2_->SyncControls();
    }
}

void MainWindow::ConnectSubsystems() {
    // The mineral database is filled here: the built-in minerals, then the user's file.
    const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
    LoadMineralDatabase(state_.Chart.MineralDatabase, exeDir / UserMineralFileName, *host_);
}

void MainWindow::CreateMenus() {
    for (const MenuDef& def : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(def.Caption);
        menu->setObjectName(def.Name);
        for (const MenuItem& item : def.Items) {
            if (!item.Name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(item.Caption);
            a->setObjectName(QString::fromStdString(item.Name->Name()));
            if (item.Shortcut) a->setShortcut(QKeySequence(item.Shortcut));
            a->setCheckable(item.Checkable);
            actions_[*item.Name] = a;
            if (*item.Name == cmd::Open) CreateRecentFilesMenu(menu);
        }
    }
    actions_[cmd::IntensityScale]->setChecked(state_.IntensityScaleChecked);

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    // The pointer has moved meanwhile, over the menu: the read-out follows it again.
    connect(
        popup_, &QMenu::aboutToHide, this, [this] { RefreshReadOut(); }, Qt::QueuedConnection);
    for (const MenuItem& item : PopupItems()) {
        QAction* a = popup_->addAction(item.Caption);
        a->setObjectName(QString::fromStdString(item.Name->Name()));
        a->setVisible(false);
        actions_[*item.Name] = a;
    }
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

void MainWindow::ConnectCommands() {
    auto on = [this](const std::string& name, auto handler) {
        connect(actions_.at(name), &QAction::triggered, this,
                [this, handler] { handler(state_, *host_); });
    };
    on(cmd::Open, [](TProgramState& s, TUiHost& h) { Open(s, h); });
    on(cmd::Close, CloseClick);
    on(cmd::CloseAll, CloseAllClick);
    on(cmd::Unzoom, Unzoom);
    on(cmd::WorkingArea, WorkingAreaClick);
    on(cmd::StopMethod, Stopmethod1Click);
    on(cmd::ArrangeLineDescr, Arrangedescrlines1Click);
    on(cmd::CutOff, Cutoff1Click);
    on(cmd::Series, SeriesClick);
    on(cmd::Undo, UndoClick);
    auto window = [this](const std::string& name, auto open) {
        connect(actions_.at(name), &QAction::triggered, this, open);
    };
    window(cmd::Smooth, [this] { OpenSmooth(); });
    window(cmd::BackgroundRemoval, [this] { BackgroundRemoval()->ShowFromMenu(); });
    window(cmd::Resize, [this] { Resizing()->ShowFromMenu(); });
    window(cmd::AssociatedMinerals, [this] { AssociatedMinerals()->Open(); });
    window(cmd::RemindLines, [this] { OpenUsedLines(); });
    window(cmd::SimulateMixedLayers, [this] { OpenMixedLayers(); });
    on(cmd::Label, Label1Click);
    on(cmd::PointParam, Pointparam1Click);
    on(cmd::PeakParam, Peakparam1Click);
    on(cmd::ReferenceLine, Referenceline1Click);
    on(cmd::Details, Description1Click);
    on(cmd::BwaAnalysis, BWAanalysis1Click);
    on(cmd::Ordering, OrderingClick);
    on(cmd::Mering, Mering1Click);
    on(cmd::SmectiteMct, SmectiteMCT1Click);
    on(cmd::IlliteMct, IlliteMCT1Click);
    on(cmd::FormatFont, FormatFont1Click);
    on(cmd::ChangeLabel, Changelabel1Click);
    on(cmd::ChangeColor, Changecolor1Click);
    on(cmd::ChangeStyle, Changestyle1Click);
    on(cmd::Remove, Remove1Click);
    on(cmd::Describe, Linedescription1Click);
    ConnectFileCommands();
    on(cmd::Wavelength, WavelengthClick);
    on(cmd::IntensityScale, IntensityScaleClick);
    ConnectRememberedCommands();
    connect(actions_.at(cmd::Exit), &QAction::triggered, this, &QWidget::close);

    chart_->MouseDown = [this](TMouseButton b, const TShiftState& s, int x, int y) {
        ChartMouseDown(state_, *host_, b, s, x, y);
    };
    chart_->MouseMove = [this](const TShiftState& s, int x, int y) {
        ChartMouseMove(state_, *host_, s, x, y);
    };
    chart_->MouseUp = [this](TMouseButton b, const TShiftState& s, int x, int y) {
        ChartMouseUp(state_, *host_, b, s, x, y);
    };
    chart_->Resized = [this] { ChartResized(); };
    chart_->Wheel = [this](int x, int y, double notches, bool pan) {
        ChartMouseWheel(state_, *host_, x, y, notches, pan);
    };
    chart_->ToolTip = [this](int x, int y) {
        return ChartTipAt(state_, host_->MeasuringCanvas(), x, y);
    };
}

void MainWindow::ApplyMenuState() {
    for (const auto& [name, enabled] : state_.Menus.Enabled)
        SetActionEnabled(name, enabled);
}

void MainWindow::OpenCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty()) return;
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    const std::vector<std::string> files = CommandLineFiles(args);
    if (files.size() > 1) {
        // Several files open as a drop of them would.
        FormResize(state_, *host_);
        QStringList names;
        for (const std::string& f : files)
            names.push_back(QString::fromStdString(f));
        OpenDroppedFiles(names);
        return;
    }
    const std::string& name = files.front();
    if (!IsWorkFileName(name)) {
        OpenFromCommandLine(state_, *host_, name);
        return;
    }
    FormResize(state_, *host_);
    LoadWork([&] { return LoadWorkFile(state_, *host_, name); });
}

QAction* MainWindow::Action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QLabel* MainWindow::StatusPanel(int panel) const {
    return panel >= 0 && panel < 3 ? panels_[panel] : nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        FormKeyPress(state_, *host_, KeyEscape);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FormKeyPress(state_, *host_, KeyEnter);
        return;
    case Qt::Key_Backspace:
        FormKeyPress(state_, *host_, KeyBackspace);
        return;
    default:
        break;
    }
    // Printable characters only: Ctrl and Alt combinations are the menus' shortcuts.
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        FormKeyPress(state_, *host_, text.toStdString());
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
    for (QWidget* w : CreatedWindows())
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
    FormResize(state_, *host_);
}

void MainWindow::SetStatusPanelText(int panel, const QString& text) {
    if (QLabel* l = StatusPanel(panel)) l->setText(text);
}

void MainWindow::SetStatusPanelWidth(int panel, int width) {
    if (QLabel* l = StatusPanel(panel); l && panel < 2) l->setFixedWidth(width);
}

void MainWindow::SetActionEnabled(const std::string& name, bool enabled) {
    if (QAction* a = Action(name)) a->setEnabled(enabled);
    if (name == cmd::Open || name == cmd::LoadWork) UpdateRecentFilesMenu();
}

void MainWindow::SetActionChecked(const std::string& name, bool checked) {
    if (QAction* a = Action(name)) a->setChecked(checked);
}

void MainWindow::PaintFull() {
    FitOffscreenBitmap();
    chart_->PaintOffscreen([this](TCanvas& canvas) { dorvane::PaintOffscreen(state_, canvas); });
    // The Used lines legend shows the chart's marks.
    if (usedLines_) usedLines_->RepaintLegend();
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
