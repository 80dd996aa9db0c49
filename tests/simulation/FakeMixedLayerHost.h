#pragma once
// The main window of the "Simulate mixed layers" window's tests.

#include "simulation/MixedLayerModel.h"
#include "state/ProgramState.h"
#include "support/RecordingUiHost.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dorvane::test {

// The program state on a grid of 2°…30° zoomed to 4°…30°, with patterns simulated exactly, and
// the repaints the curve asked for.
struct FakeMixedLayerHost : RecordingUiHost {
    FakeMixedLayerHost() {
        TChart& w = State.Chart;
        w.Start2Theta = 2.0;
        w.Step = 0.02;
        w.PointCount = 1401;
        w.FirstPoint = 100;
        w.LastPoint = 1400;
    }
    void FullRepaint() override { ++Repaints; }
    // The parameter file the Save and Load dialogs answer; empty: cancelled.
    std::string FileAnswer;
    bool ChooseFileToOpen(const std::string&, const std::string&, std::string& name) override {
        name = FileAnswer;
        return !name.empty();
    }
    bool ChooseFileToSave(const std::string&, const std::string&, std::string& name) override {
        name = FileAnswer;
        return !name.empty();
    }

    // A pattern simulated from params (no noise), appended to the open ones.
    TDiffractogram& AddSimulated(const TMixedLayerParams& params) {
        TMixedLayerSimulator sim;
        std::vector<double> y;
        sim.Simulate(params, TMixedLayerModel::GridOf(State.Chart), y);
        auto d = std::make_unique<TDiffractogram>();
        for (size_t i = 0; i < y.size(); ++i)
            d->Counts[i] = static_cast<int32_t>(std::lround(y[i]));
        d->LBCorrected = true;
        TDiffractogram& added = *d;
        State.Diffractograms[State.DiffractogramCount++] = std::move(d);
        return added;
    }
    const std::vector<int32_t>& Shown() const { return State.SimulatedCurve; }

    TProgramState State;
    int Repaints = 0;
};

} // namespace dorvane::test
