// The main window's menus, built from CommandTable, and the handler of each command, bound by
// the command's name. A new command is a row of CommandTable and a line in CommandHandlers.

#include "app/MainWindowModel.h"
#include "app/ProgramInfo.h"
#include "app/WorkHistory.h"
#include "app/qt/ChartWidget.h"
#include "app/qt/MainWindow.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "interaction/ChartWheel.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/DescriptionTips.h"
#include "interaction/RangeModel.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/UserMineralsEditing.h"
#include "output/PictureExport.h"
#include "output/Printing.h"
#include "output/qt/QtPrinting.h"
#include "state/WindowNames.h"
#include "workfile/WorkFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace dorvane {

// Menus are made first, then each command joins the menu its row names, so items stand in the
// order of AllCommands(). ConnectCommands() and UseSettings() look actions up with at(), which
// throws for a missing one, so both need this to have run.
void MainWindow::CreateMenus() {
    std::map<TMenu, QMenu*> menus;
    for (const TMenuRow& row : MenuTable) {
        // The popup stays out of the menu bar; with this window as its parent it is still deleted
        // along with it.
        QMenu* menu = row.Menu == TMenu::Popup ? new QMenu(this) : menuBar()->addMenu(row.Caption);
        menu->setObjectName(row.Name);
        menus[row.Menu] = menu;
    }
    popup_ = menus.at(TMenu::Popup);
    // The pointer has moved meanwhile, over the menu: the read-out follows it again.
    connect(
        popup_, &QMenu::aboutToHide, this, [this] { RefreshReadOut(); }, Qt::QueuedConnection);

    for (const TCommand command : AllCommands()) {
        const TCommandRow& row = command.Row();
        QMenu* menu = menus.at(row.Menu);
        // The separator goes in before the item, so the row that follows a gap carries the mark
        // and no separator made here can end a menu.
        if (row.Item == TItem::AfterSeparator) menu->addSeparator();
        QAction* a = nullptr;
        if (row.Item == TItem::Submenu) {
            QMenu* submenu = menu->addMenu(row.Caption);
            submenu->setObjectName(row.Name);
            // The action that opens the submenu stands for the command, so it can be enabled or
            // hidden like a plain item, and ConnectCommands() can tell it by its menu().
            a = submenu->menuAction();
        } else {
            a = menu->addAction(row.Caption);
        }
        a->setObjectName(row.Name);
        if (row.Shortcut) a->setShortcut(QKeySequence(row.Shortcut));
        a->setCheckable(row.Item == TItem::Checkable);
        // The popup shows only the items that apply where it opens (TUiHost::SetCommandVisible).
        if (row.Menu == TMenu::Popup) a->setVisible(false);
        actions_[command] = a;
    }
    // The checks start from what the state already holds. setChecked() does not emit triggered, so
    // no command runs from here.
    actions_.at(Command("Intensityscale1"))->setChecked(state_.IntensityScaleChecked);
    const TIntensityView view = state_.Chart.IntensityView;
    actions_.at(Command("LinearIntensity1"))->setChecked(view == TIntensityView::Linear);
    actions_.at(Command("SquareRootIntensity1"))->setChecked(view == TIntensityView::SquareRoot);
    actions_.at(Command("LogIntensity1"))->setChecked(view == TIntensityView::Logarithmic);
    recentMenu_ = actions_.at(Command("RecentFiles1"))->menu();
    UpdateRecentFilesMenu();
}

