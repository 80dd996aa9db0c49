// Start-up of the program's window up to the first painted chart, with a sample named on the
// command line, against a plain Qt window with the same menu bar and one polyline
// (startup_reference): the time from start to exit, and the peak resident memory. Both run
// on the offscreen platform (unless QT_QPA_PLATFORM names another) and end right after their
// first paint.
//
// The program timed is startup_probe, the window's start-up as the Qt program's main() does
// it, started as a user starts it: through a copy of "dorvane" beside it. A program of
// one's own that ends after its first paint when DORVANE_QUIT_AFTER_PAINT is set can take its
// place: DORVANE_STARTUP_PROGRAM=path.

#include "bench_process.h"
#include "bench_ratios.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace dorvane::bench;

RunResult RunOnce(const std::string& program, const std::vector<std::string>& args) {
    static const std::vector<std::string> env = EnvironmentWithout(
        {"QT_QPA_PLATFORM", "DORVANE_QUIT_AFTER_PAINT"},
        {std::string("QT_QPA_PLATFORM=") +
             (std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen"),
         "DORVANE_QUIT_AFTER_PAINT=1"});
    return RunProcess(program, args, env);
}

struct Side {
    std::string name;
    std::string program;
    std::vector<std::string> args;
};

Work StartWork(const Side& side) {
    return [side] { return RunOnce(side.program, side.args).ok; };
}

Measure StartSeconds(const Side& side) {
    return [side] {
        const RunResult r = RunOnce(side.program, side.args);
        return r.ok ? r.seconds : NAN;
    };
}

Measure PeakMemory(const Side& side) {
    return [side] { return RunOnce(side.program, side.args).peakKb; };
}

// The time of one start, by the clock: the waiting parent itself uses almost no CPU time.
void AddStartFigure(const std::string& name, Work work) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [work](benchmark::State& state) {
                                     for (auto _ : state)
                                         if (!work()) {
                                             state.SkipWithError("the start failed");
                                             break;
                                         }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10);
}

// A side that does not end by itself after its first paint would time the timeout.
bool Check(const Side& side) {
    RunOnce(side.program, side.args); // fills the file and font caches
    const RunResult r = RunOnce(side.program, side.args);
    if (r.ok)
        std::printf("check startup/%-10s ok (%.0f ms, %.1f MB peak)\n", side.name.c_str(),
                    r.seconds * 1e3, r.peakKb / 1024);
    else
        std::printf("check startup/%-10s did not end after its first paint (%s %d) - %s\n",
                    side.name.c_str(), WIFEXITED(r.status) ? "exit code" : "signal",
                    WIFEXITED(r.status) ? WEXITSTATUS(r.status) : WTERMSIG(r.status),
                    side.program.c_str());
    std::fflush(stdout);
    return r.ok;
}

} // namespace

int main(int argc, char** argv) {
    const char* own = std::getenv("DORVANE_STARTUP_PROGRAM");
    const Side ours{"dorvane", own && *own ? own : DORVANE_STARTUP_PROBE, {DORVANE_STARTUP_SAMPLE}};
    const Side reference{"reference", DORVANE_STARTUP_REFERENCE, {}};
    // Without both sides ending, every figure would be a timeout: report them as failed.
    const bool ok = Check(ours) & Check(reference);
    const Work never = [] { return false; };
    const Measure failed = [] { return NAN; };

    AddStartFigure("startup/dorvane_sample", ok ? StartWork(ours) : never);
    AddStartFigure("startup/reference", ok ? StartWork(reference) : never);
    AddMeasuredRatio("startup_vs_reference", ok ? StartSeconds(ours) : failed,
                     StartSeconds(reference), 1.3, GoalSide::AtMost, 10);
    // Peak resident memory in kB, as the kernel counts it for the ended child.
    AddMeasuredRatio("peak_memory_vs_reference", ok ? PeakMemory(ours) : failed,
                     PeakMemory(reference), 1.2, GoalSide::AtMost, 3);
    return RunFiguresAndRatios(argc, argv);
}
