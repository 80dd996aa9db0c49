// Which changes make the work unsaved, and the question before it would be thrown away.

#include "WorkFileHost.h"
#include "Workspace.h"

#include "core/Radiation.h"
#include "interaction/Descriptions.h"
#include "minerals/BuiltInMinerals.h"
#include "processing/Smoothing.h"
#include "state/AfterChange.h"
#include "state/CutOff.h"
#include "state/Description.h"
#include "workfile/WorkChanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace dorvane {
namespace {

using test::MemoryOutput;

// A work of one pattern, as opening it leaves it.
void OpenOne(TProgramState& state) {
    // The grid is 200 points from 2.0 in steps of 0.02, so it ends at 2.0 + 199 × 0.02 = 5.98. The
    // zoom to 3.0–4.0, the intensity at index 50 and the cut from 40 to 120 in the tests below all
    // fall inside it.
    test::AddPattern(state, 200, 2.0, 0.02, "EG");
    state.Chart.ShowWholeDiffractogram();
    // Must come last: the pattern has to be part of the remembered work, or even the "nothing"
    // case would count as a change.
    RememberWorkAsSaved(state);
}

// Adds a description with one line of text. Callers that need other text or a hidden one alter it
// afterwards.
void AddDescription(TProgramState& state, uint8_t kind) {
    auto d = NewDescription(state, kind);
    d->Lines = {"x"};
    AppendDescription(state, std::move(d));
}

// Every test here starts from one open pattern already remembered as saved, so whatever is found
// unsaved comes from the test's own steps.
class WorkChanges : public ::testing::Test {
  protected:
    TProgramState state;
    test::WorkFileHost host;
    void SetUp() override { OpenOne(state); }
};

TEST(WorkChangeRule, WhatTheWorkFileKeepsMarksTheWorkChanged) {
    using Change = std::function<void(TProgramState&)>;
    const struct {
        const char* What;
        Change Do;
        bool Changed;
    } cases[] = {
        {"nothing", [](TProgramState&) {}, false},
        {"zoom", [](TProgramState& s) { s.Chart.ShowWindow(3.0, 4.0, 50); }, false},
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
        {"lamp", [](TProgramState& s) { s.TLampIndex = LampFe; }, true},
        {"chart font", [](TProgramState& s) { s.ChartFont.Size += 2; }, true},
        {"a series", [](TProgramState& s) { s.Chart.DLines.AddDLine(14.2); }, true},
        {"working area", [](TProgramState& s) { s.WorkingAreaChecked = true; }, true},
        {"intensity scale", [](TProgramState& s) { s.IntensityScaleChecked = false; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TProgramState state;
        test::WorkFileHost host;
        OpenOne(state);
        c.Do(state);
        // The return value tells whether the flag flipped, not what it is now. The two agree here
        // only because each case starts from a fresh, unmodified work; the undo tests below get
        // true while the flag goes back to false.
        EXPECT_EQ(RefreshWorkModified(state), c.Changed);
        EXPECT_EQ(state.WorkModified, c.Changed);
        // The title carries the mark.
        UpdateTitle(state, host);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the caption begins with the star, not whether it holds one somewhere.
        EXPECT_EQ(host.Caption.rfind("*Dorvane", 0) == 0, c.Changed) << host.Caption;
    }
}

// Two patterns with a label, a reference line, a series and a phase: something of every group
// of the file.
void FullWork(TProgramState& state) {
    // Needed before AddPhase(1): a phase whose mineral is not in the database is left out of the
    // file, and then the dash style case would change nothing.
    LoadBuiltInMinerals(state.Chart.MineralDatabase);
    test::AddPattern(state, 200, 2.0, 0.02, "EG");
    test::AddPattern(state, 200, 2.0, 0.02, "air dried");
    AddDescription(state, okLabel);
    // The cases below address this label as index 0 and the reference line as index 1, so the
    // order of adding matters. At 20 the file shows hundredths: 20.004 is written as 20.00 and
    // 20.01 as 20.01. The save tests' 123.456 comes out as 123.50, so a much larger position may
    // hide a move of 0.01.
    state.Descriptions[0]->TextX = 20.0;
    state.Descriptions[0]->Lines = {"illite", "10 A"};
    AddDescription(state, okRefLine);
    // The first series sits at index 1, not 0, and so does the first phase; the cases change
    // BaseD[1] and Style[1].
    state.Chart.DLines.AddDLine(14.2);
    state.Chart.Phases.AddPhase(1);
}

// The digest stands for the file: whatever leaves the file as it was leaves the digest, and
// whatever the file shows changes it. Each case checks its premise on the file itself.
TEST(WorkDigestRule, ChangesExactlyWhenTheFileWould) {
    using Change = std::function<void(TProgramState&)>;
    // For cases that need no common preparation before the second work is changed.
    const auto none = [](TProgramState&) {};
    const struct {
        const char* What;
        Change Both; // applied to both works first
        Change Do;   // then to the second one only
        // Expected of the file and of the digest alike.
        bool Changed;
    } cases[] = {
        {"a scale below its eight decimals", none,
         [](TProgramState& s) { s.Diffractograms[0]->Scale += 1e-10; }, false},
        {"a scale at its eighth decimal", none,
         [](TProgramState& s) { s.Diffractograms[0]->Scale += 1e-8; }, true},
        {"a multiplier below its one decimal", none,
         [](TProgramState& s) { s.Diffractograms[1]->MultiplyFactor = 1.04; }, false},
        {"a multiplier at its decimal", none,
         [](TProgramState& s) { s.Diffractograms[1]->MultiplyFactor = 1.1; }, true},
        {"a non-finite scale is written as zero",
         [](TProgramState& s) { s.Diffractograms[0]->Scale = 0.0; },
         [](TProgramState& s) { s.Diffractograms[0]->Scale = std::nan(""); }, false},
        {"a label moved by less than a hundredth", none,
         [](TProgramState& s) { s.Descriptions[0]->TextX += 0.004; }, false},
        {"a label moved by a hundredth", none,
         [](TProgramState& s) { s.Descriptions[0]->TextX += 0.01; }, true},
        {"a series moved below its three decimals", none,
         [](TProgramState& s) { s.Chart.DLines.BaseD[1] += 1e-4; }, false},
        {"a series moved", none, [](TProgramState& s) { s.Chart.DLines.BaseD[1] += 0.01; }, true},
        {"a renamed pattern", none,
         [](TProgramState& s) { s.Diffractograms[1]->SampleName = "heated"; }, true},
        {"a name with an accent changed",
         [](TProgramState& s) { s.Diffractograms[0]->SampleName = "smectite \u00e9"; },
         [](TProgramState& s) { s.Diffractograms[0]->SampleName = "smectite \u00e8"; }, true},
        {"a line break in a name is written as a blank",
         [](TProgramState& s) { s.Diffractograms[0]->SampleName = "Ca smectite"; },
         [](TProgramState& s) { s.Diffractograms[0]->SampleName = "Ca\nsmectite"; }, false},
        {"a label's text", none, [](TProgramState& s) { s.Descriptions[0]->Lines[1] = "9.9 A"; },
         true},
        {"a fifteenth line of a label", none,
         [](TProgramState& s) { s.Descriptions[0]->Lines.resize(15, "x"); }, true},
        {"past the fourteen lines a file keeps",
         [](TProgramState& s) { s.Descriptions[0]->Lines.resize(14, "x"); },
         [](TProgramState& s) { s.Descriptions[0]->Lines.push_back("fifteenth"); }, false},
        {"a hidden description", none,
         [](TProgramState& s) {
             AddDescription(s, okLabel);
             // Relies on AppendDescription having put the new label last and raised the count.
             s.Descriptions[s.DescriptionCount - 1]->Hidden = true;
         },
         false},
        {"a label's font", none,
         [](TProgramState& s) { s.Descriptions[0]->Font.Style.Bold = true; }, true},
        {"a reference line's colour", none,
         [](TProgramState& s) { s.Descriptions[1]->LineColor = clRed; }, true},
        {"a label's line colour, which the file leaves out", none,
         [](TProgramState& s) { s.Descriptions[0]->LineColor = clRed; }, false},
        {"an intensity at the last point", none,
         [](TProgramState& s) { s.Diffractograms[1]->Counts[199] += 1; }, true},
        {"an intensity past the last point", none,
         [](TProgramState& s) { s.Diffractograms[1]->Counts[200] = 5; }, false},
        {"the smoothed curve alone", none,
         [](TProgramState& s) { s.Diffractograms[0]->SmoothedCounts[10] += 1; }, false},
        {"two intensities exchanged", none,
         [](TProgramState& s) {
             // The exchange keeps the sum and the set of intensities, so a digest that ignored
             // their order would miss it.
             std::swap(s.Diffractograms[0]->Counts[5], s.Diffractograms[0]->Counts[6]);
         },
         true},
        {"one point fewer", none,
         [](TProgramState& s) {
             // The point count and the end of the grid go down together, from 200 points ending at
             // 5.98 to 199 ending at 5.96, so the header still describes a consistent grid.
             --s.Chart.PointCount;
             s.Chart.End2Theta -= s.Chart.Step;
         },
         true},
        {"the grid's step in its last bit", none,
         [](TProgramState& s) { s.Chart.Step = std::nextafter(s.Chart.Step, 1.0); }, true},
        {"a wavelength of Other that cannot be used is saved as Cu", none,
         [](TProgramState& s) {
             // The index really changes, but with a wavelength of 0 the file names lamp 0 as
             // before, so the digest has to follow the lamp that is written, not the index held in
             // the state.
             s.TLampIndex = LampOther;
             s.OtherWavelength = 0.0;
         },
         false},
        {"the wavelength of Other", [](TProgramState& s) { s.TLampIndex = LampOther; },
         [](TProgramState& s) { s.OtherWavelength = 1.25; }, true},
        {"the wavelength of Other while Cu is chosen", none,
         [](TProgramState& s) { s.OtherWavelength = 1.25; }, false},
        {"the working area's values while it is off", none,
         [](TProgramState& s) { s.WorkingArea.Min2Theta = 5.0; }, false},
        {"the working area's values while it is on",
         [](TProgramState& s) { s.WorkingAreaChecked = true; },
         [](TProgramState& s) { s.WorkingArea.Min2Theta = 5.0; }, true},
        {"a phase whose mineral is not in the database", none,
         [](TProgramState& s) { s.Chart.Phases.AddPhase(99999); }, false},
        {"a phase's dash style", none, [](TProgramState& s) { s.Chart.Phases.Style[1] = 3; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Both works are built by the same steps instead of one being copied, so equal digests
        // also show that the digest does not depend on which object it is taken from.
        TProgramState before, after;
        FullWork(before);
        FullWork(after);
        c.Both(before);
        c.Both(after);
        c.Do(after);
        // If the files do not differ as the case claims, the case itself is wrong and comparing
        // digests would prove nothing. The assertion then ends the whole test, leaving later cases
        // unrun.
        ASSERT_EQ(test::WorkFileOf(before) != test::WorkFileOf(after), c.Changed);
        EXPECT_EQ(WorkDigest(before) != WorkDigest(after), c.Changed);
    }
}

// Diffractograms of another length than the grid: the file pads a shorter one with zeros and ends a
// longer one at the last point.
TEST(WorkDigestRule, PatternsOfTheirOwnLength) {
    const auto work = [](TProgramState& s) {
        // The longer pattern sets a grid of 5000 points, so the second one has no intensities of
        // its own for the last 999.
        test::AddPattern(s, 5000, 2.0, 0.02, "long");
        test::AddPattern(s, 4001, 2.0, 0.02, "short");
    };
    TProgramState saved, padded, longer;
    work(saved);
    work(padded);
    work(longer);
    // The missing 999 points become real zeros in memory. The file already showed them as zeros,
    // so the digest must not depend on the array's length.
    ResizeCounts(*padded.Diffractograms[1], 5000);
    ASSERT_EQ(test::WorkFileOf(saved), test::WorkFileOf(padded));
    EXPECT_EQ(WorkDigest(saved), WorkDigest(padded));

    ResizeCounts(*longer.Diffractograms[1], 5000);
    // Index 4999 is the last point of the grid and lies beyond the pattern's original 4001, so a
    // digest that stopped at the old length would miss it.
    longer.Diffractograms[1]->Counts[4999] = 1;
    ASSERT_NE(test::WorkFileOf(saved), test::WorkFileOf(longer));
    EXPECT_NE(WorkDigest(saved), WorkDigest(longer));
}

TEST(WorkDigestRule, LongPatternsAtTheirLastPoint) {
    TProgramState state;
    test::AddPattern(state, MaxLongPoints, 2.0, 0.002, "a");
    test::AddPattern(state, MaxLongPoints, 2.0, 0.002, "b");
    RememberWorkAsSaved(state);
    // The reference stays valid only as long as nothing resizes Counts, including the
    // RefreshWorkModified calls below.
    int32_t& last = state.Diffractograms[1]->Counts[MaxLongPoints - 1];
    ++last;
    EXPECT_TRUE(RefreshWorkModified(state));
    --last;
    // True again because the flag flips back, here from modified to unmodified.
    EXPECT_TRUE(RefreshWorkModified(state));
    EXPECT_FALSE(state.WorkModified);
}

TEST_F(WorkChanges, UndoOfACutOffLeavesNothingUnsaved) {
    state.Diffractograms[0]->Counts[80] = 5000; // a peak to cut away
    // Remembered a second time so that the peak belongs to the saved work. Otherwise undoing the
    // cut would bring back a work that still differs from the one SetUp remembered.
    RememberWorkAsSaved(state);
    // The range from point 40 to point 120 takes in the peak at 80, so the cut has something to
    // change.
    CutOffCurrent(state, 40, 120, 0.0);
    ASSERT_TRUE(RefreshWorkModified(state));
    ASSERT_TRUE(UndoEdit(state.Undo, state.Diffractograms, state.DiffractogramCount,
                         state.SmoothHalfWidth, state.Chart.PointCount));
    EXPECT_TRUE(RefreshWorkModified(state));
    EXPECT_FALSE(state.WorkModified);
}

TEST_F(WorkChanges, UndoingAChangeLeavesNothingUnsaved) {
    AddDescription(state, okLabel);
    ASSERT_TRUE(RefreshWorkModified(state));
    // Takes no index, so this relies on the label just added being the current description.
    DeleteCurrentDescription(state);
    EXPECT_TRUE(RefreshWorkModified(state));
    EXPECT_FALSE(state.WorkModified);
}

TEST_F(WorkChanges, NothingOpenIsNothingToLose) {
    // A separate state, because the fixture's own already has a pattern open.
    TProgramState empty;
    EXPECT_FALSE(RefreshWorkModified(empty));
    EXPECT_FALSE(empty.WorkModified);
    EXPECT_TRUE(MayDiscardWork(empty, host));
    EXPECT_TRUE(host.Questions.empty());
}

TEST_F(WorkChanges, TheQuestionBeforeDiscarding) {
    const struct {
        const char* What;
        TUiHost::TAnswer Answer;
        // True also for No and Cancel, where no dialog is expected: if a save were wrongly started
        // it would go through and show up in Committed.
        bool SaveDialogAnswered;
        // GoOn is what MayDiscardWork returns, and Saved is whether the output was committed. They
        // differ for No, which goes on without writing.
        bool GoOn, Saved;
    } cases[] = {
        {"Yes saves, then goes on", TUiHost::TAnswer::Yes, true, true, true},
        {"Yes with the save dialog cancelled stays", TUiHost::TAnswer::Yes, false, false, false},
        {"No goes on without saving", TUiHost::TAnswer::No, true, true, false},
        {"Cancel stays", TUiHost::TAnswer::Cancel, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The first case leaves w.dvw remembered. With a name kept, Yes in the second case would
        // save without opening the dialog, and there would be nothing to cancel.
        state.WorkFileName.clear();
        // The state is shared by all cases and the labels pile up. Each case needs a new one,
        // since the first case saves and leaves the work unmodified.
        AddDescription(state, okLabel);
        host.Questions.clear();
        host.Answer = c.Answer;
        host.SaveAnswer = c.SaveDialogAnswered ? std::optional<std::string>("w.dvw") : std::nullopt;
        MemoryOutput out;
        // Nothing refreshes the flag beforehand, so MayDiscardWork has to find the new label
        // itself.
        EXPECT_EQ(MayDiscardWork(state, host, out), c.GoOn);
        // An assertion, because the next check reads the first question and needs it to exist.
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_EQ(host.Questions[0].Text, "Save changes to the work?");
        EXPECT_EQ(out.Committed, c.Saved);
        // Choosing No does not clear the flag: the work still counts as unsaved although the
        // caller may go on.
        EXPECT_EQ(state.WorkModified, !c.Saved);
        if (c.Saved) {
            EXPECT_EQ(out.Bytes, test::WorkFileOf(state));
            // After the save the caption has lost its star and carries the name chosen in the
            // dialog.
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
