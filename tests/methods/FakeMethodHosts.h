#pragma once
// Main windows for the Méring, Illite and "Simulate mixed layers" windows' tests: they record
// message boxes and whether the window left the main window enabled.

#include "methods/IlliteModel.h"
#include "methods/MeringModel.h"
#include "simulation/MixedLayerModel.h"
#include "state/ProgramState.h"
#include "support/RecordingUiHost.h"

#include <cmath>
#include <memory>
#include <vector>

namespace dorvane::test {

struct MainWindowHost : RecordingUiHost {
    void EnableMainWindow(bool enabled) override { MainWindowEnabled = enabled; }
    bool MainWindowEnabled = true;
};

// The main window of the Méring window, with the program state whose list it shows.
struct FakeMeringHost : MainWindowHost {
    TProgramState State;
    void SetList(const std::vector<double>& list) {
        TInteractionState& s = State.Interaction;
        s.MeringCount = 0;
        for (double v : list)
            if (s.MeringCount < MaxMeringEntries) s.MeringList[s.MeringCount++] = v;
    }
};

using FakeIlliteHost = MainWindowHost;

// The main window of the "Simulate mixed layers" window: the program state on a grid of 2°…30°
// zoomed to 4°…30°, with patterns simulated exactly, and the repaints the curve asked for.
struct FakeMixedLayerHost : MainWindowHost {
    FakeMixedLayerHost() {
        TChart& w = State.Chart;
        w.Start2Theta = 2.0;
        w.Step = 0.02;
        w.PointCount = 1401;
        w.FirstPoint = 100;
        w.LastPoint = 1400;
    }
    void FullRepaint() override { ++Repaints; }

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
