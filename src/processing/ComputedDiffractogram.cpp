#include "processing/ComputedDiffractogram.h"

#include "processing/Smoothing.h"
#include "state/AfterChange.h"

#include <utility>

namespace dorvane {

bool AddComputedDiffractogram(TProgramState& state, TUiHost& host,
                              std::unique_ptr<TDiffractogram> pattern, int like) {
    const int count = state.DiffractogramCount;
    if (!pattern || count < 1 || like < 0 || like >= count) return false;
    if (count >= MaxDiffractograms) {
        host.MessageBox("No room for another diffractogram (at most 15 are open)", "Sorry");
        return false;
    }
    UncheckWorkingArea(state, host);
    const TDiffractogram& model = *state.Diffractograms[like];
    TDiffractogram& d = *pattern;
    d.Offset = model.Offset;
    d.Scale = model.Scale;
    d.MultiplyFactor = model.MultiplyFactor;
    d.MultiplyFrom = model.MultiplyFrom;
    d.LBCorrected = model.LBCorrected;
    state.Diffractograms[count] = std::move(pattern);
    ApplySmoothing(d, state.SmoothHalfWidth, state.Chart.PointCount);
    state.DiffractogramCount = count + 1;
    ComputeFullMax(state, count + 1);
    UpdateTitle(state, host);
    UpdateMenus(state, host);
    WindowResize(state, host);
    return true;
}

void ForgetSimulatedCurvesFrom(TProgramState& state, int first) {
    if (state.SimulatedCurveOver >= first) {
        // The second pattern's curve belongs to the same simulation.
        state.SimulatedCurve.clear();
        state.SimulatedCurveOver = -1;
        state.SecondSimulatedCurve.clear();
        state.SecondSimulatedCurveOver = -1;
        ++state.SimulatedDiffractogramsClosed;
    }
    if (state.SecondSimulatedCurveOver >= first) {
        state.SecondSimulatedCurve.clear();
        state.SecondSimulatedCurveOver = -1;
        ++state.SecondSimulatedDiffractogramsClosed;
    }
}

} // namespace dorvane
