#pragma once
// A released selection band: the measurement of the current diffractogram between its ends
// and the hand-over to the armed command, in a fixed order: Series, I/S ordering, Méring,
// BWA, Cut off, peak description.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

// x1 <= x2 are the band's ends in pixels, y its top. Ends the band.
void ProcessSelection(TProgramState& state, TUiHost& host, int x1, int x2, int y);
// The same for a band given by its ends' angles (on the grid) and its top's intensity, as a
// band typed in gives them.
void ProcessSelectedAngles(TProgramState& state, TUiHost& host, double from2Theta, double to2Theta,
                           int32_t level);

inline const std::string TooManyDescriptions = "Too many descriptions, please remove some";
inline const std::string OrderingListFull =
    "Up to 15 reflections are collected; choose 'I/S ordering' again";
inline const std::string MeringListFull =
    "Up to 10 positions are collected; choose 'Mering's method' again";
inline const std::string SettleMeasuredHint = "Click mouse to settle the description";

} // namespace dorvane
