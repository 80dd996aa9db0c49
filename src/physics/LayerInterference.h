#pragma once
// The interference function of a stack of identical layers, shared by the BWA analysis and the
// mixed-layer simulation.

namespace dorvane {

// sin²(π·N·x) / (N·sin²(π·x)) for a stack of N layers at the reduced position x = 2·d·sin θ / λ
// (the intensity per layer, relative to one layer). Taken at the distance of x from the nearest
// integer, so that its limit N at integer x comes out exactly.
double InterferenceTerm(int N, double x);

} // namespace dorvane
