#include "state/MenuState.h"

#include "state/Consumers.h"
#include "state/ProgramState.h"

namespace dorvane {

bool TMenuState::IsEnabled(const std::string& name) const {
    const auto it = Enabled.find(name);
    return it != Enabled.end() && it->second;
}

void TMenuState::Set(const std::vector<std::string>& names, bool enabled) {
    for (const std::string& name : names)
        Enabled[name] = enabled;
}

TMenuState InitialMenuState() {
    using namespace cmd;
    TMenuState m;
    m.Set({Open, LoadWork, PageSetup, Exit, Details, Wavelength, Font, IntensityScale, FormatFont,
           ChangeLabel, ChangeColour, ChangeStyle, Remove, Describe},
          true);
    m.Set({Close,       CloseAll,    SaveWork,      SaveWorkAs,        SaveBitmap,         Print,
           Unzoom,      WorkingArea, RemindLines,   ArrangeLineDescr,  StopMethod,         CutOff,
           Resize,      Series,      Smooth,        BackgroundRemoval, AssociatedMinerals, Label,
           PointParam,  PeakParam,   ReferenceLine, BwaAnalysis,       Ordering,           Mering,
           SmectiteMct, IlliteMct,   SimulateMixedLayers, UndoCommand, ExportData},
          false);
    return m;
}

TMenuState ComputeMenuState(const TProgramState& state, const TMenuState& previous) {
    using namespace cmd;
    TMenuState m = previous;
    const int open = state.DiffractogramCount;

    if (open == 0) {
        m.Set({Open, LoadWork}, true);
        m.Set({Close,
               CloseAll,
               SaveWork,
               SaveWorkAs,
               SaveBitmap,
               Print,
               Unzoom,
               WorkingArea,
               RemindLines,
               ArrangeLineDescr,
               Resize,
               Series,
               Label,
               Smooth,
               BackgroundRemoval,
               CutOff,
               AssociatedMinerals,
               PeakParam,
               PointParam,
               ReferenceLine,
               Describe,
               BwaAnalysis,
               Ordering,
               Mering,
               SmectiteMct,
               IlliteMct,
               SimulateMixedLayers,
               Font},
              false);
    } else {
        m.Set({Open,
               Close,
               CloseAll,
               SaveWork,
               SaveWorkAs,
               SaveBitmap,
               Print,
               Unzoom,
               WorkingArea,
               RemindLines,
               ArrangeLineDescr,
               Resize,
               Series,
               Smooth,
               BackgroundRemoval,
               CutOff,
               AssociatedMinerals,
               BwaAnalysis,
               Ordering,
               Mering,
               SmectiteMct,
               IlliteMct,
               SimulateMixedLayers,
               Font,
               FormatFont,
               ChangeLabel,
               ChangeColour,
               ChangeStyle,
               Remove},
              true);
        m.Set({LoadWork}, false);
    }
    m.Set({StopMethod}, false);
    if (open >= MaxDiffractograms) m.Set({Open}, false);

    const bool roomForDescription = state.DescriptionCount < MaxDescriptions;
    m.Set({PeakParam, PointParam, ReferenceLine, Label, Describe}, roomForDescription);

    if (state.Wykres.DLines.Count >= MaxDLineCount) m.Set({Series}, false);

    if (state.Interaction.SelectionArmed) {
        m.Set({StopMethod}, true);
        m.Set({Open,
               Close,
               LoadWork,
               SaveWork,
               SaveWorkAs,
               SaveBitmap,
               Print,
               WorkingArea,
               RemindLines,
               ArrangeLineDescr,
               Resize,
               Series,
               Label,
               Smooth,
               BackgroundRemoval,
               CutOff,
               AssociatedMinerals,
               PeakParam,
               PointParam,
               ReferenceLine,
               Describe,
               BwaAnalysis,
               Ordering,
               Mering,
               SmectiteMct,
               IlliteMct,
               SimulateMixedLayers,
               Font,
               FormatFont,
               ChangeLabel,
               ChangeColour,
               ChangeStyle,
               Remove},
              false);
    }
    m.Set({UndoCommand}, UndoEnabled(state.Undo, state.Interaction.SelectionArmed));
    m.Set({ExportData}, open > 0 && !state.Interaction.SelectionArmed);
    return m;
}

} // namespace dorvane
