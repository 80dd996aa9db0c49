// The auxiliary windows of the real main window: none is built with it, and each, once used,
// keeps what the user left in it from one showing to the next.

#include "MainWindowFixture.h"

#include "minerals/qt/AssociatedMineralsWindow.h"
#include "output/qt/PageSetupWindow.h"
#include "processing/qt/BackgroundWindow.h"
#include "simulation/qt/MixedLayerWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

namespace dorvane {
namespace {

class WindowMemory : public test::MainWindowTest {
  protected:
    WindowMemory() : MainWindowTest("gui-memory") {}

    // Parentless dialogs: what every auxiliary window is, and nothing else the program makes.
    static int ParentlessDialogs() {
        int n = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && w->windowType() == Qt::Dialog) ++n;
        return n;
    }
};

QRadioButton* Item(QGroupBox* group, const QString& text) {
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST_F(WindowMemory, NoAuxiliaryWindowIsBuiltUntilItIsFirstUsed) {
    EXPECT_TRUE(window->CreatedWindows().empty());
    EXPECT_EQ(ParentlessDialogs(), 0);
    // Opening, zooming, undoing and closing patterns use none of them.
    OpenFile(Sample("illite-smectite_EG.uxd"));
    OpenFile(Sample("illite-smectite_air.uxd"));
    Drag(At(300, 500), At(900, 500), Qt::NoModifier);
    window->Action(cmd::Unzoom)->trigger();
    window->Action(cmd::Close)->trigger();
    ASSERT_TRUE(messages.empty());
    EXPECT_TRUE(window->CreatedWindows().empty());
    EXPECT_EQ(ParentlessDialogs(), 0);

    // The first use builds just that window.
    window->Action(cmd::AssociatedMinerals)->trigger();
    ASSERT_EQ(window->CreatedWindows().size(), 1u);
    EXPECT_EQ(window->CreatedWindows()[0], window->AssociatedMinerals());
    EXPECT_EQ(ParentlessDialogs(), 1);
    // Closing the main window hides it with the others.
    window->close();
    EXPECT_FALSE(window->AssociatedMinerals()->isVisible());
}

TEST_F(WindowMemory, AWindowShownAgainIsAsTheUserLeftIt) {
    OpenFile(Sample("illite-smectite_EG.uxd"));
    ASSERT_TRUE(messages.empty());
    const struct {
        const char* Name;
        TCommand Command;
        std::function<QWidget*()> Window;
        std::function<void()> Change; // while shown
        std::function<void()> Hide;   // as the user does
        std::function<void()> Expect; // shown again
        bool KeepsItsPlace;           // else placed anew by the main window at each showing
    } cases[] = {
        {"Associated minerals", cmd::AssociatedMinerals,
         [&] { return window->AssociatedMinerals(); },
         [&] { window->AssociatedMinerals()->Assoc_min->setCurrentRow(12); },
         [&] { QTest::mouseClick(window->AssociatedMinerals()->BtnClose, Qt::LeftButton); },
         [&] {
             AssociatedMineralsWindow* f = window->AssociatedMinerals();
             EXPECT_EQ(f->Assoc_min->currentRow(), 12);
             EXPECT_EQ(State().Chart.Phases.MineralNo[1], 12); // previewed again
         },
         true},
        {"Background removal", cmd::BackgroundRemoval, [&] { return window->BackgroundRemoval(); },
         [&] {
             window->BackgroundRemoval()->OffsetBar->setValue(30);
             window->BackgroundRemoval()->ScaleBar->setValue(70);
         },
         [&] { QTest::mouseClick(window->BackgroundRemoval()->CloseBtn, Qt::LeftButton); },
         [&] {
             EXPECT_EQ(window->BackgroundRemoval()->OffsetBar->value(), 30);
             EXPECT_EQ(window->BackgroundRemoval()->ScaleBar->value(), 70);
         },
         true},
        {"Page setup", cmd::PageSetup, [&] { return window->PageSetup(); },
         [&] {
             PageSetupWindow* f = window->PageSetup();
             Item(f->Size, "Scaled")->click();
             f->HM_Edit->setText("20");
             f->VM_Edit->setText("30");
             Item(f->Colors, "Monochrome")->click();
         },
         [&] { QTest::mouseClick(window->PageSetup()->OKBtn, Qt::LeftButton); },
         [&] {
             PageSetupWindow* f = window->PageSetup();
             EXPECT_TRUE(Item(f->Size, "Scaled")->isChecked());
             EXPECT_EQ(f->HM_Edit->text(), "20");
             EXPECT_EQ(f->VM_Edit->text(), "30");
             EXPECT_TRUE(Item(f->Colors, "Monochrome")->isChecked());
         },
         false},
        {"Simulate mixed layers", cmd::SimulateMixedLayers, [&] { return window->MixedLayers(); },
         [&] {
             auto* layers = window->MixedLayers()->findChild<QLineEdit*>("MeanLayers");
             layers->selectAll();
             QTest::keyClicks(layers, "7");
         },
         [&] { QTest::mouseClick(window->MixedLayers()->CloseBtn, Qt::LeftButton); },
         [&] {
             EXPECT_EQ(window->MixedLayers()->findChild<QLineEdit*>("MeanLayers")->text(), "7");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        window->Action(c.Command)->trigger();
        QWidget* shown = c.Window();
        ASSERT_TRUE(shown->isVisible());
        c.Change();
        if (c.KeepsItsPlace) shown->move(shown->pos() + QPoint(-37, 23));
        const QPoint place = shown->pos();
        c.Hide();
        ASSERT_FALSE(shown->isVisible());
        EXPECT_TRUE(window->isEnabled());

        window->Action(c.Command)->trigger();
        EXPECT_EQ(c.Window(), shown); // the same window, not a new one
        ASSERT_TRUE(shown->isVisible());
        c.Expect();
        if (c.KeepsItsPlace) {
            EXPECT_EQ(shown->pos(), place);
        }
        c.Hide();
    }
}

} // namespace
} // namespace dorvane
