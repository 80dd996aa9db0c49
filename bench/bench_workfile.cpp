// The step Undo records after a change of fifteen patterns of 65,536 points (one point of one
// pattern changed), against writing the same work file into memory, and the memory its steps
// take. Saving and loading a work file of fifteen patterns of 4001 points, against writing and
// reading the same numbers with a bare std::to_chars / std::from_chars loop, and the save
// to the disk with its sync. The unsaved-work check (the digest of what Save work would write,
// taken after every click and key) at 4001 and 65,536 points, against one bare hash of the
// same intensities.

#include "bench_ratios.h"

#include "app/WorkHistory.h"
#include "state/ProgramState.h"
#include "workfile/WorkChanges.h"
#include "workfile/WorkFile.h"
#include "workfile/WorkFileOutput.h"
#include "workfile/WorkFileReader.h"
#include "workfile/WorkFileWriter.h"

#include <benchmark/benchmark.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int Points = CountSlots;
constexpr int Values = MaxDiffractograms * Points;

class MemoryOutput : public TWorkFileOutput {
  public:
    std::string Bytes;
    bool Open(const std::string&) override { return true; }
    bool Write(std::string_view bytes) override {
        Bytes.append(bytes);
        return true;
    }
    bool Commit() override { return true; }
    void Discard() override { Bytes.clear(); }
    int Error() const override { return 0; }
};

class QuietHost : public TUiHost {
  public:
    void MessageBox(const std::string&, const std::string&) override {}
};

constexpr int LongPoints = MaxLongPoints;

std::unique_ptr<TProgramState> FullWork(int points = Points) {
    auto state = std::make_unique<TProgramState>();
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int32_t> count(0, 250000);
    TChart& w = state->Chart;
    w.PointCount = points;
    w.Start2Theta = 2.0;
    w.Step = 0.005;
    w.End2Theta = (points - 1) * w.Step + w.Start2Theta;
    w.FullMax = 260000;
    for (int i = 0; i < MaxDiffractograms; ++i) {
        auto d = std::make_unique<TDiffractogram>();
        ResizeCounts(*d, points);
        d->SampleName = "pattern " + std::to_string(i + 1);
        d->Scale = 1.0;
        d->MultiplyFactor = 1.0;
        for (int j = 0; j < points; ++j)
            d->Counts[static_cast<size_t>(j)] = count(rng);
        state->Diffractograms[i] = std::move(d);
    }
    state->DiffractogramCount = MaxDiffractograms;
    for (int i = 0; i < 20; ++i) {
        auto d = std::make_unique<TDescription>(okPeak);
        d->Lines = {"d = 3.34 A", "H = 1200", "A = 5400"};
        state->Descriptions[i] = std::move(d);
    }
    state->DescriptionCount = 20;
    return state;
}

std::vector<int32_t> AllCounts(const TProgramState& state) {
    const int points = state.Chart.PointCount;
    std::vector<int32_t> values;
    for (int i = 0; i < MaxDiffractograms; ++i)
        values.insert(values.end(), state.Diffractograms[i]->Counts.begin(),
                      state.Diffractograms[i]->Counts.begin() + points);
    return values;
}

// The check the window makes after a click, on a work that has not changed.
Work UnsavedCheck(const std::shared_ptr<TProgramState>& work) {
    RememberWorkAsSaved(*work);
    return [work] {
        RefreshWorkModified(*work);
        return !work->WorkModified;
    };
}

// One hash of the intensities the check covers, laid out in one block.
Work BareHash(const TProgramState& work) {
    const auto values = std::make_shared<const std::vector<int32_t>>(AllCounts(work));
    return [values] {
        const uint64_t h = XXH3_64bits(values->data(), values->size() * sizeof(int32_t));
        benchmark::DoNotOptimize(h);
        return true;
    };
}

// A change of one point of one pattern, then the step Undo records for it.
Work UndoStep(const std::shared_ptr<TProgramState>& work) {
    StartWorkJournal(*work);
    auto next = std::make_shared<int>(0);
    return [work, next] {
        const int n = (*next)++;
        TDiffractogram& d = *work->Diffractograms[n % MaxDiffractograms];
        d.Counts[static_cast<size_t>((n * 7919) % work->Chart.PointCount)] += 1;
        return RecordWorkChange(*work, "bench step");
    };
}

Work SaveToMemory(const std::shared_ptr<TProgramState>& work) {
    return [work] {
        MemoryOutput out;
        WriteWorkFile(*work, out);
        benchmark::DoNotOptimize(out.Bytes.data());
        return !out.Bytes.empty();
    };
}

// What MaxSteps steps of one-point changes take, against the work file itself.
void PrintUndoMemory() {
    const std::shared_ptr<TProgramState> work = FullWork(LongPoints);
    const Work step = UndoStep(work);
    for (int i = 0; i < TWorkJournal::MaxSteps; ++i)
        step();
    const double text = static_cast<double>(WorkText(*work).size());
    const double stored = static_cast<double>(work->Journal.StoredBytes());
    std::printf("MEMORY undo_%d_steps_15x65536 %.1f MiB (%.2f times the work file of %.1f MiB; "
                "bound %zu MiB)\n",
                work->Journal.UndoSteps(), stored / (1 << 20), stored / text, text / (1 << 20),
                TWorkJournal::MaxBytes >> 20);
}

} // namespace

