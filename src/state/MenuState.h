#pragma once
// Which commands of the main menu and the chart's popup menu are enabled, keyed by the
// components' names, and the rule that derives it from the program's state.

#include <map>
#include <string>
#include <vector>

namespace dorvane {

struct TProgramState;

// Component names of the menu items.
namespace cmd {
// File
inline const std::string Open = "Open";
inline const std::string Close = "Close1";
inline const std::string CloseAll = "Closeall1";
inline const std::string LoadWork = "Loadwork1";
inline const std::string SaveWork = "Savework1";
inline const std::string SaveWorkAs = "Saveworkas1";
inline const std::string SaveBitmap = "SaveBitmap1";
inline const std::string Print = "Print1";
inline const std::string PageSetup = "Pagesetup1";
inline const std::string Exit = "Exit1";
inline const std::string RecentFiles = "RecentFiles1"; // the submenu
inline const std::string ExportData = "ExportData1";
// Tools
inline const std::string Unzoom = "Unzoom1";
inline const std::string WorkingArea = "Workingarea1";
inline const std::string RemindLines = "Remindlines1";
inline const std::string ArrangeLineDescr = "Arrangedescrlines1";
inline const std::string StopMethod = "Stopmethod1";
inline const std::string CutOff = "Cutoff1";
inline const std::string Resize = "Resize1";
inline const std::string Series = "Series";
inline const std::string Smooth = "Smooth1";
inline const std::string BackgroundRemoval = "Backgroundremoval1";
inline const std::string AssociatedMinerals = "Associatedminerals1";
// Description
inline const std::string Label = "Label1";
inline const std::string PointParam = "Pointparam1";
inline const std::string PeakParam = "Peakparam1";
inline const std::string ReferenceLine = "Referenceline1";
inline const std::string Details = "Description1";
// Methods
inline const std::string BwaAnalysis = "BWAanalysis1";
inline const std::string Ordering = "Ordering";
inline const std::string Mering = "Mering1";
inline const std::string SmectiteMct = "SmectiteMCT1";
inline const std::string IlliteMct = "IlliteMCT1";
inline const std::string SimulateMixedLayers = "SimulateMixedLayers1";
// Options
inline const std::string Wavelength = "Wavelength1";
inline const std::string Font = "Font1";
inline const std::string IntensityScale = "Intensityscale1";
inline const std::string ColouredCurves = "ColouredCurves1";
// Popup menu
inline const std::string FormatFont = "FormatFont1";
inline const std::string ChangeLabel = "Changelabel1";
inline const std::string ChangeColour = "Changecolour1";
inline const std::string ChangeStyle = "Changestyle1";
inline const std::string Remove = "Remove1";
inline const std::string Describe = "Linedescription1";
} // namespace cmd

struct TMenuState {
    std::map<std::string, bool> Enabled;

    bool IsEnabled(const std::string& name) const;
    void Set(const std::vector<std::string>& names, bool enabled);
};

// Every command as the window shows it before anything has been opened.
TMenuState InitialMenuState();

// The rows of the availability rule applied in order over the previous state: later rows
// override earlier ones, and a command no row names keeps its previous state.
TMenuState ComputeMenuState(const TProgramState& state, const TMenuState& previous);

} // namespace dorvane
