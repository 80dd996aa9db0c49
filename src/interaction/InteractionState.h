#pragma once
// The armed commands and the state of the mouse gesture on the chart. Plain flags, all false
// at start-up; the mouse handlers and the arming commands change them.

#include <cstdint>

namespace dorvane {

struct TInteractionState {
    // Mode flags.
    bool SelectionArmed = false;
    bool LabelMode = false;
    bool PointParamMode = false;
    bool ReferenceLineMode = false;
    bool PeakParamMode = false;
    bool SmectiteMctMode = false;
    bool IlliteMctMode = false;
    bool SeriesMode = false;
    bool CutOffMode = false;
    bool BwaMode = false;
    bool OrderingMode = false;
    bool MeringMode = false;

    // Gesture state.
    bool ZoomBandActive = false;
    bool SelectionBandActive = false;
    int32_t BandStartX = 0;
    int32_t BandEndX = 0;
    int32_t BandY = 0;
    bool PlacingNewDescription = false;
    bool MovingDescription = false;
    bool PlacingLegend = false;
    bool LegendAwaitingClick = false;
    bool MeasuredAwaitingClick = false;
    bool MovingDLines = false;
    bool DraggedOutside = false;
    int32_t HitDescriptionIndex = -1;
    int32_t HitDLineIndex = 0;
    int32_t HitPhaseIndex = 0;
    int32_t HitRefLineIndex = -1;
    int32_t HitCurveIndex = 0;
    int32_t ReflectionOrder = 1;
};

} // namespace dorvane