// The pairs form a list and not a map, so that a command entered twice reaches ConnectCommands()
// and is reported there. The handlers read state_, *host_ and pictureDialog_ when they run, so a
// dialog set later with UsePictureSaveDialog() is the one used.
std::vector<std::pair<TCommand, std::function<void()>>> MainWindow::CommandHandlers() {
    // A handler of the core, on the window's state and host.
    auto core = [this](auto handler) { return [this, handler] { handler(state_, *host_); }; };
    // An auxiliary window, shown as the core shows it.
    auto show = [this](const std::string& window) {
        // The name is held by reference, so the string passed must outlive the menu: a temporary
        // would be gone by the time the item is chosen.
        return [this, &window] { host_->ShowWindow(window); };
    };
    return {
        {Command("Open"), [this] { Open(state_, *host_); }},
        {Command("RecentFiles1"), [this] { UpdateRecentFilesMenu(); }},
        {Command("Close1"), core(CloseClick)},
        {Command("Closeall1"), core(CloseAllClick)},
        {Command("Loadwork1"),
         [this] { LoadWork([this] { return Loadwork1Click(state_, *host_); }); }},
        {Command("Savework1"), [this] { Savework1Click(state_, *host_, false); }},
        {Command("Saveworkas1"), [this] { Savework1Click(state_, *host_, true); }},
        {Command("ExportData1"), [this] { ExportData(); }},
        // After their dialogs the keyboard comes back to the main window.
        {Command("SaveBitmap1"),
         [this] {
             SaveBitmap1Click(state_, *host_, *pictureDialog_, pictureWriter_);
             activateWindow();
             SaveSettings(); // the pictures' folder
         }},
        {Command("Print1"),
         [this] {
             Print1Click(state_, *host_, Printer());
             activateWindow();
         }},
        {Command("Pagesetup1"), show(PageSetupWindowName)},
        {Command("Exit1"), [this] { close(); }},

        {Command("ZoomToRange1"), core(ZoomToRangeClick)},
        {Command("LinearIntensity1"),
         [this] { IntensityViewClick(state_, *host_, TIntensityView::Linear); }},
        {Command("SquareRootIntensity1"),
         [this] { IntensityViewClick(state_, *host_, TIntensityView::SquareRoot); }},
        {Command("LogIntensity1"),
         [this] { IntensityViewClick(state_, *host_, TIntensityView::Logarithmic); }},

        {Command("Unzoom1"), core(Unzoom)},
        {Command("Workingarea1"), core(WorkingAreaClick)},
        {Command("Remindlines1"), show(UsedLinesWindowName)},
        {Command("Arrangedescrlines1"), core(Arrangedescrlines1Click)},
        {Command("Stopmethod1"), core(Stopmethod1Click)},
        {Command("Undo1"),
         [this] {
             UndoWorkChange(state_, *host_);
             // The step just undone is now the one to redo, so both captions are out of date until
             // this call.
             ShowUndoCaptions();
         }},
        {Command("Redo1"),
         [this] {
             RedoWorkChange(state_, *host_);
             ShowUndoCaptions();
         }},
        {Command("Cutoff1"), core(Cutoff1Click)},
        {Command("Resize1"), show(ResizeWindowName)},
        {Command("Series"), core(SeriesClick)},
        {Command("Smooth1"), show(SmoothWindowName)},
        {Command("Backgroundremoval1"), show(BackgroundWindowName)},
        {Command("Associatedminerals1"), show(AssociatedMineralsWindowName)},

        {Command("Label1"), core(Label1Click)},
        {Command("Pointparam1"), core(Pointparam1Click)},
        {Command("Peakparam1"), core(Peakparam1Click)},
        {Command("Referenceline1"), core(Referenceline1Click)},
        {Command("PeakParamOver1"), core(PeakParamOverClick)},
        {Command("PointParamAt1"), core(PointParamAtClick)},
        {Command("Description1"), core(Description1Click)},

        {Command("BWAanalysis1"), core(BWAanalysis1Click)},
        {Command("Ordering"), core(OrderingClick)},
        {Command("Mering1"), core(Mering1Click)},
        {Command("SmectiteMCT1"), core(SmectiteMCT1Click)},
        {Command("IlliteMCT1"), core(IlliteMCT1Click)},
        {Command("SimulateMixedLayers1"), show(MixedLayerWindowName)},

        {Command("Wavelength1"), core(WavelengthClick)},
        {Command("Font1"), [this] { ChooseChartFont(); }},
        {Command("Intensityscale1"), core(IntensityScaleClick)},
        {Command("ColouredCurves1"), [this] { ToggleColoredCurves(); }},
        {Command("EditUserMinerals1"), [this] { UserMinerals().Edit(); }},

        {Command("UserGuide1"), show(UserGuideWindowName)},
        {Command("About1"),
         [this] {
             QMessageBox::about(this, "About Dorvane",
                                QString::fromStdString(AboutText("Qt " + std::string(qVersion()))));
         }},

        {Command("FormatFont1"), core(FormatFont1Click)},
        {Command("Changelabel1"), core(Changelabel1Click)},
        {Command("Changecolour1"), core(Changecolor1Click)},
        {Command("Changestyle1"), core(Changestyle1Click)},
        {Command("Remove1"), core(Remove1Click)},
        {Command("Linedescription1"), core(Linedescription1Click)},
    };
}

