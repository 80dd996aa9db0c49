// A released selection band: measurement of the current pattern and the hand-over to the armed
// command, on small synthetic patterns.

#include "InteractionFixture.h"

#include "core/Numbers.h"
#include "interaction/ArmCommands.h"
#include "interaction/Descriptions.h"
#include "interaction/PeakMeasure.h"
#include "interaction/ProcessSelection.h"

#include <string>
#include <vector>

namespace dorvane {
namespace {

using test::CtrlKeys;
using test::Keys;

class Selection : public test::InteractionTest {
  protected:
    std::vector<std::string> calls;

    void AllLines() {
        TDescriptionOptions& o = state.Interaction.Options;
        o.d_spac2 = o.intensywn = o.area = o.beta = o.beta_i = true;
    }
    // Press anywhere to show the measured description, release to settle it.
    void Settle(int x, int y) {
        Press(Keys(), x, y);
        Release(x, y);
    }
    void RecordConsumers() {
        // The windows with what the state holds for them when shown.
        host.WindowShown = [this](const std::string& name) {
            const TInteractionState& s = state.Interaction;
            if (name == LpG2WindowName && s.LpG2Opening == TLpG2Opening::Bwa) {
                // With the series present and the pattern not yet cut by then, to show the
                // order.
                std::string series;
                for (int32_t i = 1; i <= state.Chart.DLines.Count; ++i)
                    series += " " + FormatFixed(state.Chart.DLines.BaseD[i], 6, 3);
                const TDiffractogram& current = *state.Diffractograms[state.DiffractogramCount - 1];
                calls.push_back("Bwa after series" + series + (current.CutOff ? ", cut" : ""));
            } else if (name == LpG2WindowName) {
                calls.push_back("Reichweite");
            } else if (name == IlliteWindowName) {
                calls.push_back("Illite " + std::string(s.IlliteHeated ? "heated" : "glycolated") +
                                " T " + s.IlliteThickness);
            } else {
                calls.push_back(name);
            }
        };
    }
};

TEST_F(Selection, PeakParamMeasuresAndTheNextClickSettlesTheDescription) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    AllLines();
    Peakparam1Click(state, host);
    EXPECT_EQ(host.StatusText[HintPanel], "Ctrl + mouse to select an area");
    SelectPoints(80, 120);

    const TPeakSelection& sel = state.Interaction.PeakSelection;
    EXPECT_EQ(sel.SelectionFirst, 80);
    EXPECT_EQ(sel.SelectionLast, 120);
    EXPECT_EQ(sel.PeakMaxIndex, 100);
    EXPECT_EQ(sel.PeakMaxCount, 500);
    EXPECT_EQ(sel.PeakArea, 80); // 4000 counts × 0.02°
    EXPECT_EQ(sel.PeakHeight, 400);
    EXPECT_DOUBLE_EQ(sel.IntegralWidth, 0.2);

    ASSERT_EQ(state.DescriptionCount, 1);
    const TDescription& d = Last();
    EXPECT_EQ(d.Kind, okPeak);
    EXPECT_TRUE(d.Hidden);
    EXPECT_DOUBLE_EQ(d.AnchorX, 4.0);
    EXPECT_EQ(d.RangeFirst, 80);
    EXPECT_EQ(d.RangeLast, 120);
    EXPECT_EQ(d.DiffractogramNo, 1);
    EXPECT_EQ(d.Area, 80);
    EXPECT_EQ(d.Lines,
              (std::vector<std::string>{"d: " + FormatFixed(state.Chart.AngleToD(4.0), 4, 2),
                                        "int: 400", "area: 80", "beta i: 0.200", "beta: 0.200"}));
    EXPECT_EQ(d.Lines[0], "d: 22.09");
    EXPECT_EQ(host.StatusText[HintPanel], "Click mouse to settle the description");
    EXPECT_TRUE(state.Interaction.MeasuredAwaitingClick);
    EXPECT_TRUE(state.Interaction.SelectionArmed);
    EXPECT_FALSE(state.Interaction.PeakParamMode);

