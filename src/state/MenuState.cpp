#include "state/MenuState.h"

#include "state/ProgramState.h"

#include <array>

namespace dorvane {

const std::string& TCommand::Name() const {
    static const std::array<std::string, CommandCount> names = [] {
        std::array<std::string, CommandCount> n;
        for (std::size_t i = 0; i < CommandCount; ++i)
            n[i] = CommandTable[i].Name;
        return n;
    }();
    return names[index_];
}

std::optional<TCommand> FindCommand(std::string_view name) {
    for (std::size_t i = 0; i < CommandCount; ++i)
        if (name == CommandTable[i].Name) return TCommand::AtRow(i);
    return std::nullopt;
}

std::vector<TCommand> AllCommands() {
    std::vector<TCommand> commands;
    for (std::size_t i = 0; i < CommandCount; ++i)
        commands.push_back(TCommand::AtRow(i));
    return commands;
}

bool TMenuState::IsEnabled(TCommand command) const {
    const auto it = Enabled.find(command);
    return it != Enabled.end() && it->second;
}

TMenuState InitialMenuState() {
    TMenuState m;
    for (const TCommand command : AllCommands())
        if (command.Row().Rule) m.Enabled[command] = command.Row().EnabledAtStart;
    return m;
}

TMenuFacts MenuFactsOf(const TProgramState& state) {
    const int open = state.DiffractogramCount;
    TMenuFacts f;
    f.PatternOpen = open > 0;
    f.RoomForPattern = open < MaxDiffractograms;
    f.RoomForDescription = state.DescriptionCount < MaxDescriptions;
    f.RoomForSeries = state.Chart.DLines.Count < MaxDLineCount;
    f.SelectionArmed = state.Interaction.SelectionArmed;
    // The window's journal of every change, else the patterns' own history of their edits.
    if (state.Journal.Active) {
        f.UndoAvailable = state.Journal.CanUndo() && !state.Interaction.SelectionArmed;
        f.RedoAvailable = state.Journal.CanRedo() && !state.Interaction.SelectionArmed;
    } else {
        f.UndoAvailable = UndoEnabled(state.Undo, state.Interaction.SelectionArmed);
    }
    return f;
}

TMenuState ApplyEnablingRules(const TMenuFacts& facts, const TMenuState& previous) {
    TMenuState m = previous;
    for (const TCommand command : AllCommands())
        if (const TEnablingRule rule = command.Row().Rule)
            m.Enabled[command] = rule(facts, previous.IsEnabled(command));
    return m;
}

TMenuState ComputeMenuState(const TProgramState& state, const TMenuState& previous) {
    return ApplyEnablingRules(MenuFactsOf(state), previous);
}

} // namespace dorvane
