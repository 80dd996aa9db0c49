// The mixed-layer parameter file (--simulate, the window's Load) from any bytes: it is refused
// with a line's message, or every value in it is one the window accepts, it is written again as
// the same parameters, and the curve it makes is either refused or written with nothing but
// finite numbers.

#include "simulation/MixedLayerParamsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dorvane;

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TParsedMixedLayerParams parsed = ParseMixedLayerParams(text);
    if (!parsed.Error.empty()) return 0;
    Check(CheckParams(parsed.Params, parsed.Grid).empty());
    if (parsed.Second) Check(CheckParams(*parsed.Second, parsed.Grid).empty());

    // Written again, the file reads back as the same parameters.
    const std::string again = FormatMixedLayerParams(parsed.Params, parsed.Grid,
                                                     parsed.Second ? &*parsed.Second : nullptr);
    const TParsedMixedLayerParams back = ParseMixedLayerParams(again);
    Check(back.Error.empty());
    Check(FormatMixedLayerParams(back.Params, back.Grid, back.Second ? &*back.Second : nullptr) ==
          again);

    // The curve on a few points of the grid: refused, or every number finite.
    TGrid grid = parsed.Grid;
    grid.PointCount = std::min(grid.PointCount, 64);
    TMixedLayerSimulator sim;
    std::vector<double> curve;
    sim.Simulate(parsed.Params, grid, curve);
    if (!CheckCurve(curve).empty()) return 0;
    std::istringstream lines(FormatXy(grid, curve));
    std::string angle, count;
    int n = 0;
    while (lines >> angle >> count) {
        Check(std::isfinite(std::stod(angle)) && std::isfinite(std::stod(count)));
        Check(angle.find_first_of("ni") == std::string::npos);
        Check(count.find_first_of("ni") == std::string::npos);
        ++n;
    }
    Check(n == grid.PointCount);
    return 0;
}
