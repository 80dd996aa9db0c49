#pragma once
// The auxiliary windows by the names TUiHost::ShowWindow and HideWindow take. What a window
// shows when it opens is in the program's state, written before it is shown. The Qt window
// finds each name's window in its registry (app/qt/AuxiliaryWindows.cpp).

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
// The windows of Tools, File › Page setup and Methods › Simulate mixed layers.
inline const std::string SmoothWindowName = "TSmoothForm";
inline const std::string ResizeWindowName = "TSkalowanieForm";
inline const std::string BackgroundWindowName = "TBackgroundForm";
inline const std::string AssociatedMineralsWindowName = "TAssocMineralsForm";
inline const std::string PageSetupWindowName = "TDrukForm";
inline const std::string MixedLayerWindowName = "TMixedLayersForm";
// View › Zoom to range…, Peak param over… and Point param at…: TInteractionState::RangePurpose.
inline const std::string RangeWindowName = "TRangeForm";
// Help › User guide: this program's README, shown in a window of its own.
inline const std::string UserGuideWindowName = "TUserGuideForm";

} // namespace dorvane
