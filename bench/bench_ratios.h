#pragma once
// Figures and ratios for the bench_* programs. Each program registers units of work: a figure
// times one of them alone; a ratio times two of them alternately, call by call, so that a busy
// spell on a shared machine slows both alike. After Google Benchmark's table the program prints
// one line per ratio:
//   RATIO <name> <measured> <goal>
// measured = time of the first work / time of the second (median over repetitions; "nan" when a
// work failed). A goal is met at or below it (AtMost: "ours takes at most goal times the
// baseline") or at or above it (AtLeast: "the other program takes at least goal times ours");
// each missed goal is listed again as "MISSED <name> <measured> <goal>". bench.sh collects
// both kinds of lines from every bench_* program.

#include <functional>
#include <string>

namespace dorvane::bench {

// One call of the work; false when it failed (the benchmark then reports an error).
using Work = std::function<bool()>;

enum class GoalSide { AtMost, AtLeast };

// A benchmark named name that repeats work; items is the number of points one call handles.
void AddFigure(const std::string& name, Work work, int items);

// A benchmark named "ratio/<name>" alternating first and second.
void AddRatio(const std::string& name, Work first, Work second, double goal, GoalSide side);

// One reading of a quantity (a peak memory, the time of a child process); NAN when it failed.
using Measure = std::function<double()>;

// A benchmark named "ratio/<name>" reading first and second alternately, a fixed number of
// pairs per repetition, for readings too slow or too coarse to repeat until a minimum time;
// the ratio is that of the sums. The counters "first" and "second" show the means.
void AddMeasuredRatio(const std::string& name, Measure first, Measure second, double goal,
                      GoalSide side, int iterations);

// Initialises Google Benchmark with argc/argv, runs what is registered, prints the ratios.
int RunFiguresAndRatios(int argc, char** argv);

} // namespace dorvane::bench
