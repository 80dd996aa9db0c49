// Reading speed of every pattern format, against a bare std::from_chars parse of the same numbers
// (from memory, and with the file read like the reader reads it) and against xylib on the
// formats both read. The input is written into a temporary folder at start.

#include "bench_files.h"
#include "bench_ratios.h"

#include "core/OpenDiffractogram.h"
#include "core/ReaderProcess.h"
#include "core/SafeFile.h"
#include "core/XylibReader.h"

#include <benchmark/benchmark.h>
#include <xylib/xylib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int Limit = 4000;

class QuietHost : public TUiHost {
  public:
    void MessageBox(const std::string& text, const std::string& title) override {
        last = title + ": " + text;
    }
    std::string last;
};

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-bench-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Each work owns its buffers, so a call does what a caller of the reader does: open, read, close.
Work ReaderWork(const BenchFile& f) {
    struct State {
        TOpenDiffractogram dialog;
        QuietHost host;
        std::vector<int32_t> values = std::vector<int32_t>(Limit + 1);
    };
    auto s = std::make_shared<State>();
    s->dialog.FileName = f.path.string();
    return [s] {
        const bool ok =
            s->dialog.ReadDiffractogram(s->values.data(), Limit, TOpenWording::Dialog, s->host)
                .has_value();
        benchmark::DoNotOptimize(s->values.data());
        return ok;
    };
}

Work MemoryParseWork(const BenchFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Limit + 1);
    const std::string_view data = std::string_view(f.text).substr(f.dataStart);
    const DataLayout* layout = &f.layout;
    return [values, data, layout] {
        const int stored = ParseDataSection(data, *layout, values->data(), Limit);
        benchmark::DoNotOptimize(values->data());
        return stored >= 0;
    };
}

Work FileParseWork(const BenchFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Limit + 1);
    const BenchFile* file = &f;
    return [values, file] {
        const std::string bytes = ReadFileBytes(file->path);
        if (bytes.size() < file->dataStart) return false;
        const int stored = ParseDataSection(std::string_view(bytes).substr(file->dataStart),
                                            file->layout, values->data(), Limit);
        benchmark::DoNotOptimize(values->data());
        return stored >= 0;
    };
}

// The format xylib picks for the file, resolved once so the timed calls do not guess.
std::string XylibFormatOf(const BenchFile& f) {
    std::ifstream in(f.path, std::ios::binary);
    const xylib::FormatInfo* info = xylib::guess_filetype(f.path.string(), in, nullptr);
    return info ? info->name : "";
}

Work XylibWork(const BenchFile& f, const std::string& format) {
    const std::string path = f.path.string();
    const int points = static_cast<int>(f.expected.size());
    return [path, format, points] {
        try {
            std::unique_ptr<xylib::DataSet> data(xylib::load_file(path, format));
            const xylib::Block* block = data->get_block(0);
            const int read = block->get_point_count();
            if (read < points) return false;
            benchmark::DoNotOptimize(block->get_column(2).get_value(read - 1));
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "xylib on %s: %s\n", path.c_str(), e.what());
            return false;
        }
    };
}

// A reader that is fast but wrong is no result: check every file once before timing.
void CheckReaders(const std::vector<BenchFile>& files, const std::vector<int32_t>& counts) {
    for (const BenchFile& f : files) {
        TOpenDiffractogram dialog;
        dialog.FileName = f.path.string();
        QuietHost host;
        std::vector<int32_t> values(Limit + 1, -7);
        std::string problem;
        const auto header =
            dialog.ReadDiffractogram(values.data(), Limit, TOpenWording::Dialog, host);
        if (!header) {
            problem = "returned false (" + host.last + ")";
        } else if (header->LastIndex + 1 != static_cast<int>(f.expected.size())) {
            problem = "read " + std::to_string(header->LastIndex + 1) + " points, expected " +
                      std::to_string(f.expected.size());
        } else if (header->ReadStart != BenchStart ||
                   std::abs(header->ReadStep - BenchStep) > 1e-9) {
            problem = "wrong start or step";
        } else {
            for (std::size_t i = 0; i < f.expected.size() && problem.empty(); ++i)
                if (values[i] != f.expected[i])
                    problem = "point " + std::to_string(i) + " is " + std::to_string(values[i]) +
                              ", expected " + std::to_string(f.expected[i]);
        }
        std::vector<int32_t> parsed(Limit + 1);
        const int stored = ParseDataSection(std::string_view(f.text).substr(f.dataStart), f.layout,
                                            parsed.data(), Limit);
        if (stored != BenchPoints || !std::equal(counts.begin(), counts.end(), parsed.begin()))
            problem += " (the bare parse of this file is wrong too)";
        std::printf("check read/%-10s %s\n", f.key.c_str(),
                    problem.empty() ? "ok" : problem.c_str());
    }
    std::fflush(stdout);
}

