// I/S ordering, Méring's method and Illite MCT from the real window: the selections on the
// chart and the method windows they open.

#include "MainWindowFixture.h"

#include "methods/qt/IlliteWindow.h"
#include "methods/qt/LpG2Window.h"
#include "methods/qt/MeringWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

namespace dorvane {
namespace {

class ClayMethodsWindow : public test::MainWindowTest {
  protected:
    ClayMethodsWindow() : MainWindowTest("gui-clay-methods") {}

    void Open(const std::string& sample) {
        OpenFile(Sample(sample));
        ASSERT_EQ(State().DiffractogramCount, 1);
    }
    // Ctrl-drag between two angles, a third of the way up.
    void Select(double from, double to) {
        const TChart& w = State().Chart;
        const int y = w.IntensityToY(w.VisibleMax / 3);
        Drag(QPoint(w.PointToX(PointAt(from)), y), QPoint(w.PointToX(PointAt(to)), y),
             Qt::ControlModifier);
    }
    static int RedPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++n;
        return n;
    }
};

TEST_F(ClayMethodsWindow, OrderingOfTwoReflectionsOpensTheReichweitePage) {
    Open("illite-smectite_EG.uxd");
    window->Action(Command("Ordering"))->trigger();
    // The I/S 001 at 17 Å and 002/003 at 8.6 Å.
    Select(3.6, 6.8);
    Select(9.6, 11.0);
    EXPECT_EQ(State().Interaction.OrderingCount, 2);
    window->Action(Command("Ordering"))->trigger();

    LpG2Window* form = window->Auxiliary<LpG2Window>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->PageControl1->currentIndex(), R_Sheet);
    // The main window stays usable: another collection can follow.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->Action(Command("Ordering"))->isEnabled());
    EXPECT_TRUE(messages.empty()) << messages[0].Text;
    // Ctrl+Tab turns only between the two pages shown, never to the hidden LB correction.
    for (const int page : {LpSheet, R_Sheet, LpSheet}) {
        QTest::keyClick(form->PageControl1, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(form->PageControl1->currentIndex(), page);
    }

    // A second collection refreshes the open window.
    window->Action(Command("Ordering"))->trigger();
    Select(3.6, 6.8);
    window->Action(Command("Ordering"))->trigger();
    EXPECT_EQ(State().Interaction.OrderingCount, 1);
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ClayMethodsWindow, MeringShowsTheSelectedReflectionsAsRedDots) {
    Open("illite-smectite_EG.uxd");
    window->Action(Command("Mering1"))->trigger();
    Select(3.6, 6.8);
    Select(9.6, 11.0);
    EXPECT_EQ(State().Interaction.MeringCount, 2);
    window->Action(Command("Mering1"))->trigger();

    MeringWindow* form = window->Auxiliary<MeringWindow>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Dorvane - Mering's method");
    EXPECT_FALSE(window->isEnabled());
    EXPECT_GT(RedPixels(form->MeringPaintBox->grab().toImage()), 20);
    // The composition bar is reached with Tab and read with the arrow keys.
    bool reached = false;
    for (int i = 0; i < 12 && !reached; ++i) {
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Tab);
        reached = form->focusWidget() == form->proc_S_Bar;
    }
    EXPECT_TRUE(reached);

    QTest::mouseClick(form->OKBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ClayMethodsWindow, IlliteMctOfThe10APeakOpensTheIlliteWindow) {
    Open("illite-kaolinite.ex$");
    window->Action(Command("IlliteMCT1"))->trigger();
    Select(7.8, 9.9);
    ASSERT_TRUE(messages.empty()) << messages[0].Text;
    ASSERT_EQ(State().DescriptionCount, 1);
    const std::vector<std::string>& lines = State().Descriptions[0]->Lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("T: ", 0), 0u) << lines.back();

    // Placing the description opens the window with the thickness.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, At(PointAt(20.0), 2000));
    IlliteWindow* form = window->Auxiliary<IlliteWindow>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Dorvane - Illite description");
    EXPECT_EQ("T: " + form->TLabel->text().toStdString(), lines.back());
    EXPECT_FALSE(window->isEnabled());
    // Not the 003 reflection: heated, no glycol choice.
    EXPECT_TRUE(form->KBtn->isChecked());
    EXPECT_FALSE(form->GlyBtn->isEnabled());
    // No expandable layers: the mixed-layer crystal is the measured one.
    QTest::keyClicks(form->perc_S_Edit, "0");
    EXPECT_EQ(form->Tn_Label->text().toDouble(), form->TLabel->text().toDouble());
    EXPECT_FALSE(form->N_Label->text().isEmpty());

    // Return in the %S box is OK, as in a dialog.
    QTest::keyClick(form->perc_S_Edit, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace dorvane