int main(int argc, char** argv) {
    PrintUndoMemory();
    const std::shared_ptr<const TProgramState> work = FullWork();
    const auto numbers = std::make_shared<const std::vector<int32_t>>(AllCounts(*work));
    auto file = std::make_shared<MemoryOutput>();
    WriteWorkFile(*work, *file);
    const auto bytes = std::make_shared<const std::string>(file->Bytes);

    // The bare loop's text: the same numbers, two spaces after each.
    auto bare = std::make_shared<std::string>();
    for (int32_t v : *numbers)
        bare->append(std::to_string(v)).append("  ");
    const auto bareText = std::make_shared<const std::string>(*bare);

    // A load that is fast but wrong is no result.
    {
        TProgramState loaded;
        QuietHost host;
        if (!LoadWorkFileBytes(loaded, host, *bytes, "bench.dvw") ||
            AllCounts(loaded) != *numbers) {
            std::fprintf(stderr, "the work file does not load back\n");
            return 1;
        }
    }

    auto out = std::make_shared<MemoryOutput>();
    const Work save = [work, out] {
        out->Bytes.clear();
        WriteWorkFile(*work, *out);
        benchmark::DoNotOptimize(out->Bytes.data());
        return !out->Bytes.empty();
    };
    auto text = std::make_shared<std::string>();
    const Work bareSave = [numbers, text] {
        text->clear();
        char buffer[16];
        for (int32_t v : *numbers) {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
            text->append(buffer, r.ptr).append("  ");
        }
        benchmark::DoNotOptimize(text->data());
        return !text->empty();
    };
    const Work load = [bytes] {
        TProgramState state;
        QuietHost host;
        const bool ok = LoadWorkFileBytes(state, host, *bytes, "bench.dvw");
        benchmark::DoNotOptimize(state.Diffractograms[0].get());
        return ok;
    };
    auto parsed = std::make_shared<std::vector<int32_t>>(Values);
    const Work bareLoad = [bareText, parsed] {
        const char* p = bareText->data();
        const char* end = p + bareText->size();
        for (int32_t& v : *parsed) {
            while (p < end && *p == ' ')
                ++p;
            const auto r = std::from_chars(p, end, v);
            if (r.ec != std::errc()) return false;
            p = r.ptr;
        }
        benchmark::DoNotOptimize(parsed->data());
        return true;
    };

    std::string folder = (std::filesystem::temp_directory_path() / "dorvane-bench-XXXXXX");
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
    const std::string target = folder + "/bench.dvw";
    const Work saveToDisk = [work, target] {
        TAtomicFileOutput disk;
        if (!disk.Open(target)) return false;
        WriteWorkFile(*work, disk);
        return disk.Commit();
    };

    AddFigure("workfile/save_15x4001", save, Values);
    AddFigure("workfile/bare_to_chars_15x4001", bareSave, Values);
    AddFigure("workfile/load_15x4001", load, Values);
    AddFigure("workfile/bare_from_chars_15x4001", bareLoad, Values);
    AddFigure("workfile/save_to_disk_synced_15x4001", saveToDisk, Values);
    AddRatio("workfile_save_vs_to_chars", save, bareSave, 3, GoalSide::AtMost);
    AddRatio("workfile_load_vs_from_chars", load, bareLoad, 3, GoalSide::AtMost);

    const std::shared_ptr<TProgramState> shortWork = FullWork();
    const std::shared_ptr<TProgramState> longWork = FullWork(LongPoints);
    const Work shortCheck = UnsavedCheck(shortWork);
    const Work longCheck = UnsavedCheck(longWork);
    const Work shortHash = BareHash(*shortWork);
    const Work longHash = BareHash(*longWork);
    AddFigure("workfile/unsaved_check_15x4001", shortCheck, Values);
    AddFigure("workfile/bare_hash_15x4001", shortHash, Values);
    AddFigure("workfile/unsaved_check_15x65536", longCheck, MaxDiffractograms * LongPoints);
    AddFigure("workfile/bare_hash_15x65536", longHash, MaxDiffractograms * LongPoints);
    AddRatio("unsaved_check_vs_bare_hash_15x4001", shortCheck, shortHash, 2, GoalSide::AtMost);
    AddRatio("unsaved_check_vs_bare_hash_15x65536", longCheck, longHash, 2, GoalSide::AtMost);

    const std::shared_ptr<TProgramState> undoWork = FullWork(LongPoints);
    const Work undoStep = UndoStep(undoWork);
    const Work saveLong = SaveToMemory(undoWork);
    AddFigure("workfile/undo_step_15x65536", undoStep, MaxDiffractograms * LongPoints);
    AddFigure("workfile/save_to_memory_15x65536", saveLong, MaxDiffractograms * LongPoints);
    AddRatio("undo_step_vs_save_to_memory_15x65536", undoStep, saveLong, 2, GoalSide::AtMost);

    const int result = RunFiguresAndRatios(argc, argv);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return result;
}
