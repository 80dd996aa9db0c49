#pragma once
// Editing descriptions: typing into the current one, the chart popup's commands, legends
// (Describe) and their arrangement.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

inline const std::string TypeTextHint = "Type text and press Esc";
inline const std::string SettleLegendHint = "Click to settle the description";
inline const std::string TooManyLinesMessage = "Up to 8 lines per label";
inline const std::string TooLongLineMessage = "Up to 50 characters per line";
inline const std::string TooManyLegendsMessage =
    "Only the 20 highest line descriptions are arranged";
constexpr int MaxArrangedLegends = 20;

// One key while LabelMode is on: Enter, Backspace or a character (UTF-8).
void TypeIntoLabel(TProgramState& state, TUiHost& host, const std::string& key);
// Esc while LabelMode is on.
void EndLabelTyping(TProgramState& state, TUiHost& host);

// The popup menu's commands, acting on the hit results of the last right press.
void FormatFont1Click(TProgramState& state, TUiHost& host);
void Changelabel1Click(TProgramState& state, TUiHost& host);
void Changecolor1Click(TProgramState& state, TUiHost& host);
void Changestyle1Click(TProgramState& state, TUiHost& host);
void Remove1Click(TProgramState& state, TUiHost& host);
void Linedescription1Click(TProgramState& state, TUiHost& host);

// Tools › Arrange line descr.: stacks the legends under the highest one.
void Arrangedescrlines1Click(TProgramState& state, TUiHost& host);

} // namespace dorvane
