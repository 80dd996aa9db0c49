#pragma once
// One mixed-layer fit of a noisy simulated pattern, started away from its truth.

#include "simulation/MixedLayerFit.h"

#include <string>

namespace dorvane {

TMixedLayerParams LazyGslFitStart();
TFitResult LazyGslFit();
// Every number of the result, exactly (hexadecimal floating point).
std::string ExactReport(const TFitResult& result);

} // namespace dorvane
