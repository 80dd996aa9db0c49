#include "state/MenuState.h"

#include "state/ProgramState.h"

namespace dorvane {

bool TMenuState::IsEnabled(const TCommand& command) const {
    const auto it = Enabled.find(command);
    return it != Enabled.end() && it->second;
}

void TMenuState::Set(const std::vector<TCommand>& commands, bool enabled) {
    for (const TCommand& command : commands)
        Enabled[command] = enabled;
}

TMenuState InitialMenuState() {
    TMenuState m;
    m.Set({cmd::Open, cmd::LoadWork, cmd::PageSetup, cmd::Exit, cmd::Details, cmd::Wavelength,
           cmd::Font, cmd::IntensityScale, cmd::FormatFont, cmd::ChangeLabel, cmd::ChangeColor,
           cmd::ChangeStyle, cmd::Remove, cmd::Describe},
          true);
    m.Set({cmd::Close,
           cmd::CloseAll,
           cmd::SaveWork,
           cmd::SaveWorkAs,
           cmd::SaveBitmap,
           cmd::Print,
           cmd::Unzoom,
           cmd::WorkingArea,
           cmd::RemindLines,
           cmd::ArrangeLineDescr,
           cmd::StopMethod,
           cmd::CutOff,
           cmd::Resize,
           cmd::Series,
           cmd::Smooth,
           cmd::BackgroundRemoval,
           cmd::AssociatedMinerals,
           cmd::Label,
           cmd::PointParam,
           cmd::PeakParam,
           cmd::ReferenceLine,
           cmd::BwaAnalysis,
           cmd::Ordering,
           cmd::Mering,
           cmd::SmectiteMct,
           cmd::IlliteMct,
           cmd::SimulateMixedLayers,
           cmd::Undo,
           cmd::ExportData},
          false);
    return m;
}

TMenuState ComputeMenuState(const TProgramState& state, const TMenuState& previous) {
    TMenuState m = previous;
    const int open = state.DiffractogramCount;

    if (open == 0) {
        m.Set({cmd::Open, cmd::LoadWork}, true);
        m.Set({cmd::Close,
               cmd::CloseAll,
               cmd::SaveWork,
               cmd::SaveWorkAs,
               cmd::SaveBitmap,
               cmd::Print,
               cmd::Unzoom,
               cmd::WorkingArea,
               cmd::RemindLines,
               cmd::ArrangeLineDescr,
               cmd::Resize,
               cmd::Series,
               cmd::Label,
               cmd::Smooth,
               cmd::BackgroundRemoval,
               cmd::CutOff,
               cmd::AssociatedMinerals,
               cmd::PeakParam,
               cmd::PointParam,
               cmd::ReferenceLine,
               cmd::Describe,
               cmd::BwaAnalysis,
               cmd::Ordering,
               cmd::Mering,
               cmd::SmectiteMct,
               cmd::IlliteMct,
               cmd::SimulateMixedLayers,
               cmd::Font},
              false);
    } else {
        m.Set({cmd::Open,
               cmd::Close,
               cmd::CloseAll,
               cmd::SaveWork,
               cmd::SaveWorkAs,
               cmd::SaveBitmap,
               cmd::Print,
               cmd::Unzoom,
               cmd::WorkingArea,
               cmd::RemindLines,
               cmd::ArrangeLineDescr,
               cmd::Resize,
               cmd::Series,
               cmd::Smooth,
               cmd::BackgroundRemoval,
               cmd::CutOff,
               cmd::AssociatedMinerals,
               cmd::BwaAnalysis,
               cmd::Ordering,
               cmd::Mering,
               cmd::SmectiteMct,
               cmd::IlliteMct,
               cmd::SimulateMixedLayers,
               cmd::Font,
               cmd::FormatFont,
               cmd::ChangeLabel,
               cmd::ChangeColor,
               cmd::ChangeStyle,
               cmd::Remove},
              true);
        m.Set({cmd::LoadWork}, false);
    }
    m.Set({cmd::StopMethod}, false);
    if (open >= MaxDiffractograms) m.Set({cmd::Open}, false);

    const bool roomForDescription = state.DescriptionCount < MaxDescriptions;
    m.Set({cmd::PeakParam, cmd::PointParam, cmd::ReferenceLine, cmd::Label, cmd::Describe},
          roomForDescription);

    if (state.Chart.DLines.Count >= MaxDLineCount) m.Set({cmd::Series}, false);

    if (state.Interaction.SelectionArmed) {
        m.Set({cmd::StopMethod}, true);
        m.Set({cmd::Open,
               cmd::Close,
               cmd::LoadWork,
               cmd::SaveWork,
               cmd::SaveWorkAs,
               cmd::SaveBitmap,
               cmd::Print,
               cmd::WorkingArea,
               cmd::RemindLines,
               cmd::ArrangeLineDescr,
               cmd::Resize,
               cmd::Series,
               cmd::Label,
               cmd::Smooth,
               cmd::BackgroundRemoval,
               cmd::CutOff,
               cmd::AssociatedMinerals,
               cmd::PeakParam,
               cmd::PointParam,
               cmd::ReferenceLine,
               cmd::Describe,
               cmd::BwaAnalysis,
               cmd::Ordering,
               cmd::Mering,
               cmd::SmectiteMct,
               cmd::IlliteMct,
               cmd::SimulateMixedLayers,
               cmd::Font,
               cmd::FormatFont,
               cmd::ChangeLabel,
               cmd::ChangeColor,
               cmd::ChangeStyle,
               cmd::Remove},
              false);
    }
    m.Set({cmd::Undo}, UndoEnabled(state.Undo, state.Interaction.SelectionArmed));
    m.Set({cmd::ExportData}, open > 0 && !state.Interaction.SelectionArmed);
    return m;
}

} // namespace dorvane