    Press(Keys(), X(140), Y(450));
    EXPECT_FALSE(d.Hidden);
    EXPECT_TRUE(d.Moving);
    EXPECT_DOUBLE_EQ(d.TextX, state.Chart.XToAngle(X(140)));
    Move(X(150), Y(450));
    Release(X(150), Y(450));
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_FALSE(d.Moving);
    EXPECT_DOUBLE_EQ(d.TextX, state.Chart.XToAngle(X(150)));
    EXPECT_EQ(d.Alignment, AlignRightOfX); // right of the peak: the text starts at the pointer
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_EQ(host.StatusText[HintPanel], hint::MoveOrRemove);
    // Placed descriptions are painted with the chart.
    const auto texts = host.Screen.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "d: 22.09"), texts.end());
}

TEST_F(Selection, DoubletAreaLessTheComponentsMeasuredBefore) {
    std::vector<int32_t> c(200, 100);
    // Each peak holds 50 × 64 = 3200 counts above the background, an area of 64. The first ends at
    // point 98 and the second starts at 102, clear of the three points between them.
    for (int k = -8; k <= 8; ++k) {
        c[90 + k] += 50 * (8 - std::abs(k));
        c[110 + k] += 50 * (8 - std::abs(k));
    }
    c[99] += 50; // a small bump between them: 100 counts, area 2 × 0.02 × 50 = 2
    c[100] += 100;
    c[101] += 50;
    AddPattern(c);
    state.Interaction.Options.area = true;

    // The two descriptions are settled and stay in the list, since their stored areas are what the
    // text of the wider selection subtracts.
    for (auto [f, l] : {std::pair{82, 98}, std::pair{102, 118}}) {
        Peakparam1Click(state, host);
        SelectPoints(f, l);
        Settle(X(f), Y(300));
        EXPECT_EQ(Last().Area, 64);
    }
    Peakparam1Click(state, host);
    SelectPoints(80, 120);
    // 64 + 64 for the peaks and 4 for the 200 counts between them (200 × 0.02). The new text shows
    // 132 − 64 − 64 = 4, while the first description keeps its own.
    EXPECT_EQ(Last().Area, 132); // the stored area is the whole one
    EXPECT_EQ(Last().Lines[1], "area: 4");
    EXPECT_EQ(Description(0).Lines[1], "area: 64");
}

