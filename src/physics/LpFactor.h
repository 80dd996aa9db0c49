#pragma once
// The Lorentz-polarization factor of the three formulas the LpG2 window offers, and the 2θ of a
// pattern point.

#include "chart/Chart.h"

namespace dorvane {

// Which of the radio buttons Lp1, Lp2, Lp3 is selected; LpNone gives a factor of 0.
enum class TLpOption { LpNone, Lp1, Lp2, Lp3 };

// Every formula divides by sin θ, which is 0 at 2θ = 0. Angles below this are evaluated here,
// so a pattern that starts at (or before) 0° gets a large but finite factor.
constexpr double SmallestLpTwoTheta = 0.01; // degrees

// twoTheta in degrees:
//   Lp1 (1 + cos²2θ) / (sin θ · sin 2θ)
//   Lp2 (1 + cos²2θ) / (sin θ · sin(θ^0.8)), θ in radians raised to 0.8 before the sine
//   Lp3 (1 + cos²2θ) / sin θ
double LpFactor(double twoTheta, TLpOption option);

// Start2Theta + i·Step.
double PointTwoTheta(const TChart& chart, int i);

} // namespace dorvane
