// Every tool window at the default font and at a 15 pt desktop font: no caption cut or
// overlapped, every control inside its window, an access key on every button, check box and
// label of a field, and a name a screen reader can say for every field, bar and drawing.
// DORVANE_WINDOW_SHOTS=DIR writes each window's picture there too.

#include "app/qt/RadiationWindow.h"
#include "app/qt/UserGuideWindow.h"
#include "interaction/qt/DetailsWindow.h"
#include "interaction/qt/RangeWindow.h"
#include "interaction/qt/SeriesOrderWindow.h"
#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"
#include "minerals/BuiltInMinerals.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "minerals/qt/LineStyleWindow.h"
#include "minerals/qt/UsedLinesWindow.h"
#include "output/qt/PageSetupWindow.h"
#include "platform/qt/PaintBoxWidget.h"
#include "processing/qt/BackgroundWindow.h"
#include "processing/qt/ResizeWindow.h"
#include "processing/qt/SmoothWindow.h"
#include "simulation/qt/MixedLayerWindow.h"
#include "support/RecordingUiHost.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dorvane {
namespace {

// Builds every window in a table of factories, shows it and gathers its layout faults as lines of
// text, so that one failure lists all that was found. The parameterized test becomes one test for
// each row and goes through the default font and then 15 points, with a new state, host and window
// each time. Check calls Faults for the window as it opens and again for each tab page, and fails
// if any line came back. Faults only reads sizes and texts, so the window must be shown and its
// events processed before it is called.
struct WindowCase {
    const char* Name;
    std::function<std::unique_ptr<QWidget>(TProgramState&, TUiHost&)> Make;
};

// Each name becomes the name of a test and part of a picture's file name, so it must be unique and
// made of letters, digits or underscores, as GoogleTest asks.
const WindowCase Windows[] = {
    {"Radiation", [](TProgramState&, TUiHost&) { return std::make_unique<RadiationWindow>(); }},
    {"Details", [](TProgramState& s, TUiHost& h) { return std::make_unique<DetailsWindow>(s, h); }},
    {"SeriesOrder",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<SeriesOrderWindow>(s, h); }},
    {"Smooth", [](TProgramState& s, TUiHost& h) { return std::make_unique<SmoothWindow>(s, h); }},
    {"Resize", [](TProgramState& s, TUiHost& h) { return std::make_unique<ResizeWindow>(s, h); }},
    {"Background",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<BackgroundWindow>(s, h); }},
    {"AssociatedMinerals",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<AssociatedMineralsWindow>(s, h); }},
    {"UsedLines",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<UsedLinesWindow>(s, h); }},
    {"PageSetup",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<PageSetupWindow>(s, h); }},
    {"Illite", [](TProgramState& s, TUiHost& h) { return std::make_unique<IlliteWindow>(s, h); }},
    {"Mering", [](TProgramState& s, TUiHost& h) { return std::make_unique<MeringWindow>(s, h); }},
    {"LpG2", [](TProgramState& s, TUiHost& h) { return std::make_unique<LpG2Window>(s, h); }},
    {"MixedLayers",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<MixedLayerWindow>(s, h); }},
    {"UserGuide",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<UserGuideWindow>(s, h); }},
    {"LineStyle",
     [](TProgramState& s, TUiHost& h) { return std::make_unique<LineStyleWindow>(s, h); }},
    {"Range", [](TProgramState& s, TUiHost& h) { return std::make_unique<RangeWindow>(s, h); }},
};