// Peaks measured again, and peaks inside peaks: the "area: " line after each band in turn.
// The doublet's components are triangles of area 64 (3200 counts × 0.02°) between points 82..98
// and 102..118, a bump of 4 between them; 83..97 holds 49 of the first (above the level 150).
TEST_F(Selection, RemeasuredAreasAreNeitherSubtractedAgainNorNegative) {
    std::vector<int32_t> c(200, 100);
    for (int k = -8; k <= 8; ++k) {
        c[90 + k] += 50 * (8 - std::abs(k));
        c[110 + k] += 50 * (8 - std::abs(k));
    }
    c[99] += 50;
    c[100] += 100;
    c[101] += 50;
    struct Band {
        int F, L;
        const char* shown;
    };
    struct Case {
        const char* name;
        std::vector<Band> bands;
    };
    const Case cases[] = {
        {"the same band three times",
         {{80, 120, "area: 132"}, {80, 120, "area: 132"}, {80, 120, "area: 132"}}},
        {"a component, the same again",
         {{82, 98, "area: 64"}, {82, 98, "area: 64"}, {82, 98, "area: 64"}}},
        {"components, then the doublet",
         {{82, 98, "area: 64"}, {102, 118, "area: 64"}, {80, 120, "area: 4"}}},
        {"a component twice counts once",
         {{82, 98, "area: 64"},
          {82, 98, "area: 64"},
          {102, 118, "area: 64"},
          {80, 120, "area: 4"}}},
        {"the doublet, then a component inside it",
         {{80, 120, "area: 132"}, {82, 98, "area: 64"}, {80, 120, "area: 68"}}},
        {"nested components count by the outer one",
         {{83, 97, "area: 49"},
          {82, 98, "area: 15"},
          {102, 118, "area: 64"},
          {80, 120, "area: 4"}}},
        {"overlapping components leave nothing, not less",
         {{82, 98, "area: 64"}, {84, 99, ""}, {102, 118, "area: 64"}, {80, 120, "area: 0"}}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        state = TProgramState();
        host.State = &state;
        AddPattern(c);
        state.Interaction.Options.area = true;
        int placed = 0;
        for (const Band& b : t.bands) {
            Peakparam1Click(state, host);
            SelectPoints(b.F, b.L);
            ASSERT_EQ(state.DescriptionCount, placed + 1) << b.F << ".." << b.L;
            if (*b.shown) {
                EXPECT_EQ(Last().Lines.at(1), b.shown) << b.F << ".." << b.L;
            }
            Settle(X(b.F), Y(300));
            ++placed;
        }
        // Measured alone (--measure), the last band has the whole area the window stores.
        const Band& last = t.bands.back();
        const TChart& w = state.Chart;
        const TBandMeasurement alone = MeasureBand(
            c.data(), static_cast<int32_t>(c.size()), w.Start2Theta, w.Step,
            w.Start2Theta + last.F * w.Step, w.Start2Theta + last.L * w.Step, w.Wavelength);
        EXPECT_EQ(alone.Area, Last().Area);
    }
    // Re-measured alone, the window and --measure show the same area.
    const TBandMeasurement doublet = MeasureBand(c.data(), 200, 2.0, 0.02, 3.6, 4.4, 1.5418);
    EXPECT_EQ(doublet.Area, 132);
}

TEST_F(Selection, TheLastOpenedPatternIsMeasuredUnscaled) {
    AddPattern(Triangle(200, 0, 50, 10, 900), 0.02, "first");
    TDiffractogram& second = AddPattern(Triangle(200, 100, 150, 10, 200), 0.02, "second");
    second.Scale = 3.0;
    second.Offset = 700;
    state.Interaction.Options.intensywn = true;
    Peakparam1Click(state, host);
    SelectPoints(130, 170); // the first pattern is flat here; the selection is over both
    EXPECT_EQ(state.Interaction.PeakSelection.PeakHeight, 200);
    EXPECT_EQ(state.Interaction.PeakSelection.PeakMaxIndex, 150);
    EXPECT_EQ(Last().DiffractogramNo, 2);
    EXPECT_EQ(Last().Lines[1], "int: 200");
}

TEST_F(Selection, WithoutAreaNothingIsMadeAndTheCommandStaysArmed) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    // Two commands with different consumers have to behave alike here. Stop method disarms the
    // first before the second is tried.
    for (auto arm : {Peakparam1Click, BWAanalysis1Click}) {
        RecordConsumers();
        arm(state, host);
        SelectPoints(20, 60); // flat
        EXPECT_EQ(state.Interaction.PeakSelection.PeakArea, 0);
        // A Ctrl click without movement is a point.
        Press(CtrlKeys, X(100), Y(300));
        Release(X(100), Y(300));
        // Point 100 is the top of the peak, yet a range of one point encloses no area, so nothing
        // is made of it.
        EXPECT_EQ(state.Interaction.PeakSelection.SelectionFirst, 100);
        EXPECT_EQ(state.Interaction.PeakSelection.SelectionLast, 100);
        EXPECT_EQ(state.Interaction.PeakSelection.PeakArea, 0);
        EXPECT_EQ(state.DescriptionCount, 0);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(state.Interaction.SelectionArmed);
        Stopmethod1Click(state, host);
    }
}

TEST_F(Selection, PointSelectionKeepsThePreviousHeight) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    Cutoff1Click(state, host);
    SelectPoints(80, 120);
    EXPECT_EQ(state.Interaction.PeakSelection.PeakHeight, 400);
    Cutoff1Click(state, host);
    Press(CtrlKeys, X(30), Y(300));
    Release(X(30), Y(300));
    // The position is updated and the height is not: 400 still stems from the range 80..120. The
    // command ends even though a single point cuts nothing.
    EXPECT_EQ(state.Interaction.PeakSelection.PeakMaxIndex, 30);
    EXPECT_EQ(state.Interaction.PeakSelection.PeakHeight, 400);
    EXPECT_FALSE(state.Interaction.CutOffMode);
}

