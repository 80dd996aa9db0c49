/*
 * Registers works and measures with Google Benchmark and judges the ratios once the run is over.
 * Each ratio leaves a goal in RatioGoals and a benchmark that publishes its result as the counter
 * "ratio"; RecordingReporter picks that counter up by the benchmark's name, and
 * RunFiguresAndRatios joins the two by the same name. Registration therefore has to come before
 * RunFiguresAndRatios, and the prefixed name must be the same in the goal and in the benchmark.
 */
#include "bench_ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace dorvane::bench {

namespace {

struct RatioGoal {
    std::string name;
    double goal;
    GoalSide side;
};

// Built on first use and kept in order of registration, which is also the order of the RATIO
// lines.
std::vector<RatioGoal>& RatioGoals() {
    static std::vector<RatioGoal> goals;
    return goals;
}

const std::string RatioPrefix = "ratio/";

// Shows the usual table, in the order of registration even when repetitions ran interleaved,
// and keeps each ratio benchmark's "ratio" counter (the median one when there are repetitions).
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The name without the "/iterations:N" and "/real_time" parts a fixed count adds.
            const std::string name = run.run_name.function_name;
            if (name.rfind(RatioPrefix, 0) != 0) continue;
            const auto counter = run.counters.find("ratio");
            // A failed run is recorded as NAN instead of being skipped, so that Ran still finds it
            // and the ratio is listed as missed.
            const double ratio =
                run.error_occurred || counter == run.counters.end() ? NAN : counter->second.value;
            if (run.run_type == Run::RT_Aggregate) {
                // Other aggregates, such as the mean, are passed over.
                if (run.aggregate_name == "median") medians_[name] = ratio;
            } else if (!singles_.count(name) || std::isnan(ratio)) {
                singles_[name] = ratio;
            }
        }
        // Nothing is printed yet; the runs are copied here because the table waits for Finalize.
        held_.insert(held_.end(), runs.begin(), runs.end());
    }

    void Finalize() override {
        // A stable sort by family keeps the runs of one benchmark, and the aggregates after them,
        // in the order they came.
        std::stable_sort(held_.begin(), held_.end(), [](const Run& a, const Run& b) {
            return a.family_index < b.family_index;
        });
        if (!held_.empty()) ConsoleReporter::ReportRuns(held_);
        held_.clear();
        ConsoleReporter::Finalize();
    }

    bool Ran(const std::string& name) const {
        return singles_.count(name) != 0 || medians_.count(name) != 0;
    }

    // The median wins over a single run whenever repetitions produced one.
    double RatioOf(const std::string& name) const {
        if (auto m = medians_.find(name); m != medians_.end()) return m->second;
        if (auto s = singles_.find(name); s != singles_.end()) return s->second;
        return NAN;
    }

  private:
    std::map<std::string, double> singles_;
    std::map<std::string, double> medians_;
    std::vector<Run> held_;
};

bool GoalMet(double measured, const RatioGoal& r) {
    // NAN misses the goal on either side.
    if (std::isnan(measured)) return false;
    return r.side == GoalSide::AtMost ? measured <= r.goal : measured >= r.goal;
}

double SecondsOf(const Work& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    // work() stands first so that it is run even when ok is already false; one failure keeps ok
    // false.
    ok = work() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void AddFigure(const std::string& name, Work work, int items) {
    // The lambda holds its own copy of work, since it runs long after this call has returned.
    benchmark::RegisterBenchmark(name.c_str(), [work, items](benchmark::State& state) {
        for (auto _ : state) {
            if (!work()) {
                state.SkipWithError("the work failed");
                break;
            }
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * items);
    })->Unit(benchmark::kMicrosecond);
}

void AddRatio(const std::string& name, Work first, Work second, double goal, GoalSide side) {
    RatioGoals().push_back({RatioPrefix + name, goal, side});
    benchmark::RegisterBenchmark((RatioPrefix + name).c_str(), [first,
                                                                second](benchmark::State& state) {
        double firstSeconds = 0.0;
        double secondSeconds = 0.0;
        bool ok = true;
        bool firstGoesFirst = true;
        for (auto _ : state) {
            // Alternating the order keeps either side from always finding warm caches.
            if (firstGoesFirst) {
                firstSeconds += SecondsOf(first, ok);
                secondSeconds += SecondsOf(second, ok);
            } else {
                secondSeconds += SecondsOf(second, ok);
                firstSeconds += SecondsOf(first, ok);
            }
            firstGoesFirst = !firstGoesFirst;
            if (!ok) {
                state.SkipWithError("the work failed");
                break;
            }
        }
        // The ratio is taken from the sums, not averaged over pairs: pairs of 1 s against 2 s and
        // 3 s against 2 s give 4 / 4 = 1. After a failure the reporter puts NAN in its place.
        state.counters["ratio"] = firstSeconds / secondSeconds;
    })->Unit(benchmark::kMicrosecond);
}

void AddMeasuredRatio(const std::string& name, Measure first, Measure second, double goal,
                      GoalSide side, int iterations) {
    RatioGoals().push_back({RatioPrefix + name, goal, side});
    auto run = [first, second](benchmark::State& state) {
        double firstSum = 0.0;
        double secondSum = 0.0;
        bool firstGoesFirst = true;
        for (auto _ : state) {
            // a is the reading taken first, whichever side it belongs to; the sums below sort it
            // back. In the second pair a comes from second(), so b goes to firstSum.
            const double a = firstGoesFirst ? first() : second();
            const double b = firstGoesFirst ? second() : first();
            firstSum += firstGoesFirst ? a : b;
            secondSum += firstGoesFirst ? b : a;
            firstGoesFirst = !firstGoesFirst;
            if (std::isnan(a) || std::isnan(b)) {
                state.SkipWithError("the measure failed");
                break;
            }
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["first"] = firstSum / n;
        state.counters["second"] = secondSum / n;
        state.counters["ratio"] = firstSum / secondSum;
    };
    // Real time is used because a measure may spend its time waiting for a child, which this
    // process's own processor time would not show.
    benchmark::RegisterBenchmark((RatioPrefix + name).c_str(), run)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(iterations);
}

int RunFiguresAndRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own flags out of argv, so whatever is left is unknown and
    // stops the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    std::vector<std::string> missed;
    for (const RatioGoal& r : RatioGoals()) {
        if (!reporter.Ran(r.name)) continue; // left out by a filter
        const double measured = reporter.RatioOf(r.name);
        char line[256];
        // Skipping the prefix turns "ratio/x" into "x". The same text serves RATIO and MISSED, but
        // the goal is tested on the unrounded value: 2.004 prints as 2.00 and still misses an
        // AtMost goal of 2.
        std::snprintf(line, sizeof line, "%s %.2f %g", r.name.c_str() + RatioPrefix.size(),
                      measured, r.goal);
        std::printf("RATIO %s\n", line);
        if (!GoalMet(measured, r)) missed.push_back(line);
    }
    for (const std::string& m : missed)
        std::printf("MISSED %s\n", m.c_str());
    std::fflush(stdout);
    // Missed goals do not change the exit code; the MISSED lines alone report them.
    return 0;
}

} // namespace dorvane::bench
