#pragma once
// Undo and Redo of every change of the work, through the journal the window keeps
// (state/WorkJournal.h): after each action of the user the work is compared with the journal's
// last state and, when it changed, recorded as a step named after the action; Undo and Redo put
// a recorded state back as Load work would, keeping the work file's name, the saved mark and
// the view.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

// The text of the work file the work would be saved as; empty while nothing is open.
std::string WorkText(const TProgramState& state);

// The window keeps a journal from now on, starting at the work as it is.
void StartWorkJournal(TProgramState& state);

// After an action of the user named `name` ("Cut off", "Close of illite-smectite_EG"): a step
// when the work changed since the last one. True when a step was made.
// With merge a change named as the last step joins it (the keys typed into one label).
bool RecordWorkChange(TProgramState& state, const std::string& name, bool merge = false);

// Tools › Undo and Redo. Return whether the work changed.
bool UndoWorkChange(TProgramState& state, TUiHost& host);
bool RedoWorkChange(TProgramState& state, TUiHost& host);

// The items' captions: "&Undo Close of illite-smectite_EG", "&Undo" with nothing to undo.
std::string UndoItemCaption(const TProgramState& state);
std::string RedoItemCaption(const TProgramState& state);

} // namespace dorvane