// What is wrong with the window as shown, one line for each fault.
std::vector<std::string> Faults(QWidget& window) {
    std::vector<std::string> faults;
    // Says which widget a fault belongs to: its object name, then the caption of a button or the
    // first 40 characters of a label, which help where the object name is empty.
    const auto where = [](const QWidget* w) {
        std::string name = w->objectName().toStdString();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            name += " \"" + b->text().toStdString() + "\"";
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            name += " \"" + l->text().left(40).toStdString() + "\"";
        return name;
    };
    // The search goes through all levels, so each widget is measured against its direct parent and
    // not against the window.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Widgets on a tab page that is not current are not visible to the window and are skipped
        // here, which is why Check turns the pages. A child that is a window of its own has no
        // place in this layout.
        if (!w->isVisibleTo(&window) || w->isWindow()) continue;
        // A tab bar's own scroll buttons, shown only while its tabs do not fit.
        if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
        // Inside its parent, and its text not cut.
        const QWidget* parent = w->parentWidget();
        // Both rectangles are in the parent's coordinates. In a parent 100 wide, a child at x 90
        // with a width of 20 would end at 110 and be reported.
        if (!parent->rect().contains(w->geometry()))
            faults.push_back(where(w) + " reaches out of " + parent->objectName().toStdString());
        const auto* label = qobject_cast<QLabel*>(w);
        const bool text = label || qobject_cast<QAbstractButton*>(w);
        // Labels that wrap, are empty or are set to rich text are left out, as their size hint is
        // no plain measure of one caption.
        if (text && !(label && (label->wordWrap() || label->text().isEmpty() ||
                                label->textFormat() == Qt::RichText))) {
            // The hint follows the current font, so a button that fits at the default size can
            // fail at 15 points. A button 60x24 whose hint is 74x24 is reported as cut.
            const QSize need = w->minimumSizeHint();
            if (w->width() < need.width() || w->height() < need.height())
                faults.push_back(where(w) + " is cut: " + std::to_string(w->width()) + "x" +
                                 std::to_string(w->height()) + " for " +
                                 std::to_string(need.width()) + "x" +
                                 std::to_string(need.height()));
        }
        // Not over a sibling (a tab page's widgets only with their own page's).
        for (QObject* o : parent->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == w || other->isWindow() || !other->isVisibleTo(&window)) continue;
            // Each pair of siblings is met twice, once from either side, and comparing the
            // addresses lets only one of them report it. Widgets that merely touch do not
            // intersect: one at x 0 with width 50 and one at x 50 are fine.
            if (other < w && other->geometry().intersects(w->geometry()))
                faults.push_back(where(w) + " overlaps " + where(other));
        }
        // Keys and names.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A row that shows data (a sample's name) has no letter of its own.
            if (!b->text().isEmpty() && !b->text().contains('&') && b->shortcut().isEmpty() &&
                !b->property("dataRow").toBool() && !qobject_cast<QTabBar*>(b->parentWidget()))
                faults.push_back(where(w) + " has no access key");
        }
        // The kinds of widget that show no caption of their own, so a screen reader depends on
        // their accessible name.
        const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QScrollBar*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QSpinBox*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QSlider*>(w) ||
                           qobject_cast<QListWidget*>(w) || qobject_cast<PaintBoxWidget*>(w);
        // The parts of a list, a box or a spin box are named by it.
        bool part = false;
        // Climbs from the parent up to the window, without the widget itself, so a list still
        // needs its name although it is a scroll area, while its scroll bars and the line edit
        // inside a spin box do not.
        for (QWidget* a = w->parentWidget(); a && a != &window; a = a->parentWidget())
            part = part || qobject_cast<QAbstractScrollArea*>(a) || qobject_cast<QComboBox*>(a) ||
                   qobject_cast<QAbstractSpinBox*>(a);
        if (field && !part && w->accessibleName().isEmpty())
            faults.push_back(where(w) + " has no accessible name");
    }
    return faults;
}

// Shows the window, gathers the faults of every state it can be in and reports them under the tag
// in a single expectation. The window is left hidden, with its tab controls on their last page.
void Check(QWidget& window, const std::string& tag) {
    window.show();
    QApplication::processEvents();
    std::vector<std::string> faults = Faults(window);
    // Every page of a page control, each in turn.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Pages hidden or disabled at the start are opened too, so their faults are found
            // although the state given here does not offer them.
            if (!tabs->isTabVisible(i)) tabs->setTabVisible(i, true);
            tabs->setTabEnabled(i, true);
            tabs->setCurrentIndex(i);
            // The page just chosen gets its layout before it is measured.
            QApplication::processEvents();
            // Widgets outside the tab control are measured again with every page. A fault there,
            // beside three pages, is found four times and listed once, as equal lines are dropped.
            for (const std::string& f : Faults(window))
                if (std::find(faults.begin(), faults.end(), f) == faults.end()) faults.push_back(f);
        }
    }
    // Taken after the pages were turned, so the picture shows the last page of a tab control. An
    // empty variable counts as not set.
    if (const QByteArray dir = qgetenv("DORVANE_WINDOW_SHOTS"); !dir.isEmpty())
        window.grab().save(
            QDir(QString::fromUtf8(dir)).filePath(QString::fromStdString(tag) + ".png"));
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << tag << ":" << all;
    window.hide();
}

class WindowLayout : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowLayout, FitsItsTextsAtTheDefaultFontAndAt15Points) {
    const QFont original = QApplication::font();
    // Zero stands for the font as it is, since a point size must be above zero.
    for (const int points : {0, 15}) {
        // Each pass starts from the original font, so nothing carries over from the pass before.
        QFont font = original;
        if (points > 0) font.setPointSize(points);
        // The font belongs to the whole application and is set before the window is made, so the
        // window is built and laid out with it.
        QApplication::setFont(font);
        TProgramState state;
        // Filled before the window is made, so a window that lists minerals has its rows from the
        // start.
        LoadBuiltInMinerals(state.Chart.MineralDatabase);
        test::RecordingUiHost host;
        // Declared after the state and the host it was given, so it is destroyed before them.
        std::unique_ptr<QWidget> window = GetParam().Make(state, host);
        Check(*window, std::string(GetParam().Name) + (points ? "-15pt" : "-default"));
    }
    // Later tests in the same program would otherwise run at 15 points. Check uses EXPECT, which
    // does not leave the test, so a window with faults still gets here.
    QApplication::setFont(original);
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WindowLayout, ::testing::ValuesIn(Windows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace dorvane