// The name is built from the state as it is at the call, so for Close1 it has to be asked for
// before the pattern is gone. With three patterns open it takes the SampleName of
// Diffractograms[2]; with none the caption stands alone.
std::string MainWindow::StepName(TCommand command) const {
    std::string name = command.Row().Caption;
    std::erase(name, '&');
    // The form with the space is tried before the bare dots, so that the space goes too: "Load
    // ..." gives "Load" with no blank left at its end.
    for (const std::string tail : {"…", " ...", "..."})
        if (name.ends_with(tail)) name.erase(name.size() - tail.size());
    // Which pattern Close takes away: the last one opened.
    if (command == Command("Close1") && state_.DiffractogramCount > 0)
        name += " of " + state_.Diffractograms[state_.DiffractogramCount - 1]->SampleName;
    return name;
}

void MainWindow::ShowUndoCaptions() {
    actions_.at(Command("Undo1"))->setText(QString::fromStdString(UndoItemCaption(state_)));
    actions_.at(Command("Redo1"))->setText(QString::fromStdString(RedoItemCaption(state_)));
}

// Made on first use and kept. It is the last member declared, so it is destroyed first, while the
// state, the host and the auxiliary windows still exist. The callback looks for the list window at
// each call, so one built later is refreshed as well.
UserMineralsEditing& MainWindow::UserMinerals() {
    if (!userMinerals_)
        userMinerals_ = std::make_unique<UserMineralsEditing>(
            state_, *host_, QCoreApplication::applicationDirPath(), [this] {
                // The list of Associated minerals, once it exists, shows the minerals read.
                if (auto* list = BuiltAuxiliary<AssociatedMineralsWindow>()) list->RefreshList();
            });
    return *userMinerals_;
}

// A plain item gets three connections to triggered. Qt calls directly connected slots in the order
// they were connected, so the name is taken and the count raised first, then the handler runs,
// then the count drops. With the connects in another order the step could be named from the state
// after the command.
void MainWindow::ConnectCommands() {
    std::map<TCommand, int> bound;
    for (auto& [command, handler] : CommandHandlers()) {
        // A new entry starts at 0, so the first handler counts 1 and is connected; a second counts
        // 2, is noted as a fault and skipped, and the first stays in force.
        if (++bound[command] > 1) {
            bindingFaults_.push_back(command.Name() + ": two handlers");
            continue;
        }
        QAction* a = actions_.at(command);
        // A submenu's handler fills it as it opens.
        if (QMenu* submenu = a->menu()) {
            // There is no step name and no count here: filling a submenu is not a change of the
            // work.
            connect(submenu, &QMenu::aboutToShow, this, handler);
            continue;
        }
        // The step of Undo the command makes is named after it, before it runs.
        connect(a, &QAction::triggered, this, [this, command] {
            stepName_ = StepName(command);
            // This is a count and not a flag, because a dialog's event loop may let another
            // command start before this one ends: after 1, 2 and back to 1, a command is still
            // running.
            ++commandsRunning_;
        });
        connect(a, &QAction::triggered, this, handler);
        // Its change is recorded once it and what it opened are done (a shortcut, a script).
        connect(a, &QAction::triggered, this, [this] {
            --commandsRunning_;
            ScheduleWorkMark();
        });
    }
    // This is the other half of the check: commands of the table that no pair mentioned.
    for (const TCommand command : AllCommands())
        if (!bound.count(command)) bindingFaults_.push_back(command.Name() + ": no handler");
    ConnectChart();
}

// The chart's events are passed on together with the state and host they act on. chart_ is used
// unchecked, so the chart must exist by now.
void MainWindow::ConnectChart() {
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
    // Unlike the callbacks above, this one returns a value, the tip for the point. It takes the
    // host's measuring canvas, so it needs no painting under way.
    chart_->ToolTip = [this](int x, int y) {
        return ChartTipAt(state_, host_->MeasuringCanvas(), x, y);
    };
}

} // namespace dorvane
