/*
 * Converts a diffraction angle in degrees into an intensity weight chosen by option, and finds the
 * angle of a pattern point from the chart's linear axis.
 */
#include "physics/LpFactor.h"

#include <cmath>
#include <numbers>

namespace dorvane {

double LpFactor(double twoTheta, TLpOption option) {
    if (!(twoTheta >= SmallestLpTwoTheta)) twoTheta = SmallestLpTwoTheta; // also catches NaN
    const double twoThetaRad = twoTheta * std::numbers::pi / 180.0;
    const double theta = twoThetaRad / 2.0;
    const double c = std::cos(twoThetaRad);
    // Shared by the three formulas: at 2θ = 60° it is 1 + 0.5² = 1.25, so Lp3 gives 1.25 / 0.5 =
    // 2.5.
    const double numerator = 1.0 + c * c;
    switch (option) {
    case TLpOption::Lp1:
        return numerator / (std::sin(theta) * std::sin(twoThetaRad));
    case TLpOption::Lp2:
        return numerator / (std::sin(theta) * std::sin(std::pow(theta, 0.8)));
    case TLpOption::Lp3:
        return numerator / std::sin(theta);
    case TLpOption::LpNone:
        break;
    }
    return 0.0;
}

double PointTwoTheta(const TChart& chart, int i) {
    return chart.Start2Theta + i * chart.Step;
}

} // namespace dorvane
