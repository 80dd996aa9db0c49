#include "processing/SmoothModel.h"

#include "processing/Smoothing.h"
#include "state/AfterChange.h"

#include <algorithm>

namespace dorvane {

void SmoothAll(TProgramState& state, int halfWidth) {
    state.SmoothHalfWidth = std::clamp(halfWidth, 0, SmoothDegreeCount - 1);
    const int n = std::min<int>(state.DiffractogramCount, MaxDiffractograms);
    for (int i = 0; i < n; ++i)
        if (state.Diffractograms[i])
            ApplySmoothing(*state.Diffractograms[i], state.SmoothHalfWidth, state.Chart.PointCount);
}

int SmoothShow(const TProgramState& state, TUiHost& host) {
    host.EnableMainWindow(false);
    return state.SmoothHalfWidth;
}

void SmoothOk(TProgramState& state, TUiHost& host, int selectedItem) {
    SmoothAll(state, selectedItem);
    host.EnableMainWindow(true);
    WindowResize(state, host);
}

int SmoothCancel(const TProgramState& state, TUiHost& host) {
    host.EnableMainWindow(true);
    return state.SmoothHalfWidth;
}

} // namespace dorvane
