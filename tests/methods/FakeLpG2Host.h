#pragma once
// A main window for the LpG2 window's tests: one pattern, a chart, a selection, and counters of
// what the window asked for.

#include "methods/LpG2Model.h"
#include "support/RecordingUiHost.h"

#include <memory>
#include <vector>

namespace dorvane::test {

class FakeLpG2Host : public TLpG2Host {
  public:
    FakeLpG2Host() : Pattern(std::make_unique<TDyfraktogram>()) {
        Wykres.Start2Theta = 2.0;
        Wykres.Step = 0.02;
        Wykres.PointCount = 1001;
        Wykres.Wavelength = 1.5418;
    }

    // Puts the selection's maximum at the point whose d is nearest to d.
    void PeakAtD(double d) {
        Selection.PeakMaxIndex =
            static_cast<int>((Wykres.DToAngle(d) - Wykres.Start2Theta) / Wykres.Step + 0.5);
    }

    TDyfraktogram* CurrentDiffractogram() override { return HasPattern ? Pattern.get() : nullptr; }
    const TWykresPaintBox& Chart() override { return Wykres; }
    const TPeakSelection& PeakSelection() override { return Selection; }
    int SmoothHalfWidth() override { return Smoothing; }
    UiHost& Ui() override { return Messages; }
    void EnableMainWindow(bool enabled) override { MainWindowEnabled = enabled; }
    void UpdateMenus() override { ++MenuUpdates; }
    void MainFormResize() override { ++Resizes; }
    std::span<const TOrderingEntry> OrderingList() override { return Ordering; }

    std::unique_ptr<TDyfraktogram> Pattern;
    bool HasPattern = true;
    TWykresPaintBox Wykres;
    TPeakSelection Selection;
    int Smoothing = 0;
    RecordingUiHost Messages;
    bool MainWindowEnabled = true;
    int MenuUpdates = 0;
    int Resizes = 0;
    std::vector<TOrderingEntry> Ordering;
};

} // namespace dorvane::test