TEST_F(Selection, ConsumersInTheirFixedOrder) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    RecordConsumers();
    // Several flags at once, as no menu would set them: each consumer whose flag is set acts,
    // in the order Series, BWA, Cut off, peak description.
    TInteractionState& s = state.Interaction;
    s.SeriesMode = s.BwaMode = s.CutOffMode = s.PeakParamMode = s.SelectionArmed = true;
    s.ReflectionOrder = 2;
    SelectPoints(80, 120);
    const std::string d2 = FormatFixed(state.Chart.AngleToD(4.0) * 2, 6, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Bwa after series " + d2}));
    EXPECT_TRUE(state.Diffractograms[0]->CutOff);
    EXPECT_EQ(state.DescriptionCount, 1);
    EXPECT_FALSE(s.SeriesMode || s.BwaMode || s.CutOffMode || s.PeakParamMode);
}

TEST_F(Selection, SeriesTakesTheSelectionAsTheNthOrder) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    for (int n = 1; n <= 4; ++n) {
        SeriesClick(state, host);
        EXPECT_EQ(host.WindowVisible[SeriesOrderWindowName], true);
        EXPECT_FALSE(host.MainWindowEnabled);
        state.Interaction.ReflectionOrder = ReflectionOrderOf("3");
        SeriesOrderOk(state, host);
        EXPECT_EQ(host.StatusText[HintPanel], "Ctrl + mouse to select a point or a range");
        EXPECT_TRUE(host.MainWindowEnabled);
        SelectPoints(80, 120);
        EXPECT_FALSE(state.Interaction.SeriesMode);
        EXPECT_FALSE(state.Interaction.SelectionArmed);
        EXPECT_EQ(state.Chart.DLines.Count, n);
        EXPECT_EQ(host.Enabled[Command("Series")], n < 4) << n;
    }
}

TEST_F(Selection, CutOffReplacesTheRangeByItsBackgroundLine) {
    std::vector<int32_t> c = Triangle(200, 100, 100, 10, 400);
    for (int i = 0; i < 200; ++i)
        c[i] += i; // background rising one count a point
    TDiffractogram& d = AddPattern(c);
    Cutoff1Click(state, host);
    const int repaints = host.FullRepaints;
    SelectPoints(80, 120);
    for (int i : {79, 80, 100, 120, 121}) {
        const int32_t expected = i < 80 || i > 120 ? c[i] : 100 + i;
        EXPECT_EQ(d.Counts[i], expected) << i;
        EXPECT_EQ(d.SmoothedCounts[i], expected) << i;
    }
    EXPECT_TRUE(d.CutOff);
    EXPECT_TRUE(host.Enabled[Command("Undo1")]) << "the menus follow the cut";
    EXPECT_GT(host.FullRepaints, repaints);
    EXPECT_FALSE(state.Interaction.SelectionArmed);

    const TCounts cut = d.Counts;
    state.Undo.Clear();
    Cutoff1Click(state, host);
    Press(CtrlKeys, X(30), Y(300));
    Release(X(30), Y(300));
    EXPECT_EQ(d.Counts, cut); // a zero-width selection cuts nothing
    EXPECT_FALSE(state.Undo.CanUndo());
}

