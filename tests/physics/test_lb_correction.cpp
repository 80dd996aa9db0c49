/*
 * Checks the correction of low-angle counts for a beam that is longer than the sample, together
 * with the rule that enables its edit fields and the sketch of the geometry. The fixture's pattern
 * is flat, so any difference between points after CorrectLB comes from the correction itself.
 * CorrectLB changes the pattern in place and sets LBCorrected; a second call and CorrectLBEnabled
 * both refuse a pattern with that flag.
 */
#include "physics/LBCorrection.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

// A flat pattern of 1001 points from 2° to 22° 2θ.
struct FlatPattern : ::testing::Test {
    FlatPattern() {
        chart.Start2Theta = 2.0;
        chart.Step = 0.02;
        chart.PointCount = 1001;
        // Agrees with the counts below, since the corrected pattern is scaled back to this
        // maximum.
        pattern.MaxCount = 100000;
        for (int i = 0; i < chart.PointCount; ++i)
            pattern.Counts[i] = 100000;
    }
    TChart chart;
    TDiffractogram pattern;
};

TEST_F(FlatPattern, OnlyLowAnglesGainAndTheMaximumIsRestored) {
    // Defaults: 20 cm · tan 1° / sin θ exceeds 4 cm below θ = 5.0068°, i.e. 2θ ≈ 10.01°.
    ASSERT_TRUE(CorrectLB(pattern, chart, TLBGeometry{}, 0));
    // At 2°: L = 20.003 cm, five times the sample; that point is the new maximum.
    EXPECT_EQ(pattern.Counts[0], 100000);
    // 4°: L = 10.003 cm, so 100000 · (10.003 / 4) / (20.003 / 4).
    EXPECT_EQ(pattern.Counts[100], 50008);
    // 10.00° is still corrected (L = 4.0055 cm), 10.02° not any more (L = 3.9975 cm).
    EXPECT_EQ(pattern.Counts[400], 20024);
    // A point without a gain still shrinks when the maximum is restored: 100000 / (20.003 / 4) =
    // 19997.
    EXPECT_EQ(pattern.Counts[401], 19997);
    EXPECT_EQ(pattern.Counts[1000], 19997);
    EXPECT_TRUE(pattern.LBCorrected);
    EXPECT_EQ(pattern.SmoothedCounts[400], pattern.Counts[400]);
}

TEST_F(FlatPattern, CorrectedOnceOnly) {
    ASSERT_TRUE(CorrectLB(pattern, chart, TLBGeometry{}, 0));
    // A copy of the counts after the first call; a second correction would raise the low angles
    // again.
    const auto once = pattern.Counts;
    EXPECT_FALSE(CorrectLB(pattern, chart, TLBGeometry{}, 0));
    EXPECT_EQ(pattern.Counts, once);
}

TEST_F(FlatPattern, PatternFromTheOriginAndEmptyPatternsStaySound) {
    // At the origin sin θ is 0 and the beam length has no finite value, yet the counts must stay
    // usable and the first point must still be the maximum.
    chart.Start2Theta = 0.0;
    ASSERT_TRUE(CorrectLB(pattern, chart, TLBGeometry{}, 0));
    for (int i = 0; i < chart.PointCount; ++i)
        ASSERT_GE(pattern.Counts[i], 0) << i;
    EXPECT_EQ(pattern.Counts[0], 100000);

    TDiffractogram zero;
    // With a maximum of 0 there is nothing to scale to; the call still succeeds and the zeros stay
    // zeros.
    zero.MaxCount = 0;
    ASSERT_TRUE(CorrectLB(zero, chart, TLBGeometry{}, 0));
    EXPECT_EQ(zero.Counts[5], 0);
}

TEST(LBEdits, EnabledOnlyForPositiveNumbersOnAnUncorrectedPattern) {
    TDiffractogram pattern;
    EXPECT_TRUE(CorrectLBEnabled("20", "1", "4", &pattern));
    EXPECT_TRUE(CorrectLBEnabled("20", "0.25", "4", &pattern));
    // A comma is no decimal sign here, and "inf", though readable as a number, is refused because
    // it is not finite.
    for (const char* bad : {"0", "-1", "", "abc", "1,5", "inf"})
        EXPECT_FALSE(CorrectLBEnabled("20", bad, "4", &pattern)) << bad;
    EXPECT_FALSE(CorrectLBEnabled("20", "1", "4", nullptr));
    pattern.LBCorrected = true;
    EXPECT_FALSE(CorrectLBEnabled("20", "1", "4", &pattern));
}

TEST(LBSketch, BeamSampleAndDivergenceAngle) {
    test::RecordingCanvas canvas(170, 100);
    PaintLBSketch(canvas, 170, 100);
    const auto polygons = canvas.OpsOfKind("Polygon");
    ASSERT_EQ(polygons.size(), 4u);
    // The beam's wedge, with its apex at (17, 20) and its other two corners at the height of 70.
    EXPECT_EQ(polygons[2].Points, (std::vector<TPoint>{{17, 20}, {94, 70}, {107, 70}}));
    EXPECT_EQ(polygons[0].Brush.Color, clGray);
    const auto rects = canvas.OpsOfKind("Rectangle");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].R, Rect(94, 60, 119, 62)); // 0.625 · 100 = 62.5 rounds to 62
    EXPECT_EQ(rects[0].Brush.Color, clOlive);
    const auto arcs = canvas.OpsOfKind("Arc");
    ASSERT_EQ(arcs.size(), 1u);
    // The box is centred on the wedge's apex, (17, 20), and the first end point is the wedge's
    // corner (94, 70), so the arc meets that edge.
    EXPECT_EQ(arcs[0].R, Rect(0, 0, 34, 40));
    EXPECT_EQ(arcs[0].Points, (std::vector<TPoint>{{94, 70}, {162, 70}}));
}

} // namespace
} // namespace dorvane
