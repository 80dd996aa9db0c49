// The auxiliary windows of the real main window: none is built with it, and each, once used,
// keeps what the user left in it from one showing to the next.

#include "MainWindowFixture.h"

#include "app/qt/AuxiliaryWindows.h"
#include "minerals/qt/AssociatedMineralsWindow.h"
#include "output/qt/PageSetupWindow.h"
#include "processing/qt/BackgroundWindow.h"
#include "simulation/qt/MixedLayerWindow.h"
#include "state/WindowNames.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>
#include <set>
#include <typeindex>

namespace dorvane {
namespace {

// Drives the real main window to check that its auxiliary windows are made on first use, are found
// again as the same objects and keep their contents while hidden. Asking for a window by name
// builds it if need be, so a test that counts built windows has to count before it asks. The last
// test runs a table of cases through one order of steps: show, change, hide, show again, compare.
// Its cases share one main window and one open pattern, so what a case leaves behind is there for
// the next.
class WindowMemory : public test::MainWindowTest {
  protected:
    WindowMemory() : MainWindowTest("gui-memory") {}

    // Parentless dialogs: what every auxiliary window is, and nothing else the program makes.
    static int ParentlessDialogs() {
        int n = 0;
        // The list of top level widgets has hidden ones too, so a window that was built but never
        // shown is counted.
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && w->windowType() == Qt::Dialog) ++n;
        return n;
    }
};

// Finds a radio button by its caption without the access key mark, so "S&caled" would match
// "Scaled". It returns null when no caption matches.
QRadioButton* Item(QGroupBox* group, const QString& text) {
    // The caption is copied into a new string because remove changes the string it is called on.
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (QString(b->text()).remove('&') == text) return b;
    return nullptr;
}

TEST_F(WindowMemory, NoAuxiliaryWindowIsBuiltUntilItIsFirstUsed) {
    EXPECT_TRUE(window->BuiltAuxiliaryWindows().empty());
    EXPECT_EQ(ParentlessDialogs(), 0);
    // Opening, zooming, undoing and closing patterns use none of them.
    OpenFile(Sample("illite-smectite_EG.uxd"));
    OpenFile(Sample("illite-smectite_air.uxd"));
    Drag(At(300, 500), At(900, 500), Qt::NoModifier);
    window->Action(Command("Unzoom1"))->trigger();
    window->Action(Command("Close1"))->trigger();
    // No message means both patterns opened without complaint, so the counts below follow real
    // work and not a failed start.
    ASSERT_TRUE(messages.empty());
    EXPECT_TRUE(window->BuiltAuxiliaryWindows().empty());
    EXPECT_EQ(ParentlessDialogs(), 0);

    // The first use builds just that window.
    window->Action(Command("Associatedminerals1"))->trigger();
    ASSERT_EQ(window->BuiltAuxiliaryWindows().size(), 1u);
    // The count comes first, because asking for the window could build it and hide that the
    // command had not.
    EXPECT_EQ(window->BuiltAuxiliaryWindows()[0], window->Auxiliary<AssociatedMineralsWindow>());
    EXPECT_EQ(ParentlessDialogs(), 1);
    // Closing the main window hides it with the others.
    window->close();
    // The window is hidden and not destroyed, so it can still be asked for.
    EXPECT_FALSE(window->Auxiliary<AssociatedMineralsWindow>()->isVisible());
}

// Each name the core shows a window by has its row, and each row builds, once, a hidden
// parentless window of its type whose component name is the window's name.
TEST_F(WindowMemory, EveryNameHasItsOwnWindow) {
    const std::string names[] = {
        RadiationWindowName, DetailsWindowName,    SeriesOrderWindowName,
        LineStyleWindowName, UsedLinesWindowName,  LpG2WindowName,
        MeringWindowName,    IlliteWindowName,     SmoothWindowName,
        ResizeWindowName,    BackgroundWindowName, AssociatedMineralsWindowName,
        PageSetupWindowName, MixedLayerWindowName, RangeWindowName,
        UserGuideWindowName};
    // Collects the type of each row. An insert that adds nothing means that two names lead to the
    // same class of window.
    std::set<std::type_index> types;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const AuxiliaryWindowRow* row = FindAuxiliaryWindow(name);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(types.insert(row->Type).second);
        QWidget* built = window->Auxiliary(name);
        ASSERT_NE(built, nullptr);
        // typeid of the object gives its actual class, so a row that names a base class would
        // fail.
        EXPECT_EQ(std::type_index(typeid(*built)), row->Type);
        // The core's name is the object name with a T in front: an object named "Abc" would have
        // to be known as "TAbc".
        EXPECT_EQ("T" + built->objectName().toStdString(), name);
        EXPECT_FALSE(built->isVisible());
        EXPECT_EQ(built->parentWidget(), nullptr);
        // Asking a second time must give the same object and not another one.
        EXPECT_EQ(window->Auxiliary(name), built);
    }
    // All names were found and their types differ, so equal counts prove that the table has no row
    // this list leaves out.
    EXPECT_EQ(AuxiliaryWindows().size(), std::size(names));
    EXPECT_EQ(window->BuiltAuxiliaryWindows().size(), std::size(names));
    // An unknown name gives null.
    EXPECT_EQ(window->Auxiliary("TNoSuchForm"), nullptr);
    // The lookup by type and the lookup by name must lead to one object, as the tests use both.
    EXPECT_EQ(window->Auxiliary<PageSetupWindow>(), window->Auxiliary(PageSetupWindowName));
}