TEST_F(Selection, MctAcceptsOnlyItsReflections) {
    // 400 points from 2°: a peak at 5.2° (d 16.98) and one at 8.84° (d 10.00), each 400 counts
    // high with an area of 4000 × 0.02 = 80, so β = 0.2°.
    std::vector<int32_t> c(400, 100);
    for (int at : {160, 342})
        for (int k = -10; k <= 10; ++k)
            c[at + k] += 40 * (10 - std::abs(k));
    AddPattern(c);
    RecordConsumers();

    SmectiteMCT1Click(state, host);
    EXPECT_EQ(host.StatusText[HintPanel], "Ctrl + mouse to select a reflection around 16.9A");
    SelectPoints(322, 362); // the 10 Å peak
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, SmectiteMctRefusal);
    EXPECT_EQ(host.Messages[0].Title, "Sorry!");
    EXPECT_EQ(state.DescriptionCount, 0);
    // Still armed, with its hint shown again: the next selection is taken.
    EXPECT_TRUE(state.Interaction.SelectionArmed);
    EXPECT_EQ(host.StatusText[HintPanel], "Ctrl + mouse to select a reflection around 16.9A");
    SelectPoints(140, 180);
    ASSERT_EQ(state.DescriptionCount, 1);
    // x = 8.83238 / 0.2 = 44.1619 → 0.9342·x − 1.5152 = 39.7408 → T = 0.6551·x + 2.0727
    EXPECT_EQ(Last().Lines.back(), "T: 28.11");
    Settle(X(200), Y(300));
    EXPECT_FALSE(state.Interaction.SmectiteMctMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);

    IlliteMCT1Click(state, host);
    SelectPoints(140, 180); // 16.98 Å is no illite reflection
    EXPECT_EQ(host.Messages.back().Text, IlliteMctRefusal);
    EXPECT_EQ(state.DescriptionCount, 1);
    EXPECT_TRUE(state.Interaction.IlliteMctMode);
    EXPECT_EQ(host.StatusText[HintPanel],
              "Ctrl + mouse to select a reflection around 10, 5, 3.33 or 2A");
    SelectPoints(322, 362);
    ASSERT_EQ(state.DescriptionCount, 2);
    // θ = 4.42°: x = 18·1.5418 / (π·0.2·cos θ) = 44.30 → 0.94·x − 1.48 + 0.0053·x² = 50.56
    // → T = 0.676·x + 0.794 − 0.00049·x²
    EXPECT_EQ(Last().Lines.back(), "T: 33.72");
    EXPECT_EQ(state.Interaction.IlliteThickness, "33.72");
    EXPECT_TRUE(calls.empty()); // shown only once the description is placed
    Settle(X(380), Y(300));
    EXPECT_EQ(calls, (std::vector<std::string>{"Illite heated T 33.72"})); // d > 4 Å
    EXPECT_FALSE(state.Interaction.IlliteMctMode);
}

TEST_F(Selection, IlliteMctWithoutNetHeightClearsTheThickness) {
    // A band that starts high on a slope: its maximum is its first point, so the net height is
    // 0, while the peak near its end still rises above the line between the ends (area > 0).
    std::vector<int32_t> c(400, 100);
    for (int i = 325; i <= 330; ++i)
        c[i] = 2000 - (i - 325) * 380;
    c[329] = c[330] = 100;
    for (int k = -5; k <= 5; ++k)
        c[355 + k] += 300 * (5 - std::abs(k));
    AddPattern(c);
    RecordConsumers();

    IlliteMCT1Click(state, host);
    SelectPoints(345, 365); // a first measurement with a thickness
    Settle(X(380), Y(300));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0], "Illite heated T ");

    IlliteMCT1Click(state, host);
    SelectPoints(325, 365);
    const TPeakSelection& sel = state.Interaction.PeakSelection;
    ASSERT_GT(sel.PeakArea, 0);
    ASSERT_EQ(sel.PeakHeight, 0);
    ASSERT_EQ(state.DescriptionCount, 2);
    for (const std::string& line : Last().Lines)
        EXPECT_NE(line.rfind("T: ", 0), 0u) << line;
    EXPECT_EQ(state.Interaction.IlliteThickness, ""); // the window then shows no Tn and N
    Settle(X(380), Y(300));
    EXPECT_EQ(calls.back(), "Illite heated T ");
}

TEST_F(Selection, MctWithAFullListStopsWithAMessage) {
    AddPattern(Triangle(200, 100, 160, 10, 400));
    // Labels fill the list. The peak at point 160 lies at 5.2°, 16.98 Å, so the reflection itself
    // is acceptable and the full list is what stops the command.
    for (int i = 0; i < MaxDescriptions; ++i)
        AppendDescription(state, NewDescription(state, okLabel));
    SmectiteMCT1Click(state, host); // the menus do not guard this command
    SelectPoints(140, 180);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "Too many descriptions, please remove some");
    EXPECT_EQ(host.Messages[0].Title, "Sorry");
    EXPECT_EQ(state.DescriptionCount, MaxDescriptions);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_FALSE(state.Interaction.SmectiteMctMode);
}

