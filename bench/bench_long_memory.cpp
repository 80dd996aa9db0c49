// The peak memory of the whole program with fifteen scans of 65,536 points open: "dorvane
// --export" drawing all fifteen into a full-screen picture, against the same with fifteen scans
// of 4001 points. A program of its own, because a child's peak counts the memory of the process
// that starts it.

#include "bench_long.h"
#include "bench_process.h"
#include "bench_ratios.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

std::vector<std::string> ExportArgs(const std::filesystem::path& out,
                                    const std::vector<std::filesystem::path>& inputs) {
    std::vector<std::string> args{"--export", out.string(), "--size", "1920x1080"};
    for (const auto& p : inputs)
        args.push_back(p.string());
    return args;
}

Measure ExportPeakMemory(const std::vector<std::string>& args) {
    static const std::vector<std::string> env =
        EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY"}, {"QT_QPA_PLATFORM=offscreen"});
    return [args] {
        const RunResult r = RunProcess(DORVANE_EXE, args, env, 60000);
        return r.ok ? r.peakKb : NAN;
    };
}

void CheckExport(const char* name, const std::vector<std::string>& args) {
    const double kb = ExportPeakMemory(args)();
    if (std::isnan(kb))
        std::printf("check long/%-16s failed\n", name);
    else
        std::printf("check long/%-16s ok (%.1f MB peak)\n", name, kb / 1024);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    TemporaryFolder folder;
    const auto longExport =
        ExportArgs(folder.path / "long.png", WriteScans(folder.path, MaxLongPoints));
    const auto shortExport =
        ExportArgs(folder.path / "short.png", WriteScans(folder.path, CountSlots));
    CheckExport("export_15x65536", longExport);
    CheckExport("export_15x4001", shortExport);
    // The arrays of fifteen long patterns take 7.5 MB; the rest is the program and its picture.
    AddMeasuredRatio("export_15x65536_peak_memory_vs_15x4001", ExportPeakMemory(longExport),
                     ExportPeakMemory(shortExport), 1.5, GoalSide::AtMost, 3);
    return RunFiguresAndRatios(argc, argv);
}
