#include "core/ReferenceMarks.h"

#include <gtest/gtest.h>

using namespace dorvane;

TEST(Phases, SlotsStartWithTheirColoursAndStyles) {
    const TFaza phases;
    EXPECT_EQ(phases.Count, 0);
    const TColor colours[] = {clBlue, clTeal, clOlive, clFuchsia, clBlue, clBlue, clBlue, clBlue};
    const int styles[] = {1, 2, 3, 4, 1, 1, 1, 1};
    for (int p = 1; p <= MaxPhaseCount; ++p) {
        EXPECT_EQ(phases.Colour[p], colours[p - 1]) << p;
        EXPECT_EQ(phases.Style[p], styles[p - 1]) << p;
    }
    EXPECT_EQ(clBlue, RGB(0, 0, 255));
    EXPECT_EQ(clTeal, RGB(0, 128, 128));
}

TEST(Phases, ANinthPhaseIsRefusedAndTheEightStayAsTheyWere) {
    TFaza phases;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(phases.AddPhase(10 + i));
    EXPECT_FALSE(phases.AddPhase(99));
    EXPECT_EQ(phases.Count, 8);
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(phases.MineralNo[p], 9 + p);
}

TEST(Phases, RemovingMovesTheLastPhaseWithItsColourAndLeavesTheFreedSlotsValues) {
    TFaza phases;
    phases.AddPhase(0);  // blue, style 1
    phases.AddPhase(5);  // teal, style 2
    phases.AddPhase(12); // olive, style 3
    phases.RemovePhase(1);

    ASSERT_EQ(phases.Count, 2);
    EXPECT_EQ(phases.MineralNo[1], 12);
    EXPECT_EQ(phases.Colour[1], clOlive);
    EXPECT_EQ(phases.Style[1], 3);
    EXPECT_EQ(phases.MineralNo[2], 5);
    EXPECT_EQ(phases.Colour[2], clTeal);

    phases.AddPhase(20); // takes what the removed phase left in slot 3
    EXPECT_EQ(phases.Colour[3], clBlue);
    EXPECT_EQ(phases.Style[3], 1);
}

TEST(Phases, RemovingAnIndexOutsideTheListChangesNothing) {
    TFaza phases;
    phases.AddPhase(3);
    phases.AddPhase(4);
    for (int i : {0, -1, 3, 9})
        phases.RemovePhase(i);
    EXPECT_EQ(phases.Count, 2);
    EXPECT_EQ(phases.MineralNo[1], 3);
    EXPECT_EQ(phases.MineralNo[2], 4);
}

TEST(DLines, SlotsStartWithTheirColoursAndStyles) {
    const Tlinie_d lines;
    EXPECT_EQ(lines.Count, 0);
    const TColor colours[] = {RGB(0, 128, 0), RGB(128, 0, 0), RGB(128, 128, 128), RGB(255, 0, 0)};
    for (int k = 1; k <= MaxDLineCount; ++k) {
        EXPECT_EQ(lines.Colour[k], colours[k - 1]) << k;
        EXPECT_EQ(lines.Style[k], 4 + k) << k;
    }
}

TEST(DLines, AFifthSeriesIsIgnored) {
    Tlinie_d lines;
    for (double d : {10.0, 14.0, 7.1, 3.34, 12.0})
        lines.AddDLine(d);
    EXPECT_EQ(lines.Count, 4);
    EXPECT_DOUBLE_EQ(lines.BaseD[4], 3.34);
}

TEST(DLines, RemovingSwapsEverythingWithTheLastSeries) {
    Tlinie_d lines;
    lines.AddDLine(10.0);
    lines.AddDLine(14.0);
    lines.AddDLine(7.1);
    lines.Dragged[1] = true;
    lines.RemoveDLine(1);

    ASSERT_EQ(lines.Count, 2);
    EXPECT_DOUBLE_EQ(lines.BaseD[1], 7.1);
    EXPECT_EQ(lines.Colour[1], clGray);
    EXPECT_EQ(lines.Style[1], 7);
    EXPECT_FALSE(lines.Dragged[1]);
    // The freed slot keeps the removed series' colour and style for the next one.
    lines.AddDLine(5.0);
    EXPECT_EQ(lines.Colour[3], clGreen);
    EXPECT_EQ(lines.Style[3], 5);
    EXPECT_FALSE(lines.Dragged[3]);
}