TEST_F(Selection, OrderingCollectsMarksUntilChosenAgain) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    RecordConsumers();
    OrderingClick(state, host);
    EXPECT_EQ(host.StatusText[HintPanel], "Select reflections and choose 'I/S ordering' again");
    EXPECT_FALSE(state.Menus.IsEnabled(Command("Ordering")));
    SelectPoints(80, 120);
    SelectPoints(85, 115);
    EXPECT_TRUE(state.Menus.IsEnabled(Command("Ordering")));
    ASSERT_EQ(state.DescriptionCount, 2);
    EXPECT_EQ(Last().Kind, okOrderingMark);
    EXPECT_TRUE(Last().Lines.empty());
    EXPECT_EQ(Last().RangeFirst, 85);
    EXPECT_EQ(state.Interaction.OrderingCount, 2);
    EXPECT_DOUBLE_EQ(state.Interaction.OrderingList[0].TwoTheta, 4.0);
    EXPECT_EQ(state.Interaction.OrderingList[0].Area, 80);

    OrderingClick(state, host);
    EXPECT_EQ(state.DescriptionCount, 0);
    EXPECT_FALSE(state.Interaction.OrderingMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_EQ(calls, (std::vector<std::string>{"Reichweite"}));
    EXPECT_EQ(state.Interaction.OrderingCount, 2); // the list keeps its entries
}

TEST_F(Selection, FullCollectionsRefuseMoreAndSayHowToGoOn) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    const struct {
        void (*Arm)(TProgramState&, TUiHost&);
        int Room;
        std::string Message;
    } cases[] = {{OrderingClick, MaxOrderingEntries, OrderingListFull},
                 {Mering1Click, MaxMeringEntries, MeringListFull}};
    for (const auto& c : cases) {
        host.Messages.clear();
        c.Arm(state, host);
        for (int i = 0; i <= c.Room; ++i)
            SelectPoints(80, 120);
        EXPECT_EQ(state.DescriptionCount, c.Room);
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Text, c.Message);
        EXPECT_TRUE(state.Interaction.SelectionArmed);
        c.Arm(state, host); // finishing is still possible
        EXPECT_EQ(state.DescriptionCount, 0);
    }
}

TEST_F(Selection, MarksWithAFullListStopTheCollection) {
    AddPattern(Triangle(200, 100, 100, 10, 400));
    for (int i = 0; i < MaxDescriptions; ++i)
        AppendDescription(state, NewDescription(state, okLabel));
    Mering1Click(state, host);
    // Unlike a full ordering or Mering list, a full description list ends the mode, as a mark is
    // itself a description.
    SelectPoints(80, 120);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0],
              (test::ShownMessage{"Too many descriptions, please remove some", "Sorry"}));
    EXPECT_FALSE(state.Interaction.MeringMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
}

TEST_F(Selection, MeringMarkSitsAboveThePeak) {
    // FullMax is the top × 1.05; the mark sits FullMax div 100 above the top, its text
    // FullMax div 30 higher but at most at 95 % of FullMax.
    const struct {
        int32_t Top, FullMax, AnchorY, TextY;
    } cases[] = {
        {500, 525, 505, 499},
        // FullMax saturates; the sums are taken without overflow.
        {2140000000, 2147483647, 2147483647, 2040109465},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Top);
        std::vector<int32_t> c(200, 100);
        c[99] = c[101] = k.Top / 2;
        c[100] = k.Top;
        AddPattern(c);
        Mering1Click(state, host);
        SelectPoints(80, 120);
        const TDescription& m = Last();
        EXPECT_EQ(state.Chart.FullMax, k.FullMax);
        EXPECT_EQ(m.Kind, okMeringMark);
        EXPECT_EQ(m.Lines, (std::vector<std::string>{"Marked"}));
        EXPECT_EQ(m.Alignment, AlignCentred);
        EXPECT_DOUBLE_EQ(m.TextX, 4.0);
        EXPECT_EQ(m.AnchorY, k.AnchorY);
        EXPECT_EQ(m.TextY, k.TextY);
        // d of 4° with Cu Kα (1.5418 Å) is 22.0891 Å.
        EXPECT_NEAR(state.Interaction.MeringList[0], 1.0 / 22.0891, 1e-6);
        Mering1Click(state, host);
        CloseAll(state, host);
    }
}

} // namespace
} // namespace dorvane
