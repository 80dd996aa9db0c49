#pragma once
// Which commands of the main menu and the chart's popup menu are enabled, keyed by the
// components' names, and the rule that derives it from the program's state.

#include <map>
#include <string>
#include <vector>

namespace dorvane {

struct TProgramState;

// A command of the main menu or the chart's popup menu, known by its component name. The only
// commands are the members of cmd below, so a misspelt name does not compile.
class TCommand {
  public:
    const std::string& Name() const { return name_; }
    // The component name, for the host and the window's actions.
    operator const std::string&() const { return name_; }
    friend bool operator==(const TCommand&, const TCommand&) = default;
    // A component name as the host reports it (an action's name).
    friend bool operator==(const TCommand& a, const std::string& name) { return a.name_ == name; }
    friend bool operator<(const TCommand& a, const TCommand& b) { return a.name_ < b.name_; }

  private:
    explicit TCommand(const char* name) : name_(name) {}
    std::string name_;
    friend struct cmd;
};

// The commands by their component names.
struct cmd {
    // File
    static inline const TCommand Open{"Open"};
    static inline const TCommand Close{"Close1"};
    static inline const TCommand CloseAll{"Closeall1"};
    static inline const TCommand LoadWork{"Loadwork1"};
    static inline const TCommand SaveWork{"Savework1"};
    static inline const TCommand SaveWorkAs{"Saveworkas1"};
    static inline const TCommand SaveBitmap{"SaveBitmap1"};
    static inline const TCommand Print{"Print1"};
    static inline const TCommand PageSetup{"Pagesetup1"};
    static inline const TCommand Exit{"Exit1"};
    static inline const TCommand RecentFiles{"RecentFiles1"}; // the submenu
    static inline const TCommand ExportData{"ExportData1"};
    // Tools
    static inline const TCommand Unzoom{"Unzoom1"};
    static inline const TCommand WorkingArea{"Workingarea1"};
    static inline const TCommand RemindLines{"Remindlines1"};
    static inline const TCommand ArrangeLineDescr{"Arrangedescrlines1"};
    static inline const TCommand StopMethod{"Stopmethod1"};
    static inline const TCommand CutOff{"Cutoff1"};
    static inline const TCommand Resize{"Resize1"};
    static inline const TCommand Series{"Series"};
    static inline const TCommand Smooth{"Smooth1"};
    static inline const TCommand BackgroundRemoval{"Backgroundremoval1"};
    static inline const TCommand AssociatedMinerals{"Associatedminerals1"};
    // Description
    static inline const TCommand Label{"Label1"};
    static inline const TCommand PointParam{"Pointparam1"};
    static inline const TCommand PeakParam{"Peakparam1"};
    static inline const TCommand ReferenceLine{"Referenceline1"};
    static inline const TCommand Details{"Description1"};
    // Methods
    static inline const TCommand BwaAnalysis{"BWAanalysis1"};
    static inline const TCommand Ordering{"Ordering"};
    static inline const TCommand Mering{"Mering1"};
    static inline const TCommand SmectiteMct{"SmectiteMCT1"};
    static inline const TCommand IlliteMct{"IlliteMCT1"};
    static inline const TCommand SimulateMixedLayers{"SimulateMixedLayers1"};
    // Options
    static inline const TCommand Wavelength{"Wavelength1"};
    static inline const TCommand Font{"Font1"};
    static inline const TCommand IntensityScale{"Intensityscale1"};
    static inline const TCommand ColoredCurves{"ColouredCurves1"};
    // Popup menu
    static inline const TCommand FormatFont{"FormatFont1"};
    static inline const TCommand ChangeLabel{"Changelabel1"};
    static inline const TCommand ChangeColor{"Changecolour1"};
    static inline const TCommand ChangeStyle{"Changestyle1"};
    static inline const TCommand Remove{"Remove1"};
    static inline const TCommand Describe{"Linedescription1"};
    // Tools › Undo.
    static inline const TCommand Undo{"Undo1"};
};

struct TMenuState {
    std::map<TCommand, bool> Enabled;

    bool IsEnabled(const TCommand& command) const;
    void Set(const std::vector<TCommand>& commands, bool enabled);
};

// Every command as the window shows it before anything has been opened.
TMenuState InitialMenuState();

// The rows of the availability rule applied in order over the previous state: later rows
// override earlier ones, and a command no row names keeps its previous state.
TMenuState ComputeMenuState(const TProgramState& state, const TMenuState& previous);

} // namespace dorvane
