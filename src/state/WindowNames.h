#pragma once
// The auxiliary windows by the names TUiHost::ShowWindow and HideWindow take. What a window
// shows when it opens is in the program's state, written before it is shown.

#include <string>

namespace dorvane {

inline const std::string RadiationWindowName = "TFormRadiation";
inline const std::string DetailsWindowName = "TDescriptionForm";
inline const std::string SeriesOrderWindowName = "TFormRefleksu";
// Change style: edits TInteractionState::LineStyleTarget.
inline const std::string LineStyleWindowName = "TLineStyleForm";
// Remind lines: the legend of the chart's phases, series and reference lines.
inline const std::string UsedLinesWindowName = "TUsedLinesForm";
// BWA analysis or the Reichweite page, as TInteractionState::LpG2Opening says.
inline const std::string LpG2WindowName = "TLpG2Form";
// The end of Méring's collection (TInteractionState::MeringList).
inline const std::string MeringWindowName = "TMeringForm";
// Illite MCT: TInteractionState::IlliteThickness and IlliteHeated.
inline const std::string IlliteWindowName = "TIlliteForm";

} // namespace dorvane
