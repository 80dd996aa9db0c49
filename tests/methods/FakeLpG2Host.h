#pragma once
// A main window for the LpG2 window's tests: the program state with one pattern, a chart and a
// selection, and counters of what the window asked of the main window.

#include "methods/LpG2Model.h"
#include "state/MenuState.h"
#include "support/RecordingUiHost.h"

#include <memory>
#include <vector>

namespace dorvane::test {

class FakeLpG2Host : public RecordingUiHost {
  public:
    FakeLpG2Host() {
        State.Diffractograms[0] = std::make_unique<TDiffractogram>();
        State.DiffractogramCount = 1;
        Diffractogram = State.Diffractograms[0].get();
        Chart.Start2Theta = 2.0;
        Chart.Step = 0.02;
        Chart.PointCount = 1001;
        Chart.Wavelength = 1.5418;
    }

    // Puts the selection's maximum at the point whose d is nearest to d.
    void PeakAtD(double d) {
        Selection.PeakMaxIndex =
            static_cast<int>((Chart.DToAngle(d) - Chart.Start2Theta) / Chart.Step + 0.5);
    }
    // Replaces the reflections "I/S ordering" collected.
    void SetOrdering(const std::vector<TOrderingEntry>& list) {
        TInteractionState& s = State.Interaction;
        s.OrderingCount = 0;
        for (const TOrderingEntry& e : list)
            if (s.OrderingCount < MaxOrderingEntries) s.OrderingList[s.OrderingCount++] = e;
    }

    void EnableMainWindow(bool enabled) override { MainWindowEnabled = enabled; }
    // Every menu update sets every command, Open among them.
    void SetCommandEnabled(const std::string& name, bool /*enabled*/) override {
        if (Command("Open") == name) ++MenuUpdates;
    }
    void FullRepaint() override { ++Resizes; }

    TProgramState State;
    TDiffractogram* Diffractogram = nullptr;
    TChart& Chart = State.Chart;
    TPeakSelection& Selection = State.Interaction.PeakSelection;
    bool MainWindowEnabled = true;
    int MenuUpdates = 0;
    int Resizes = 0;
};

} // namespace dorvane::test
