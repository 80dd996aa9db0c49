/*
 * Zooms or pans the chart by the wheel's turn and, only if the view changed, repaints it and
 * refreshes the read-out, since the pointer now lies over another angle.
 */
#include "interaction/ChartWheel.h"

#include "chart/WheelZoom.h"
#include "interaction/ChartMouse.h"

namespace dorvane {

void ChartMouseWheel(TProgramState& state, TUiHost& host, int x, int y, double notches, bool pan) {
    if (state.DiffractogramCount == 0 || GestureInProgress(state.Interaction)) return;
    TChart& w = state.Chart;
    const bool changed = pan ? WheelPan(w, notches) : WheelZoom(w, x, notches);
    if (!changed) return;
    host.FullRepaint();
    if (InReadOutArea(state, x, y)) host.SetStatusText(ReadOutPanel, ReadOutText(state, x, y));
}

} // namespace dorvane
