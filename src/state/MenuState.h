#pragma once
// Which commands of the main menu and the chart's popup menu are enabled, keyed by command, and
// the rule that derives it from the program's state: each command's row in CommandTable.

#include "state/Commands.h"

#include <map>

namespace dorvane {

struct TProgramState;

struct TMenuState {
    // Every command with an enabling rule; the others the window keeps as it likes.
    std::map<TCommand, bool> Enabled;

    bool IsEnabled(TCommand command) const;
};

// Every command as the window shows it before anything has been opened.
TMenuState InitialMenuState();

// What the enabling rules look at in the program's state.
TMenuFacts MenuFactsOf(const TProgramState& state);

// Each command's enabling rule applied to the facts and its previous state; a command without
// a rule is not listed.
TMenuState ApplyEnablingRules(const TMenuFacts& facts, const TMenuState& previous);

// ApplyEnablingRules over the facts of state.
TMenuState ComputeMenuState(const TProgramState& state, const TMenuState& previous);

} // namespace dorvane
