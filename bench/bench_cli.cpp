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

Measure CpuSeconds(const Side& side) {
    return [side] {
        const RunResult r = RunOnce(side);
        return r.ok ? r.cpuSeconds : NAN;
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

// goal: of the time, the processor time and the memory against xyconv's.
void AddComparison(const std::string& key, const std::string& file, double goal) {
    const Side ours{"info_" + key, DORVANE_EXE, {"--info", file}};
    const Side theirs{"xyconv_" + key, DORVANE_XYCONV, {file, "-"}};
    const bool ok = Check(ours) & Check(theirs);
    const Measure failed = [] { return NAN; };
    AddMeasuredRatio("info_" + key + "_vs_xyconv", ok ? Seconds(ours) : failed,
                     ok ? Seconds(theirs) : failed, goal, GoalSide::AtMost, 100);
    // The processor time the two take, which a busy machine changes less than the clock's.
    AddMeasuredRatio("info_" + key + "_cpu_vs_xyconv", ok ? CpuSeconds(ours) : failed,
                     ok ? CpuSeconds(theirs) : failed, goal, GoalSide::AtMost, 100);
    AddMeasuredRatio("info_" + key + "_peak_memory_vs_xyconv", ok ? PeakMemory(ours) : failed,
                     ok ? PeakMemory(theirs) : failed, goal < 1 ? 1.0 : 1.5, GoalSide::AtMost, 5);
}

} // namespace

int main(int argc, char** argv) {
    AddComparison("uxd", DORVANE_BENCH_UXD, 0.6);
    // A file of another instrument is read by xylib in the reader process that dorvane starts,
    // a start much like xyconv's own: together at most twice xyconv.
    AddComparison("xrdml", DORVANE_BENCH_XRDML, 2.0);
    return RunFiguresAndRatios(argc, argv);
}
