// Undo as the main window offers it: Cut off, background Remove and the LB correction are
// taken back through the same functions the menus and windows call, and the history ends with
// the pattern it belongs to.

#include "InteractionFixture.h"

#include "interaction/ArmCommands.h"
#include "methods/LpG2Model.h"
#include "processing/BackgroundModel.h"
#include "workfile/WorkFileReader.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace dorvane {
namespace {

struct Snapshot {
    TCounts Counts;
    TCounts SmoothedCounts;
    bool LBCorrected;
    explicit Snapshot(const TDiffractogram& d)
        : Counts(d.Counts), SmoothedCounts(d.SmoothedCounts), LBCorrected(d.LBCorrected) {}
    bool Matches(const TDiffractogram& d) const {
        return d.Counts == Counts && d.SmoothedCounts == SmoothedCounts &&
               d.LBCorrected == LBCorrected;
    }
};

class UndoWiring : public test::InteractionTest {
  protected:
    TDiffractogram& AddPeak() { return AddPattern(Triangle(400, 100, 100, 20, 400)); }
    // Cut off armed from the menu and the points first..last selected with Ctrl.
    void CutPoints(int first, int last) {
        Cutoff1Click(state, host);
        SelectPoints(first, last);
    }
    bool UndoShown() { return host.Enabled[Command("Undo1")]; }
};

TEST_F(UndoWiring, CutOffIsTakenBackWithItsSmoothedLine) {
    TDiffractogram& d = AddPeak();
    const Snapshot before(d);
    EXPECT_FALSE(state.Menus.IsEnabled(Command("Undo1")));

    Cutoff1Click(state, host);
    EXPECT_FALSE(UndoShown()) << "disabled while the command is armed";
    SelectPoints(80, 120);
    ASSERT_FALSE(before.Matches(d)) << "the cut replaced the peak";
    EXPECT_TRUE(UndoShown()) << "the menus follow the cut";
    EXPECT_TRUE(d.CutOff) << "exported data will say so";

    const int repaints = host.FullRepaints;
    UndoClick(state, host);
    EXPECT_TRUE(before.Matches(d));
    EXPECT_FALSE(d.CutOff);
    EXPECT_GT(host.FullRepaints, repaints);
    EXPECT_FALSE(UndoShown());
    EXPECT_FALSE(state.Undo.CanUndo());
}

TEST_F(UndoWiring, ACutThatChangesNothingLeavesNothingToUndo) {
    AddPeak();
    CutPoints(10, 40); // the flat base: already a straight line
    EXPECT_FALSE(state.Undo.CanUndo());
    EXPECT_FALSE(state.Diffractograms[0]->CutOff);
    EXPECT_FALSE(UndoShown());
}

TEST_F(UndoWiring, UndoWaitsWhileACommandIsArmed) {
    TDiffractogram& d = AddPeak();
    CutPoints(80, 120);
    const Snapshot cut(d);
    Peakparam1Click(state, host);
    EXPECT_FALSE(UndoShown());
    UndoClick(state, host); // a shortcut reaching a disabled item does nothing
    EXPECT_TRUE(cut.Matches(d));
    Stopmethod1Click(state, host);
    EXPECT_TRUE(UndoShown());
}

TEST_F(UndoWiring, BackgroundRemovalIsTakenBack) {
    TDiffractogram& d = AddPeak();
    const Snapshot before(d);
    TBackgroundModel background(state, host);

    ASSERT_TRUE(background.Open());
    background.Remove();
    ASSERT_FALSE(before.Matches(d));
    EXPECT_TRUE(UndoShown());
    EXPECT_EQ(state.Undo.LastKind(), UndoKind::BackgroundRemoval);
    EXPECT_TRUE(d.BackgroundRemoved);

    UndoClick(state, host);
    EXPECT_TRUE(before.Matches(d));
    EXPECT_FALSE(d.BackgroundRemoved);
    EXPECT_EQ(state.DiffractogramCount, 1);

    // Both bars at the bottom: no background, nothing removed, nothing to undo.
    ASSERT_TRUE(background.Open());
    background.SetBars({100, 100});
    background.Remove();
    EXPECT_FALSE(state.Undo.CanUndo());
}

TEST_F(UndoWiring, LBCorrectionIsTakenBackAndCanBeDoneAgain) {
    TDiffractogram& d = AddPeak();
    const Snapshot before(d);
    TLpG2Model lpg2;
    lpg2.Visible = true;
    host.OnAfterUndo = [&] { lpg2.AfterUndo(state, host); };
    lpg2.R0Change(state, host);
    ASSERT_TRUE(lpg2.CorrectLBBtnEnabled);

    lpg2.CorrectLBBtnClick(state, host);
    ASSERT_TRUE(d.LBCorrected);
    ASSERT_NE(d.Counts, before.Counts);
    EXPECT_FALSE(lpg2.CorrectLBBtnEnabled);
    EXPECT_TRUE(UndoShown());
    lpg2.CorrectLBBtnClick(state, host); // already corrected: no second step
    EXPECT_EQ(state.Undo.StepCount(), 1);

    UndoClick(state, host);
    EXPECT_TRUE(before.Matches(d)) << "counts and the LBCorrected mark";
    EXPECT_TRUE(lpg2.CorrectLBBtnEnabled) << "the open window offers Correct again";
}

TEST_F(UndoWiring, ClosingAPatternEndsOnlyItsHistory) {
    TDiffractogram& first = AddPeak();
    const Snapshot firstBefore(first);
    CutPoints(80, 120);
    AddPeak();
    CutPoints(90, 110);
    ASSERT_EQ(state.Undo.StepCount(), 2);

    Close(state, host);
    EXPECT_EQ(state.Undo.StepCount(), 1);
    EXPECT_TRUE(UndoShown());
    UndoClick(state, host);
    EXPECT_TRUE(firstBefore.Matches(first));

    // A pattern opened into the freed slot gets no step of the closed one.
    AddPeak();
    CutPoints(90, 110);
    Close(state, host);
    EXPECT_FALSE(state.Undo.CanUndo());
}

TEST_F(UndoWiring, CloseAllAndLoadWorkEndTheHistory) {
    AddPeak();
    CutPoints(80, 120);
    CloseAll(state, host);
    EXPECT_FALSE(state.Undo.CanUndo());
    EXPECT_FALSE(UndoShown());

    AddPeak();
    CutPoints(80, 120);
    std::ifstream in(DORVANE_TEST_DATA "/workfile/two_patterns.dvw", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(LoadWorkFileBytes(state, host, bytes, "two_patterns.dvw"));
    EXPECT_FALSE(state.Undo.CanUndo());
    EXPECT_FALSE(UndoShown());
}

TEST(UndoMenuRule, EnabledWithAStepAndNothingArmed) {
    EXPECT_FALSE(InitialMenuState().IsEnabled(Command("Undo1")));
    const struct {
        bool Step, Armed, Enabled;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        TProgramState s;
        s.Diffractograms[0] = std::make_unique<TDiffractogram>();
        s.DiffractogramCount = 1;
        if (c.Step) s.Undo.Remember(s.Diffractograms[0].get(), UndoKind::CutOff, 0);
        s.Interaction.SelectionArmed = c.Armed;
        EXPECT_EQ(ComputeMenuState(s, InitialMenuState()).IsEnabled(Command("Undo1")), c.Enabled)
            << c.Step << c.Armed;
    }
}

} // namespace
} // namespace dorvane
