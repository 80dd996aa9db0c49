// The command line's answers as whole processes: "dorvane --info FILE" against xylib's own
// converter writing the same file's data to stdout ("xyconv FILE -"), started alternately; the
// time from start to exit and the peak resident memory. On a .uxd file (read by our own
// reader) and on an .xrdml file (read through xylib).

#include "bench_process.h"
#include "bench_ratios.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace dorvane::bench;

struct Side {
    std::string name;
    std::string program;
    std::vector<std::string> args;
};

RunResult RunOnce(const Side& side) {
    static const std::vector<std::string> env = EnvironmentWithout({}, {});
    return RunProcess(side.program, side.args, env, 10000);
}

Measure Seconds(const Side& side) {
    return [side] {
        const RunResult r = RunOnce(side);
        return r.ok ? r.seconds : NAN;
    };
}

Measure PeakMemory(const Side& side) {
    return [side] { return RunOnce(side).peakKb; };
}

bool Check(const Side& side) {
    RunOnce(side); // fills the file caches
    const RunResult r = RunOnce(side);
    if (r.ok)
        std::printf("check cli/%-14s ok (%.1f ms, %.1f MB peak)\n", side.name.c_str(),
                    r.seconds * 1e3, r.peakKb / 1024);
    else
        std::printf("check cli/%-14s failed - %s\n", side.name.c_str(), side.program.c_str());
    std::fflush(stdout);
    return r.ok;
}

void AddComparison(const std::string& key, const std::string& file) {
    const Side ours{"info_" + key, DORVANE_EXE, {"--info", file}};
    const Side theirs{"xyconv_" + key, DORVANE_XYCONV, {file, "-"}};
    const bool ok = Check(ours) & Check(theirs);
    const Measure failed = [] { return NAN; };
    AddMeasuredRatio("info_" + key + "_vs_xyconv", ok ? Seconds(ours) : failed,
                     ok ? Seconds(theirs) : failed, 0.6, GoalSide::AtMost, 100);
    AddMeasuredRatio("info_" + key + "_peak_memory_vs_xyconv", ok ? PeakMemory(ours) : failed,
                     ok ? PeakMemory(theirs) : failed, 1.0, GoalSide::AtMost, 5);
}

} // namespace

int main(int argc, char** argv) {
    AddComparison("uxd", DORVANE_BENCH_UXD);
    AddComparison("xrdml", DORVANE_BENCH_XRDML);
    return RunFiguresAndRatios(argc, argv);
}
