// "dorvane --export OUT.png INPUT" as a whole process (through "dorvane", painted and encoded by
// "dorvane-qt") against export_reference, a minimal Qt program that paints the same curve, frame
// and numbers and writes a PNG as Qt does by default; started alternately on the offscreen
// platform. The check line gives both files' sizes.

#include "bench_process.h"
#include "bench_ratios.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dorvane::bench;

struct Side {
    std::string name;
    std::string program;
    std::vector<std::string> args;
    std::string out;
};

RunResult RunOnce(const Side& side) {
    static const std::vector<std::string> env =
        EnvironmentWithout({"QT_QPA_PLATFORM"}, {"QT_QPA_PLATFORM=offscreen"});
    return RunProcess(side.program, side.args, env, 20000);
}

Measure Seconds(const Side& side) {
    return [side] {
        const RunResult r = RunOnce(side);
        return r.ok ? r.seconds : NAN;
    };
}

bool Check(const Side& side) {
    RunOnce(side); // fills the file and font caches
    const RunResult r = RunOnce(side);
    std::error_code ec;
    const auto size = std::filesystem::file_size(side.out, ec);
    if (r.ok && !ec)
        std::printf("check export/%-10s ok (%.0f ms, %.1f kB written)\n", side.name.c_str(),
                    r.seconds * 1e3, static_cast<double>(size) / 1024);
    else
        std::printf("check export/%-10s failed - %s\n", side.name.c_str(), side.program.c_str());
    std::fflush(stdout);
    return r.ok && !ec;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("dorvane-bench-export-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string ours = (folder / "dorvane.png").string();
    const std::string theirs = (folder / "reference.png").string();
    const Side dorvane{"dorvane", DORVANE_EXE, {"--export", ours, DORVANE_BENCH_SAMPLE}, ours};
    const Side reference{
        "reference", DORVANE_EXPORT_REFERENCE, {theirs, DORVANE_BENCH_SAMPLE}, theirs};
    const bool ok = Check(dorvane) & Check(reference);
    const Measure failed = [] { return NAN; };
    AddMeasuredRatio("export_png_vs_qt_reference", ok ? Seconds(dorvane) : failed,
                     ok ? Seconds(reference) : failed, 1.1, GoalSide::AtMost, 20);
    const int code = RunFiguresAndRatios(argc, argv);
    std::filesystem::remove_all(folder);
    return code;
}
