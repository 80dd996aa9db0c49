// The printer setup window as a user meets it.

#include "output/qt/PageSetupWindow.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dorvane {
namespace {

// Drives the printer setup window through its own controls and compares what they show, what
// state.Print holds and what the window asked of its host. The host only keeps the main window's
// enabled flag and counts full repaints. SetUp opens the window, so each test starts with it
// visible. OK commits the typed margins, while Cancel, Esc and closing restore the settings;
// either way the window hides and the main window is enabled again.
class FormHost : public test::RecordingUiHost {
  public:
    bool MainEnabled = true;
    int FullRepaints = 0;
    void EnableMainWindow(bool on) override { MainEnabled = on; }
    void FullRepaint() override { ++FullRepaints; }
};

// The item of a caption, whichever letter is its access key.
QRadioButton* Item(QGroupBox* group, const char* text) {
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (QString(b->text()).remove('&') == text) return b;
    // One test checks for null, but the other callers use the result at once, so a caption changed
    // in the window has to be changed here too.
    return nullptr;
}

// Sends key events instead of calling setText, so the field emits textEdited as it does for a
// user. The old text is selected and deleted first, which is why an empty text leaves the field
// empty.
void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class PageSetupWindowTest : public ::testing::Test {
  protected:
    TProgramState state;
    FormHost host;
    // Holds references to state and host, so it is declared after them: built last, destroyed
    // first.
    dorvane::PageSetupWindow form{state, host};
    void SetUp() override { form.ShowFromMenu(); }
};

TEST_F(PageSetupWindowTest, ShowsTheControlsAsDesigned) {
    EXPECT_EQ(form.windowTitle(), "Dorvane - Printer setup");
    // Laid out: the designed size at least.
    EXPECT_GE(form.width(), 469);
    EXPECT_GE(form.height(), 290);
    EXPECT_FALSE(host.MainEnabled);
    EXPECT_EQ(form.Size->title(), "Size");
    EXPECT_TRUE(Item(form.Size, "Full Page")->isChecked());
    EXPECT_NE(Item(form.Size, "Scaled"), nullptr);
    EXPECT_TRUE(Item(form.Colors, "Monochrome")->isChecked());
    EXPECT_TRUE(Item(form.Resolution, "High")->isChecked());
    EXPECT_NE(Item(form.Resolution, "Publication Quality"), nullptr);
    EXPECT_EQ(form.HM_Edit->text(), "7");
    EXPECT_EQ(form.VM_Edit->text(), "7");
    EXPECT_EQ(form.HM_Edit->maxLength(), 2);
    EXPECT_FALSE(form.HM_Edit->isEnabled());
    EXPECT_FALSE(form.VM_Edit->isEnabled());
    EXPECT_EQ(form.ThetaLabel->text(), "&Two-theta label");
    EXPECT_TRUE(form.ThetaLabel->isChecked());
    EXPECT_TRUE(form.OKBtn->isEnabled());
}

TEST_F(PageSetupWindowTest, ScaledMarginsAreTypedAndCommitted) {
    Item(form.Size, "Scaled")->click();
    ASSERT_TRUE(form.HM_Edit->isEnabled());
    Type(form.HM_Edit, "4");
    // 4 blocks OK and 5 frees it, so the smallest margin accepted is 5.
    EXPECT_FALSE(form.OKBtn->isEnabled());
    Type(form.HM_Edit, "5");
    EXPECT_TRUE(form.OKBtn->isEnabled());
    Type(form.VM_Edit, "");
    // The horizontal margin is valid by now; one bad field is enough to block OK.
    EXPECT_FALSE(form.OKBtn->isEnabled());
    Type(form.VM_Edit, "901"); // two characters at most: "90"
    EXPECT_EQ(form.VM_Edit->text(), "90");
    EXPECT_TRUE(form.OKBtn->isEnabled());
    form.OKBtn->click();
    EXPECT_EQ(state.Print.HorizontalMarginPct, 5);
    EXPECT_EQ(state.Print.VerticalMarginPct, 90);
    EXPECT_TRUE(host.MainEnabled);
    EXPECT_FALSE(form.isVisible());
}

// Cancel, Esc and the close box put back all the window changed, the choices that acted at once
// too, and the controls show it.
TEST_F(PageSetupWindowTest, CancelEscAndTheCloseBoxPutEverythingBack) {
    // The same window serves all three passes, so the later ones also start from what the earlier
    // one restored.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        if (!form.isVisible()) form.ShowFromMenu();
        Item(form.Size, "Scaled")->click();
        Type(form.HM_Edit, "33");
        Item(form.Colors, "Colours")->click();
        Item(form.Resolution, "Publication Quality")->click();
        form.ThetaLabel->click();
        EXPECT_EQ(host.FullRepaints, 0); // nothing open: nothing to repaint
        if (way == 0)
            form.CancelBtn->click();
        else if (way == 1)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.HM_Edit->text(), "7");
        EXPECT_FALSE(form.HM_Edit->isEnabled()); // Full Page again
        EXPECT_TRUE(Item(form.Size, "Full Page")->isChecked());
        EXPECT_EQ(state.Print.HorizontalMarginPct, 7);
        // 1 goes with Monochrome and 0 with High, as the checked buttons show.
        EXPECT_EQ(state.Print.Colors, 1);
        EXPECT_TRUE(Item(form.Colors, "Monochrome")->isChecked());
        EXPECT_EQ(state.Print.Resolution, 0);
        EXPECT_TRUE(Item(form.Resolution, "High")->isChecked());
        EXPECT_TRUE(state.Print.ThetaLabel);
        EXPECT_TRUE(form.ThetaLabel->isChecked());
        EXPECT_TRUE(host.MainEnabled);
    }
}

TEST_F(PageSetupWindowTest, FullPagePutsSevenBack) {
    Item(form.Size, "Scaled")->click();
    Type(form.HM_Edit, "4");
    Item(form.Size, "Full Page")->click();
    EXPECT_EQ(form.HM_Edit->text(), "7");
    EXPECT_FALSE(form.HM_Edit->isEnabled());
    // The 4 typed above would have kept OK disabled, so this shows that the refused text went away
    // with the switch.
    EXPECT_TRUE(form.OKBtn->isEnabled());
}

} // namespace
} // namespace dorvane