TEST_F(WindowMemory, AWindowShownAgainIsAsTheUserLeftIt) {
    OpenFile(Sample("illite-smectite_EG.uxd"));
    ASSERT_TRUE(messages.empty());
    // The steps of each case are functions, so that no window is asked for before its command has
    // run. They capture by reference and use the fixture, and are called only within this test.
    const struct {
        const char* Name;
        TCommand Command;
        std::function<QWidget*()> Window;
        std::function<void()> Change; // while shown
        std::function<void()> Hide;   // as the user does
        std::function<void()> Expect; // shown again
        bool KeepsItsPlace;           // else placed anew by the main window at each showing
    } cases[] = {
        {"Associated minerals", Command("Associatedminerals1"),
         [&] { return window->Auxiliary<AssociatedMineralsWindow>(); },
         [&] { window->Auxiliary<AssociatedMineralsWindow>()->Assoc_min->setCurrentRow(12); },
         [&] {
             QTest::mouseClick(window->Auxiliary<AssociatedMineralsWindow>()->BtnClose,
                               Qt::LeftButton);
         },
         [&] {
             AssociatedMineralsWindow* f = window->Auxiliary<AssociatedMineralsWindow>();
             EXPECT_EQ(f->Assoc_min->currentRow(), 12);
             EXPECT_EQ(State().Chart.Phases.MineralNo[1], 12); // previewed again
         },
         true},
        {"Background removal", Command("Backgroundremoval1"),
         [&] { return window->Auxiliary<BackgroundWindow>(); },
         [&] {
             // The two bars get different values, so a mix-up between them would show. The margins
             // in the page setup case differ for the same reason.
             window->Auxiliary<BackgroundWindow>()->OffsetBar->setValue(30);
             window->Auxiliary<BackgroundWindow>()->ScaleBar->setValue(70);
         },
         [&] {
             QTest::mouseClick(window->Auxiliary<BackgroundWindow>()->CloseBtn, Qt::LeftButton);
         },
         [&] {
             EXPECT_EQ(window->Auxiliary<BackgroundWindow>()->OffsetBar->value(), 30);
             EXPECT_EQ(window->Auxiliary<BackgroundWindow>()->ScaleBar->value(), 70);
         },
         true},
        {"Page setup", Command("Pagesetup1"), [&] { return window->Auxiliary<PageSetupWindow>(); },
         [&] {
             PageSetupWindow* f = window->Auxiliary<PageSetupWindow>();
             // A click goes the way of the user and runs the button's handlers, which setting the
             // checked state would not do in full.
             Item(f->Size, "Scaled")->click();
             f->HM_Edit->setText("20");
             f->VM_Edit->setText("30");
             Item(f->Colors, "Monochrome")->click();
         },
         [&] { QTest::mouseClick(window->Auxiliary<PageSetupWindow>()->OKBtn, Qt::LeftButton); },
         [&] {
             PageSetupWindow* f = window->Auxiliary<PageSetupWindow>();
             EXPECT_TRUE(Item(f->Size, "Scaled")->isChecked());
             EXPECT_EQ(f->HM_Edit->text(), "20");
             EXPECT_EQ(f->VM_Edit->text(), "30");
             EXPECT_TRUE(Item(f->Colors, "Monochrome")->isChecked());
         },
         false},
        {"Simulate mixed layers", Command("SimulateMixedLayers1"),
         [&] { return window->Auxiliary<MixedLayerWindow>(); },
         [&] {
             auto* layers =
                 window->Auxiliary<MixedLayerWindow>()->findChild<QLineEdit*>("MeanLayers");
             // With the old text selected, the key typed replaces it. Otherwise the 7 would be
             // added to what is there.
             layers->selectAll();
             QTest::keyClicks(layers, "7");
         },
         [&] {
             QTest::mouseClick(window->Auxiliary<MixedLayerWindow>()->CloseBtn, Qt::LeftButton);
         },
         [&] {
             EXPECT_EQ(
                 window->Auxiliary<MixedLayerWindow>()->findChild<QLineEdit*>("MeanLayers")->text(),
                 "7");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        window->Action(c.Command)->trigger();
        // Kept to compare with the window of the second showing.
        QWidget* shown = c.Window();
        ASSERT_TRUE(shown->isVisible());
        c.Change();
        // Moves the window off the place it was given, for example from 400, 300 to 363, 323, so
        // that placing it anew would be noticed.
        if (c.KeepsItsPlace) shown->move(shown->pos() + QPoint(-37, 23));
        // Read back after the move and not worked out, so the comparison uses the position the
        // window really has.
        const QPoint place = shown->pos();
        c.Hide();
        ASSERT_FALSE(shown->isVisible());
        // Once the tool window is gone, the main window must accept input again.
        EXPECT_TRUE(window->isEnabled());

        window->Action(c.Command)->trigger();
        EXPECT_EQ(c.Window(), shown); // the same window, not a new one
        ASSERT_TRUE(shown->isVisible());
        // Runs before the second hide, as some checks depend on what showing the window does, such
        // as the preview of the mineral.
        c.Expect();
        if (c.KeepsItsPlace) {
            EXPECT_EQ(shown->pos(), place);
        }
        // Hides the window again, so the next case starts without it on the screen.
        c.Hide();
    }
}

} // namespace
} // namespace dorvane
