#pragma once
// The logic of the printer setup window (PageSetupWindow): the margin fields, OK's state, OK and
// Cancel. The choices of Colors, Resolution and the two-theta box act at once; Cancel takes
// them back with the rest.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <optional>
#include <string>

namespace dorvane {

inline const std::string FullPageMargin = "7";
constexpr int MinMarginPct = 5;
constexpr int MaxMarginPct = 90;
constexpr int MarginFieldLength = 2; // HM_Edit and VM_Edit take at most two characters

// What the window's controls show.
struct TPrintSetupFields {
    int Size = 0; // 0 "Full Page", 1 "Scaled"
    std::string HM_Edit = FullPageMargin;
    std::string VM_Edit = FullPageMargin;
    bool MarginsEnabled = false;
    bool OKEnabled = true;
};

// A margin field as an integer: an optional sign and digits, nothing else.
std::optional<int> ParseMarginField(const std::string& text);

// The Size group: "Full Page" puts 7 in both fields and disables them; "Scaled" enables them.
void SizeClick(TPrintSetupFields& fields, int size);

// Any change of a margin field: OK is enabled exactly when both fields hold 5..90.
void MarginFieldChange(TPrintSetupFields& fields);

// OK: the margins take the fields' values; the main window comes back.
void PageSetupOkClick(TProgramState& state, TUiHost& host, const TPrintSetupFields& fields);

// What the window showed and the print settings when it opened, for Cancel.
struct TPageSetupOpening {
    TPrintSettings Print;
    TPrintSetupFields Fields;
};
TPageSetupOpening PageSetupOpen(const TProgramState& state, const TPrintSetupFields& fields);

// Cancel, and closing the window: everything the window changed goes back as it was when it
// opened, Size, Colours, the line weight and the two-theta label with the margins (the chart is
// repainted when the label changes back). The main window comes back.
void PageSetupCancelClick(TProgramState& state, TUiHost& host, TPrintSetupFields& fields,
                          const TPageSetupOpening& opening);

// The three choices that act at once. The two-theta box also governs the screen's axis title,
// so the chart is repainted.
void ColorsClick(TProgramState& state, int index);
void ResolutionClick(TProgramState& state, int index);
void ThetaLabelClick(TProgramState& state, TUiHost& host, bool checked);

} // namespace dorvane
