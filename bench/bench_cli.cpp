// The command line's answers as whole processes: "dorvane --info FILE" against xylib's own
// converter writing the same file's data to stdout ("xyconv FILE -"), started alternately; the
// time from start to exit and the peak resident memory. On a .uxd file, an .xrdml file and a
// Bruker RAW file (all read by our own readers). Then "dorvane --measure" over 1,000 RAW files
// against "xyconv -m" converting the same files.

#include "bench_files.h"
#include "bench_process.h"
#include "bench_ratios.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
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

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-cli-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// "--measure" of one peak over many RAW files against xyconv converting them (-m): both read
// every file, one process each side.
void AddBatchComparison(const std::filesystem::path& folder, int files, double goal) {
    const std::string raw = BrukerRawV3(MakeBenchCounts());
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) {
        const std::filesystem::path p = folder / ("scan" + std::to_string(i) + ".raw");
        std::ofstream(p, std::ios::binary) << raw;
        names.push_back(p.string());
    }
    std::filesystem::create_directory(folder / "xy");
    std::vector<std::string> measure = {"--measure", "30", "31"};
    measure.insert(measure.end(), names.begin(), names.end());
    std::vector<std::string> convert = {"-m", (folder / "xy").string()};
    convert.insert(convert.end(), names.begin(), names.end());
    const Side ours{"measure_raw", DORVANE_EXE, measure};
    const Side theirs{"xyconv_m_raw", DORVANE_XYCONV, convert};
    const bool ok = Check(ours) & Check(theirs);
    const Measure failed = [] { return NAN; };
    AddMeasuredRatio("measure_" + std::to_string(files) + "_raw_vs_xyconv_m",
                     ok ? Seconds(ours) : failed, ok ? Seconds(theirs) : failed, goal,
                     GoalSide::AtMost, 10);
}

} // namespace

int main(int argc, char** argv) {
    BenchFolder folder;
    const std::filesystem::path raw = folder.path / "bench.raw";
    std::ofstream(raw, std::ios::binary) << BrukerRawV3(MakeBenchCounts());
    AddComparison("uxd", DORVANE_BENCH_UXD, 0.6);
    // The keyword layout of today's converters.
    const std::filesystem::path uxd = folder.path / "bench_keywords.uxd";
    std::ofstream(uxd, std::ios::binary) << UxdKeywordText(MakeBenchCounts());
    AddComparison("uxd_keywords", uxd.string(), 0.6);
    // A measurement of 4,001 points, as the instruments write them.
    const std::filesystem::path xrdml = folder.path / "bench.xrdml";
    std::ofstream(xrdml) << XrdmlText(MakeBenchCounts());
    AddComparison("xrdml", xrdml.string(), 0.6);
    AddComparison("raw", raw.string(), 0.6);
    AddBatchComparison(folder.path, 1000, 0.5);
    return RunFiguresAndRatios(argc, argv);
}
