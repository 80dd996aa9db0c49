// Which changes make the work unsaved, and the question before it would be thrown away.

#include "WorkFileHost.h"
#include "Workspace.h"

#include "interaction/Descriptions.h"
#include "core/Radiation.h"
#include "state/AfterChange.h"
#include "state/Opis.h"
#include "workfile/WorkChanges.h"

#include <gtest/gtest.h>

#include <functional>

namespace dorvane {
namespace {

using test::MemoryOutput;

// A work of one pattern, as opening it leaves it.
void OpenOne(TProgramState& state) {
    // The order matters: the pattern and its view are set up first and the result is then
    // remembered as saved. Remembering it earlier would leave the added pattern counted as a
    // change, as the row with a second pattern shows, and even the "nothing" row would come out
    // modified.
    test::AddPattern(state, 200, 2.0, 0.02, "EG");
    state.Wykres.ShowWholePattern();
    RememberWorkAsSaved(state);
}

void AddDescription(TProgramState& state, uint8_t kind) {
    auto d = NewDescription(state, kind);
    d->Lines = {"x"};
    AppendDescription(state, std::move(d));
}

// Each test gets a fresh state with one pattern, already remembered as saved, so whatever the test
// does next is the only unsaved change.
class WorkChanges : public ::testing::Test {
  protected:
    TProgramState state;
    test::WorkFileHost host;
    void SetUp() override { OpenOne(state); }
};

// Every row applies one change to a newly opened work and tells whether it must count as unsaved.
// Zooming and the temporary ordering mark must not, while an ordinary label goes through the same
// helper and does.
TEST(WorkChangeRule, WhatTheWorkFileKeepsMarksTheWorkChanged) {
    using Change = std::function<void(TProgramState&)>;
    const struct {
        const char* What;
        Change Do;
        bool Changed;
    } cases[] = {
        {"nothing", [](TProgramState&) {}, false},
        {"zoom", [](TProgramState& s) { s.Wykres.ShowWindow(3.0, 4.0, 50); }, false},
        {"a temporary ordering mark", [](TProgramState& s) { AddDescription(s, okOrderingMark); },
         false},
        {"a label", [](TProgramState& s) { AddDescription(s, okLabel); }, true},
        {"a second pattern", [](TProgramState& s) { test::AddPattern(s, 200, 2.0, 0.02, "air"); },
         true},
        {"cut off or background removal",
         [](TProgramState& s) { s.Diffractograms[0]->Counts[50] = 7; }, true},
        {"resize", [](TProgramState& s) { s.Diffractograms[0]->Offset += 10; }, true},
        {"curve colour", [](TProgramState& s) { s.Diffractograms[0]->PenColor = clRed; }, true},
        {"smoothing", [](TProgramState& s) { s.SmoothHalfWidth = 2; }, true},
        {"lamp", [](TProgramState& s) { s.LampIndex = LampFe; }, true},
        {"chart font", [](TProgramState& s) { s.ChartFont.Size += 2; }, true},
        {"a series", [](TProgramState& s) { s.Wykres.DLines.AddDLine(14.2); }, true},
        {"working area", [](TProgramState& s) { s.WorkingAreaChecked = true; }, true},
        {"intensity scale", [](TProgramState& s) { s.IntensityScaleChecked = false; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // State and host are built anew for each row, so a change made by one row cannot mark the
        // next one.
        TProgramState state;
        test::WorkFileHost host;
        OpenOne(state);
        c.Do(state);
        // The return value says whether the flag flipped, not whether the work is modified. The
        // two agree here only because the flag starts out false.
        EXPECT_EQ(RefreshWorkModified(state), c.Changed);
        EXPECT_EQ(state.WorkModified, c.Changed);
        // The title carries the mark.
        UpdateTitle(state, host);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test for the asterisk.
        EXPECT_EQ(host.Caption.rfind("*Dorvane", 0) == 0, c.Changed) << host.Caption;
    }
}

TEST_F(WorkChanges, UndoingAChangeLeavesNothingUnsaved) {
    AddDescription(state, okLabel);
    ASSERT_TRUE(RefreshWorkModified(state));
    DeleteCurrentDescription(state);
    // True again, because the flag goes back from true to false. The work is compared with its
    // remembered state, so removing the added label makes it unmodified.
    EXPECT_TRUE(RefreshWorkModified(state));
    EXPECT_FALSE(state.WorkModified);
}

TEST_F(WorkChanges, NothingOpenIsNothingToLose) {
    TProgramState empty;
    EXPECT_FALSE(RefreshWorkModified(empty));
    EXPECT_FALSE(empty.WorkModified);
    EXPECT_TRUE(MayDiscardWork(empty, host));
    EXPECT_TRUE(host.Questions.empty());
}

// The rows share one state and host and run in order, so each must first put back what the
// previous one left behind.
TEST_F(WorkChanges, TheQuestionBeforeDiscarding) {
    const struct {
        const char* What;
        UiHost::TAnswer Answer;
        bool SaveDialogAnswered;
        bool GoOn, Saved;
    } cases[] = {
        {"Yes saves, then goes on", UiHost::TAnswer::Yes, true, true, true},
        {"Yes with the save dialog cancelled stays", UiHost::TAnswer::Yes, false, false, false},
        {"No goes on without saving", UiHost::TAnswer::No, true, true, false},
        {"Cancel stays", UiHost::TAnswer::Cancel, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The first row saves under w.dvw. Clearing the name makes every row start as an unnamed
        // work, so the save depends on the dialog answer.
        state.WorkFileName.clear();
        // A new label makes the work modified again after the row that saved it.
        AddDescription(state, okLabel);
        host.Questions.clear();
        host.Answer = c.Answer;
        // An empty optional stands for a cancelled save dialog.
        host.SaveAnswer = c.SaveDialogAnswered ? std::optional<std::string>("w.dvw") : std::nullopt;
        MemoryOutput out;
        EXPECT_EQ(MayDiscardWork(state, host, out), c.GoOn);
        // A fatal check, since the next line reads the first element.
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_EQ(host.Questions[0].Text, "Save changes to the work?");
        EXPECT_EQ(out.Committed, c.Saved);
        // After No the caller may go on, yet the work still counts as modified: the question
        // itself discards nothing.
        EXPECT_EQ(state.WorkModified, !c.Saved);
        if (c.Saved) {
            EXPECT_EQ(out.Bytes, test::WorkFileOf(state));
            EXPECT_EQ(host.Caption, "Dorvane - w.dvw - [EG]");
        }
        // Saved or not, an unchanged work is not asked about again.
        host.Questions.clear();
        if (c.Saved) {
            EXPECT_TRUE(MayDiscardWork(state, host, out));
            EXPECT_TRUE(host.Questions.empty());
        }
    }
}

} // namespace
} // namespace dorvane