// The time an open of a file of another instrument gains by reading it in the reader program:
// File › Open's whole read (file, reader process, answer) against the same file read with
// xylib in this process, alternately, medians of many calls. Printed as
//   ADDED <name> <milliseconds> <goal milliseconds>
// and as a MISSED line when over the goal.
void MeasureReaderProcessCost(const BenchFile& f) {
    TOpenDiffractogram dialog;
    dialog.FileName = f.path.string();
    QuietHost host;
    std::vector<int32_t> values(Limit + 1);
    const auto inProcess = [&] {
        std::string bytes;
        if (ReadRegularFile(f.path.string(), MaxDiffractogramFileBytes, bytes) != TFileRead::Read)
            return false;
        return ReadDiffractogramWithXylib(bytes, f.path.string(), values.data(), Limit).Ok;
    };
    const auto throughReader = [&] {
        return dialog.ReadDiffractogram(values.data(), Limit, TOpenWording::Dialog, host)
            .has_value();
    };
    if (!inProcess() || !throughReader()) {
        std::printf(
            "ADDED open_%s_through_reader nan 5\nMISSED open_%s_through_reader nan 5 (%s)\n",
            f.key.c_str(), f.key.c_str(), host.last.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, theirs;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Clock::now();
        throughReader();
        const auto t1 = Clock::now();
        inProcess();
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double added = median(ours) - median(theirs);
    std::printf("open/%s through the reader %.3f ms, in this process %.3f ms\n", f.key.c_str(),
                median(ours), median(theirs));
    std::printf("ADDED open_%s_through_reader %.3f 5\n", f.key.c_str(), added);
    if (added > 5) std::printf("MISSED open_%s_through_reader %.3f 5\n", f.key.c_str(), added);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    SetReaderProgram(DORVANE_READER_PROGRAM);
    TemporaryFolder folder;
    const std::vector<int32_t> counts = MakeBenchCounts();
    std::vector<BenchFile> files = MakeBenchFiles(counts);
    std::vector<BenchFile> others{MakeTwoColumnFile(counts)};
    WriteBenchFiles(folder.path, files);
    WriteBenchFiles(folder.path, others);
    CheckReaders(files, counts);
    MeasureReaderProcessCost(others.front());

    for (const BenchFile& f : files) {
        const int points = static_cast<int>(f.expected.size());
        const Work read = ReaderWork(f);
        const Work memory = MemoryParseWork(f);
        const Work file = FileParseWork(f);
        AddFigure("read/" + f.key, read, points);
        AddFigure("from_chars/" + f.key, memory, points);
        AddFigure("file_from_chars/" + f.key, file, points);
        AddRatio("read_" + f.key + "_vs_from_chars", read, memory, 2, GoalSide::AtMost);
        AddRatio("read_" + f.key + "_vs_file_from_chars", read, file, 2, GoalSide::AtMost);
    }

    // xylib against our reader of the same points: the two header formats it shares with us,
    // and its plain two-column text against our two-column ".ex".
    auto find = [&](const std::string& key) -> const BenchFile& {
        for (const BenchFile& f : files)
            if (f.key == key) return f;
        throw std::logic_error("no bench file " + key);
    };
    const BenchFile& twoColumns = others.front();
    for (const BenchFile* f : {&find("uxd"), &find("udf"), &twoColumns}) {
        const Work xylibRead = XylibWork(*f, f == &twoColumns ? "text" : XylibFormatOf(*f));
        const BenchFile& ours = f == &twoColumns ? find("ex") : *f;
        AddFigure("xylib/" + f->key, xylibRead, static_cast<int>(f->expected.size()));
        AddRatio("xylib_" + f->key + "_vs_read_" + ours.key, xylibRead, ReaderWork(ours), 1,
                 GoalSide::AtLeast);
    }

    return RunFiguresAndRatios(argc, argv);
}
