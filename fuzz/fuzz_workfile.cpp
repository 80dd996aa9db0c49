// Loading a work file from any bytes: it either loads a state that saves and loads back to the
// same file, or ends in one of its two failures with nothing open.

#include "core/Radiation.h"
#include "minerals/BuiltInMinerals.h"
#include "state/ProgramState.h"
#include "workfile/WorkFileOutput.h"
#include "workfile/WorkFileReader.h"
#include "workfile/WorkFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dorvane;

void Check(bool ok) {
    if (!ok) std::abort();
}

class Recorder : public TUiHost {
  public:
    std::vector<std::string> Texts;
    void MessageBox(const std::string& text, const std::string&) override { Texts.push_back(text); }
};

class MemoryOutput : public TWorkFileOutput {
  public:
    std::string Bytes;
    bool Open(const std::string&) override { return true; }
    bool Write(std::string_view bytes) override {
        Bytes.append(bytes);
        return true;
    }
    bool Commit() override { return true; }
    void Discard() override {}
    int Error() const override { return 0; }
};

std::string Saved(const TProgramState& state) {
    MemoryOutput out;
    WriteWorkFile(state, out);
    return out.Bytes;
}

bool Load(TProgramState& state, Recorder& host, std::string_view bytes) {
    LoadBuiltInMinerals(state.Chart.MineralDatabase);
    return LoadWorkFileBytes(state, host, bytes, "fuzz.dvw");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TProgramState state;
    Recorder host;
    const bool loaded = Load(state, host, bytes);

    if (!loaded) {
        Check(!host.Texts.empty());
        Check(host.Texts.back() == "Old file format" || host.Texts.back() == "Out of memory");
        Check(state.DiffractogramCount == 0 && state.DescriptionCount == 0);
        for (const auto& d : state.Diffractograms)
            Check(d == nullptr);
        Check(state.Chart.DLines.Count == 0 && state.Chart.Phases.Count == 0);
        Check(state.WorkFileName.empty());
        return 0;
    }
    for (const std::string& text : host.Texts)
        Check(text.rfind("No ", 0) == 0);
    Check(state.DiffractogramCount >= 1 && state.DiffractogramCount <= MaxDiffractograms);
    Check(state.Chart.PointCount >= 2 && state.Chart.PointCount <= MaxLongPoints);
    // Arrays of the pattern's own length: never fewer slots than points, never 65,536 for a
    // short pattern.
    for (int i = 0; i < state.DiffractogramCount; ++i)
        Check(SlotCount(*state.Diffractograms[i]) ==
              std::max(state.Chart.PointCount, int32_t{CountSlots}));
    Check(state.TLampIndex >= 0 && state.TLampIndex <= LampOther);
    Check(state.DescriptionCount <= MaxDescriptions);
    Check(state.Chart.DLines.Count <= MaxDLineCount);
    Check(state.Chart.Phases.Count <= MaxPhaseCount);
    Check(state.WorkFileName == "fuzz.dvw");

    // Whatever was loaded saves to a file that loads back to the same file.
    const std::string first = Saved(state);
    TProgramState again;
    Recorder quiet;
    Check(Load(again, quiet, first));
    Check(quiet.Texts.empty());
    Check(Saved(again) == first);
    return 0;
}
