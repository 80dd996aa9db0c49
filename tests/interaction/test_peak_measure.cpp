// The measurement of a range and the texts built from it.

#include "interaction/PeakMeasure.h"

#include <gtest/gtest.h>

#include <vector>

namespace dorvane {
namespace {

TEST(MeasureRange, AreaHeightAndIntegralWidthAboveTheBackgroundLine) {
    // The width is the rounded area over the net height: 450 net counts × 0.02 = 9, and 9 / 150 =
    // 0.06. With equal maxima 28 × 0.02 = 0.56 rounds to 1, hence 1 / 9. A height of 0 gives a
    // width of 0. In the left-end case the line runs 100, 66.7, 33.3, 0; the second point lies 6.7
    // below it and is not subtracted, so 26.7 × 0.02 = 0.53 rounds to 1.
    const struct {
        const char* What;
        std::vector<int32_t> Counts;
        int32_t Max, MaxIndex, Area, Height, Base;
        double Width;
    } cases[] = {
        // 50 + 100 + 150 + 100 + 50 counts over 0.02° steps.
        {"flat background",
         {100, 100, 150, 200, 250, 200, 150, 100, 100},
         250,
         4,
         9,
         150,
         100,
         0.06},
        {"sloped background",
         {100, 110, 170, 230, 290, 250, 210, 170, 180},
         290,
         4,
         9,
         150,
         140,
         0.06},
        {"first of equal maxima", {0, 5, 9, 9, 5, 0}, 9, 2, 1, 9, 0, 1.0 / 9},
        {"dip: nothing above the line", {100, 90, 80, 90, 100}, 100, 0, 0, 0, 100, 0.0},
        {"maximum at the left end", {100, 60, 60, 0}, 100, 0, 1, 0, 100, 0.0},
        // The ends 4·10⁹ apart: the line's slope is 2·10⁹ a point; 1000 counts lie above it.
        {"counts near the int32 limits",
         {-2000000000, 1000, 2000000000},
         2000000000,
         2,
         20,
         0,
         2000000000,
         0.0},
    };
    for (const auto& c : cases) {
        // A fresh selection for each case, because a measurement can leave a field of the one
        // before in place, as a point selection does with the height.
        TPeakSelection sel;
        const TRangeMeasure r =
            MeasureRange(c.Counts.data(), 0, static_cast<int32_t>(c.Counts.size()) - 1, 0.02, sel);
        EXPECT_EQ(sel.PeakMaxCount, c.Max) << c.What;
        EXPECT_EQ(sel.PeakMaxIndex, c.MaxIndex) << c.What;
        EXPECT_EQ(sel.PeakArea, c.Area) << c.What;
        EXPECT_EQ(sel.PeakHeight, c.Height) << c.What;
        EXPECT_EQ(r.Base, c.Base) << c.What;
        EXPECT_NEAR(sel.IntegralWidth, c.Width, 1e-12) << c.What;
    }
}

TEST(MeasureRange, OnlyTheRangeCounts) {
    // A higher peak outside F..L neither becomes the maximum nor adds area.
    const std::vector<int32_t> counts = {900, 10, 10, 40, 10, 10, 900};
    TPeakSelection sel;
    // Indices count from the start of the pattern, not of the range, so the maximum is expected at
    // 3. Both ends hold 10, which gives a level line and 40 − 10 = 30 net counts at a step of 1.
    const TRangeMeasure r = MeasureRange(counts.data(), 1, 5, 1.0, sel);
    EXPECT_EQ(sel.PeakMaxIndex, 3);
    EXPECT_EQ(sel.PeakArea, 30);
    EXPECT_EQ(sel.PeakHeight, 30);
    EXPECT_DOUBLE_EQ(r.Slope, 0.0);
}

TEST(MeasureFwhm, WalksToTheFirstPointsAtOrBelowHalfHeight) {
    const std::vector<int32_t> c = {100, 100, 150, 200, 250, 200, 150, 100, 100};
    // half = 150 / 2 + 100 = 175: the walks stop at points 2 and 6.
    const struct {
        const char* What;
        int32_t First, Last;
        std::optional<double> Width;
    } cases[] = {
        {"inside the window", 0, 8, 0.08},
        {"left walk leaves the window: one point beyond it counts", 3, 8, 0.08},
        {"right walk leaves the window", 0, 5, 0.08},
        {"both walks leave the window", 3, 5, std::nullopt},
    };
    // From the maximum at 4 the walks pass 200 and stop at 150, so the width is (6 − 2) × 0.02 =
    // 0.08. A stop outside First..Last on one side is still used; with 3..5 both stops lie outside
    // and there is no width.
    for (const auto& k : cases) {
        const auto width = MeasureFwhm(c.data(), 4, 150, 100, k.First, k.Last, 0.02);
        ASSERT_EQ(width.has_value(), k.Width.has_value()) << k.What;
        if (width) {
            EXPECT_NEAR(*width, *k.Width, 1e-12) << k.What;
        }
    }
}

TEST(MeasureFwhm, TheHalfLevelIsHalfTheHeightRoundedDown) {
    // Base 100, maximum at point 4; each pattern has one point just above the level and one
    // at it on both sides, so a level one count higher stops both walks a point earlier.
    const struct {
        int32_t Height;
        std::vector<int32_t> Counts;
        double Width;
    } cases[] = {
        // 150 div 2 = 75: level 175.
        {150, {100, 175, 176, 200, 250, 200, 176, 175, 100}, 6.0},
        // 151 div 2 = 75, not 75.5 rounded up or to even (76): level 175.
        {151, {100, 175, 176, 200, 251, 200, 176, 175, 100}, 6.0},
        // 153 div 2 = 76, not 76.5 rounded up (77): level 176.
        {153, {100, 176, 177, 200, 253, 200, 177, 176, 100}, 6.0},
        // 1 div 2 = 0: level 100, so the single count above the base has a width.
        {1, {100, 100, 100, 100, 101, 100, 100, 100, 100}, 2.0},
    };
    for (const auto& k : cases) {
        const auto width = MeasureFwhm(k.Counts.data(), 4, k.Height, 100, 0, 8, 1.0);
        ASSERT_TRUE(width.has_value()) << "height " << k.Height;
        EXPECT_DOUBLE_EQ(*width, k.Width) << "height " << k.Height;
    }
}

TEST(MeasureFwhm, NeverReadsOutsideThePattern) {
    // The maximum at the first point of a pattern that starts high: the left walk ends at -1
    // without reading there (ASan watches the vector's edges).
    const std::vector<int32_t> c = {500, 400, 100};
    // Half height is 400 / 2 + 100 = 300. On the right the walk passes 400 and stops at point 2,
    // where the count is 100.
    const auto width = MeasureFwhm(c.data(), 0, 400, 100, 0, 2, 1.0);
    ASSERT_TRUE(width.has_value());
    EXPECT_DOUBLE_EQ(*width, 3.0); // from -1 to 2
}

TEST(PeakDescriptionLines, EachCheckedBoxAddsItsLineInOrder) {
    TPeakText p;
    p.D = 14.2349;
    p.Height = 1234;
    p.Area = 500;
    p.AreaOfEarlierPeaks = 120;
    p.IntegralWidth = 0.40517;
    p.Fwhm = 0.36;

    TDescriptionOptions o;
    EXPECT_EQ(PeakDescriptionLines(o, p), (std::vector<std::string>{"d: 14.23"}));

    // The area line is net of the earlier peaks, 500 − 120 = 380, and both widths are given to
    // three decimals.
    o.intensywn = o.area = o.beta = o.beta_i = true;
    EXPECT_EQ(PeakDescriptionLines(o, p),
              (std::vector<std::string>{"d: 14.23", "int: 1234", "area: 380", "beta i: 0.405",
                                        "beta: 0.360"}));

    o.d_spac2 = false;
    // An absent width drops its line although beta is still checked.
    p.Fwhm.reset(); // both walks left the window
    EXPECT_EQ(PeakDescriptionLines(o, p),
              (std::vector<std::string>{"int: 1234", "area: 380", "beta i: 0.405"}));
}

TEST(PointDescriptionLines, PrefixesAndTheTwoDecimalThreshold) {
    TDescriptionOptions o;
    o.kat = true;
    EXPECT_EQ(PointDescriptionLines(o, 8.84, 2.0),
              (std::vector<std::string>{"d: 2.00", "2th: 8.84"}));
    EXPECT_EQ(PointDescriptionLines(o, 8.84, 1.99949),
              (std::vector<std::string>{"d: 1.999", "2th: 8.84"}));
    o.fullDescription = false;
    o.d_spac = false;
    EXPECT_EQ(PointDescriptionLines(o, 45.678, 1.5), (std::vector<std::string>{"45.68"}));
}

TEST(MctRanges, BoundsOfTheAcceptedSpacings) {
    // The smectite range includes its ends, 16 and 18. The illite ranges exclude theirs: 9.5 to
    // 10.5, 4.5 to 5.5, 3.0 to 3.6 and 1.8 to 2.2.
    const struct {
        double D;
        bool Smectite, Illite;
    } cases[] = {
        {16.0, true, false}, {18.0, true, false}, {15.999, false, false}, {18.001, false, false},
        {9.5, false, false}, {9.51, false, true}, {10.5, false, false},   {4.5, false, false},
        {5.0, false, true},  {5.5, false, false}, {3.0, false, false},    {3.33, false, true},
        {3.6, false, false}, {1.8, false, false}, {2.0, false, true},     {2.2, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmectiteMctAccepts(c.D), c.Smectite) << c.D;
        EXPECT_EQ(IlliteMctAccepts(c.D), c.Illite) << c.D;
    }
}

TEST(MctThickness, Formulas) {
    // x = 8.83238 / 0.5 = 17.66 is corrected by 0.9342·x − 1.5152 to 14.99, and 0.6551·x + 2.0727
    // then gives 11.89.
    EXPECT_NEAR(SmectiteThickness(0.5), 11.890827, 1e-5);
    // Above 7 Å the quadratic correction, below it the linear one.
    EXPECT_NEAR(IlliteThickness(0.3, 8.84, 1.5418, 10.0), 21.217761, 1e-5);
    EXPECT_NEAR(IlliteThickness(0.3, 26.7, 1.5418, 3.33), 19.892708, 1e-5);
}

} // namespace
} // namespace dorvane
