#include "core/ReferenceMarks.h"

#include <gtest/gtest.h>

using namespace dorvane;

TEST(Phases, SlotsStartWithTheirColoursAndStyles) {
    const TPhases phases;
    EXPECT_EQ(phases.Count, 0);
    const TColor colors[] = {clBlue, clTeal, clOlive, clFuchsia, clBlue, clBlue, clBlue, clBlue};
    const int styles[] = {1, 2, 3, 4, 1, 1, 1, 1};
    for (int p = 1; p <= MaxPhaseCount; ++p) {
        EXPECT_EQ(phases.Color[p], colors[p - 1]) << p;
        EXPECT_EQ(phases.Style[p], styles[p - 1]) << p;
    }
    EXPECT_EQ(clBlue, RGB(0, 0, 255));
    EXPECT_EQ(clTeal, RGB(0, 128, 128));
}

TEST(Phases, ANinthPhaseIsRefusedAndTheEightStayAsTheyWere) {
    TPhases phases;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(phases.AddPhase(10 + i));
    EXPECT_FALSE(phases.AddPhase(99));
    EXPECT_EQ(phases.Count, 8);
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(phases.MineralNo[p], 9 + p);
}

TEST(Phases, RemovingMovesTheLastPhaseWithItsColourAndLeavesTheFreedSlotsValues) {
    TPhases phases;
    phases.AddPhase(0);  // blue, style 1
    phases.AddPhase(5);  // teal, style 2
    phases.AddPhase(12); // olive, style 3
    phases.RemovePhase(1);

    ASSERT_EQ(phases.Count, 2);
    EXPECT_EQ(phases.MineralNo[1], 12);
    EXPECT_EQ(phases.Color[1], clOlive);
    EXPECT_EQ(phases.Style[1], 3);
    EXPECT_EQ(phases.MineralNo[2], 5);
    EXPECT_EQ(phases.Color[2], clTeal);

    phases.AddPhase(20); // takes what the removed phase left in slot 3
    EXPECT_EQ(phases.Color[3], clBlue);
    EXPECT_EQ(phases.Style[3], 1);
}

TEST(Phases, RemovingAnIndexOutsideTheListChangesNothing) {
    TPhases phases;
    phases.AddPhase(3);
    phases.AddPhase(4);
    for (int i : {0, -1, 3, 9})
        phases.RemovePhase(i);
    EXPECT_EQ(phases.Count, 2);
    EXPECT_EQ(phases.MineralNo[1], 3);
    EXPECT_EQ(phases.MineralNo[2], 4);
}

TEST(DLines, SlotsStartWithTheirColoursAndStyles) {
    const TDLines lines;
    EXPECT_EQ(lines.Count, 0);
    const TColor colors[] = {RGB(0, 128, 0), RGB(128, 0, 0), RGB(128, 128, 128), RGB(255, 0, 0)};
    for (int k = 1; k <= MaxDLineCount; ++k) {
        EXPECT_EQ(lines.Color[k], colors[k - 1]) << k;
        EXPECT_EQ(lines.Style[k], 4 + k) << k;
    }
}

TEST(DLines, AFifthSeriesIsIgnored) {
    TDLines lines;
    for (double d : {10.0, 14.0, 7.1, 3.34, 12.0})
        lines.AddDLine(d);
    EXPECT_EQ(lines.Count, 4);
    EXPECT_DOUBLE_EQ(lines.BaseD[4], 3.34);
}

TEST(DLines, RemovingSwapsEverythingWithTheLastSeries) {
    TDLines lines;
    lines.AddDLine(10.0);
    lines.AddDLine(14.0);
    lines.AddDLine(7.1);
    lines.Dragged[1] = true;
    lines.RemoveDLine(1);

    ASSERT_EQ(lines.Count, 2);
    EXPECT_DOUBLE_EQ(lines.BaseD[1], 7.1);
    EXPECT_EQ(lines.Color[1], clGray);
    EXPECT_EQ(lines.Style[1], 7);
    EXPECT_FALSE(lines.Dragged[1]);
    // The freed slot keeps the removed series' color and style for the next one.
    lines.AddDLine(5.0);
    EXPECT_EQ(lines.Color[3], clGreen);
    EXPECT_EQ(lines.Style[3], 5);
    EXPECT_FALSE(lines.Dragged[3]);
}
