#pragma once
// A main window for the "Simulate mixed layers" window's tests.

#include "methods/MixedLayerModel.h"
#include "support/RecordingUiHost.h"

#include <cmath>
#include <memory>
#include <vector>

namespace dorvane::test {

// A main window with the patterns of a list, a chart on their grid, and what was asked of it.
class FakeMixedLayerHost : public TMixedLayerHost {
  public:
    FakeMixedLayerHost() {
        Wykres.Start2Theta = 2.0;
        Wykres.Step = 0.02;
        Wykres.PointCount = 1401;
        Wykres.FirstPoint = 100; // zoomed to 4°…30°
        Wykres.LastPoint = 1400;
    }
    UiHost& Ui() override { return Messages; }
    int DiffractogramCount() override { return int(Patterns.size()); }
    const TDyfraktogram& Diffractogram(int i) override { return *Patterns[i]; }
    const TWykresPaintBox& Chart() override { return Wykres; }
    void ShowSimulatedCurve(const std::vector<int32_t>& counts, int index) override {
        Shown = counts;
        ShownOver = index;
        ++Shows;
    }
    bool AddPattern(std::unique_ptr<TDyfraktogram> p, int like) override {
        Added.push_back(std::move(p));
        AddedLike = like;
        return true;
    }

    // A pattern simulated from params, exactly (no noise).
    void AddSimulated(const TMixedLayerParams& params) {
        TMixedLayerSimulator sim;
        std::vector<double> y;
        sim.Simulate(params, TMixedLayerModel::GridOf(Wykres), y);
        auto d = std::make_unique<TDyfraktogram>();
        for (size_t i = 0; i < y.size(); ++i)
            d->Counts[i] = static_cast<int32_t>(std::lround(y[i]));
        d->LBCorrected = true;
        Patterns.push_back(std::move(d));
    }

    TWykresPaintBox Wykres;
    std::vector<std::unique_ptr<TDyfraktogram>> Patterns;
    RecordingUiHost Messages;
    std::vector<int32_t> Shown;
    int ShownOver = -2;
    int Shows = 0;
    std::vector<std::unique_ptr<TDyfraktogram>> Added;
    int AddedLike = -2;
};

} // namespace dorvane::test
