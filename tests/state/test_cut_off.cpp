// Cut off: the selected stretch of the current pattern becomes a straight line in both arrays.

#include "state/CutOff.h"

#include "processing/Smoothing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace dorvane {
namespace {

class CutOffTest : public ::testing::Test {
  protected:
    TDiffractogram d;
    void SetUp() override {
        for (int i = 0; i < 200; ++i) {
            d.Counts[i] = 1000 + i; // a bump to cut away, different in the two arrays
            d.SmoothedCounts[i] = 2000 - i;
        }
        d.Counts[100] = 500;
        d.Counts[110] = 300;
        d.SmoothedCounts[100] = 500;
        d.SmoothedCounts[110] = 600;
    }
};

TEST_F(CutOffTest, ReplacesTheStretchByTheLineBetweenItsEnds) {
    EXPECT_TRUE(CutOff(d, 100, 110));
    struct Case {
        int Point;
        int32_t Counts;
        int32_t Smoothed;
    } cases[] = {
        {99, 1099, 1901},                  // outside: untouched
        {100, 500, 500},                   // the ends keep their values
        {101, 480, 510},  {105, 400, 550}, // the middle of 500 -> 300
        {107, 360, 570},  {110, 300, 600}, {111, 1111, 1889},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.Counts[c.Point], c.Counts) << c.Point;
        EXPECT_EQ(d.SmoothedCounts[c.Point], c.Smoothed) << c.Point;
    }
}

TEST_F(CutOffTest, RoundsTheLineHalvesToEven) {
    d.Counts[0] = 0;
    d.Counts[4] = 2; // slope 0.5: 0, 0.5, 1, 1.5, 2
    CutOff(d, 0, 4);
    EXPECT_EQ(d.Counts[1], 0);
    EXPECT_EQ(d.Counts[3], 2);
}

TEST_F(CutOffTest, AZeroWidthSelectionChangesNothing) {
    const TDiffractogram before = d;
    EXPECT_FALSE(CutOff(d, 105, 105));
    EXPECT_EQ(d.Counts, before.Counts);
    EXPECT_EQ(d.SmoothedCounts, before.SmoothedCounts);
}

TEST_F(CutOffTest, EndsOutsideTheArraysAreKeptToThem) {
    d.Counts[CountSlots - 1] = std::numeric_limits<int32_t>::max();
    d.Counts[0] = std::numeric_limits<int32_t>::min();
    EXPECT_TRUE(CutOff(d, CountSlots + 50, -3)); // reversed and outside
    EXPECT_EQ(d.Counts[0], std::numeric_limits<int32_t>::min());
    EXPECT_EQ(d.Counts[CountSlots - 1], std::numeric_limits<int32_t>::max());
}

TEST_F(CutOffTest, TheMeasurementsSlopeDrawsTheSmoothedLine) {
    CutOff(d, 100, 110, 4.0); // as the selection's background line gave it
    EXPECT_EQ(d.SmoothedCounts[105], 520);
    EXPECT_EQ(d.Counts[105], 400); // Counts keep their own slope
    CutOff(d, 100, 110, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(d.SmoothedCounts[105], 520); // a NaN slope falls back to the end values
}

TEST(CutOffCurrent, ActsOnTheLastPatternAndSurvivesSmoothing) {
    TProgramState s;
    s.Chart.PointCount = 200;
    for (const auto& value : {+[](int i) { return i; }, +[](int i) { return i * i; }}) {
        auto d = std::make_unique<TDiffractogram>();
        ResizeCounts(*d, 200);
        for (int i = 0; i < 200; ++i)
            d->Counts[i] = d->SmoothedCounts[i] = value(i);
        s.Diffractograms[s.DiffractogramCount++] = std::move(d);
    }
    TDiffractogram& current = *s.Diffractograms[1];
    CutOffCurrent(s, 10, 20, (400.0 - 100) / 10);
    EXPECT_EQ(current.Counts[15], 250);
    EXPECT_EQ(current.SmoothedCounts[15], 250);
    EXPECT_EQ(s.Diffractograms[0]->Counts[15], 15);
    EXPECT_TRUE(current.CutOff);
    EXPECT_TRUE(s.Undo.CanUndo());
    ApplySmoothing(current, 1, 200);
    EXPECT_EQ(current.SmoothedCounts[15], 250); // the line is straight, its average too
}

} // namespace
} // namespace dorvane
