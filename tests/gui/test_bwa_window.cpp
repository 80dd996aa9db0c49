// BWA analysis from the real window: the command, a Ctrl-selection of the 001 reflection of the
// bundled glycolated sample, and the LpG2 window with its results.

#include "MainWindowFixture.h"

#include "methods/qt/LpG2Window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace dorvane {
namespace {

class BwaWindow : public test::MainWindowTest {
  protected:
    BwaWindow() : MainWindowTest("gui-bwa") {}

    void SetUp() override {
        MainWindowTest::SetUp();
        OpenFile(Sample("illite-smectite_EG.uxd"));
        ASSERT_EQ(State().DiffractogramCount, 1);
    }
    // Ctrl-drag between two angles.
    void Select(double from, double to) {
        const TChart& w = State().Chart;
        Drag(QPoint(w.PointToX(PointAt(from)), w.IntensityToY(w.VisibleMax / 3)),
             QPoint(w.PointToX(PointAt(to)), w.IntensityToY(w.VisibleMax / 3)),
             Qt::ControlModifier);
    }
};

TEST_F(BwaWindow, SelectingThe001PeakOpensTheLpG2WindowWithTheThicknesses) {
    window->Action(Command("BWAanalysis1"))->trigger();
    EXPECT_TRUE(State().Interaction.BwaMode);
    // The glycolated I/S 001 at 17 Å (5.2° 2θ), from x = 0.5 on its low-angle side.
    Select(2.6, 7.8);
    LpG2Window* form = window->Auxiliary<LpG2Window>();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Dorvane - LpG2 correction");
    EXPECT_EQ(form->PageControl1->currentIndex(), LpSheet);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(State().Interaction.BwaMode);

    form->PageControl1->setCurrentIndex(BWA_Sheet);
    EXPECT_TRUE(messages.empty()) << messages[0].Text;
    bool numeric = false;
    const double mean = form->MeanLabel->text().split(' ').first().toDouble(&numeric);
    EXPECT_TRUE(numeric) << form->MeanLabel->text().toStdString();
    // A clay's crystallites: a few nanometres.
    EXPECT_GT(mean, 1.0);
    EXPECT_LT(mean, 50.0);
    EXPECT_NE(form->AlfaLabel->text(), "?");
    EXPECT_TRUE(form->LimitWarningLabel->text().isEmpty());

    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// Ctrl+Tab goes round the four pages of the analysis and never to the hidden Reichweite page.
TEST_F(BwaWindow, CtrlTabTurnsOnlyTheShownPages) {
    window->Action(Command("BWAanalysis1"))->trigger();
    Select(2.6, 7.8);
    LpG2Window* form = window->Auxiliary<LpG2Window>();
    ASSERT_TRUE(form->isVisible());
    std::vector<int> pages;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(form->PageControl1, Qt::Key_Tab, Qt::ControlModifier);
        pages.push_back(form->PageControl1->currentIndex());
    }
    EXPECT_EQ(pages, (std::vector<int>{G2Sheet, BWA_Sheet, LBSheet, LpSheet, G2Sheet}));
    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
}

TEST_F(BwaWindow, TheAirDriedChloriteChoiceSaysTheResultsFollowTheLimit) {
    // The air-dried 14 Å peak taken as chlorite: its coefficients stay near 1, so the
    // distribution runs to the limit and the slope's mean is far beyond it.
    OpenFile(Sample("illite-smectite_air.uxd"));
    ASSERT_EQ(State().DiffractogramCount, 2);
    LpG2Window* form = window->Auxiliary<LpG2Window>();
    EXPECT_TRUE(form->LimitWarningLabel->text().isEmpty());
    window->Action(Command("BWAanalysis1"))->trigger();
    Select(3.1, 8.6);
    ASSERT_TRUE(form->isVisible());
    form->PageControl1->setCurrentIndex(BWA_Sheet);
    EXPECT_EQ(form->LimitWarningLabel->text().toStdString(),
              "The distribution reaches the limit of 25 layers: check the 001 selection and the "
              "structure factor");
    EXPECT_EQ(form->BestMeanLabel->text(), "?");
    EXPECT_TRUE(form->LimitWarningLabel->isVisible());
    QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
}

TEST_F(BwaWindow, ASelectionWithoutAPeakLeavesTheWindowClosed) {
    window->Action(Command("BWAanalysis1"))->trigger();
    Select(3.0, 3.0);
    EXPECT_FALSE(window->Auxiliary<LpG2Window>()->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace dorvane
