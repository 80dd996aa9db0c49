/*
 * Compares the three formulas of LpFactor with values worked out by hand, then checks how angles
 * at or below zero are answered and how a point's index becomes its angle.
 */
#include "physics/LpFactor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvane {
namespace {

struct LpCase {
    double TwoTheta;
    double Lp1, Lp2, Lp3;
};

// At 90° 2θ, cos 2θ = 0: Lp1 = 1 / (sin 45° · sin 90°) = √2, Lp3 = 1 / sin 45° = √2 and
// Lp2 = 1 / (sin 45° · sin((π/4)^0.8)) with (π/4)^0.8 = 0.824272 rad. The rest were worked out
// the same way with a calculator.
const LpCase LpCases[] = {
    {2.0, 3281.640123, 2920.919343, 114.5275886},
    {10.0, 130.1565729, 159.5590945, 22.6014517},
    {26.6, 17.46982474, 25.57217179, 7.822272789},
    {90.0, 1.414213562, 1.926576199, 1.414213562},
};

TEST(LpFactor, ThreeFormulasAgainstHandValues) {
    for (const LpCase& c : LpCases) {
        SCOPED_TRACE(c.TwoTheta);
        // The tolerance is relative because Lp1 runs from about 3282 down to 1.41; one fixed
        // tolerance would be too strict at one end or too loose at the other.
        EXPECT_NEAR(LpFactor(c.TwoTheta, TLpOption::Lp1), c.Lp1, c.Lp1 * 1e-9);
        EXPECT_NEAR(LpFactor(c.TwoTheta, TLpOption::Lp2), c.Lp2, c.Lp2 * 1e-9);
        EXPECT_NEAR(LpFactor(c.TwoTheta, TLpOption::Lp3), c.Lp3, c.Lp3 * 1e-9);
        // Without a formula the answer is exactly 0 and not 1, so it cannot be used as a neutral
        // factor.
        EXPECT_EQ(LpFactor(c.TwoTheta, TLpOption::LpNone), 0.0);
    }
}

TEST(LpFactor, OriginAndNegativeAnglesStayFinite) {
    for (TLpOption o : {TLpOption::Lp1, TLpOption::Lp2, TLpOption::Lp3}) {
        const double atFloor = LpFactor(SmallestLpTwoTheta, o);
        EXPECT_TRUE(std::isfinite(atFloor));
        // The factor grows towards the origin, so its value at the floor must exceed the one at
        // 1°.
        EXPECT_GT(atFloor, LpFactor(1.0, o));
        EXPECT_EQ(LpFactor(0.0, o), atFloor);
        EXPECT_EQ(LpFactor(-3.0, o), atFloor);
        // NaN compares false with everything, so a plain "less than the floor" test would let it
        // through.
        EXPECT_EQ(LpFactor(std::nan(""), o), atFloor);
    }
}

TEST(PointTwoTheta, FollowsTheGrid) {
    TChart chart;
    chart.Start2Theta = 2.0;
    chart.Step = 0.02;
    EXPECT_DOUBLE_EQ(PointTwoTheta(chart, 0), 2.0);
    // 2.0 + 150 · 0.02 = 5.0; indices count from 0.
    EXPECT_DOUBLE_EQ(PointTwoTheta(chart, 150), 5.0);
}

} // namespace
} // namespace dorvane
