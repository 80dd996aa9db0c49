/*
 * Evaluates a layer stack's diffraction peak from the offset to the nearest integer, with no
 * shared state.
 */
#include "physics/LayerInterference.h"

#include <cmath>
#include <numbers>

namespace dorvane {

double InterferenceTerm(int N, double x) {
    constexpr double Pi = std::numbers::pi;
    const double delta = x - std::nearbyint(x);
    // sin(π·delta) is zero here, so the quotient below would be 0/0.
    if (delta == 0.0) return N;
    const double a = std::sin(Pi * N * delta);
    const double b = std::sin(Pi * delta);
    return a * a / (N * b * b);
}

} // namespace dorvane
