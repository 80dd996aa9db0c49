#include "output/PrintSetup.h"

#include <cctype>

namespace dorvane {

std::optional<int> ParseMarginField(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

void SizeClick(TPrintSetupFields& fields, int size) {
    fields.Size = size;
    if (size == 0) {
        fields.HM_Edit = FullPageMargin;
        fields.VM_Edit = FullPageMargin;
        fields.MarginsEnabled = false;
    } else {
        fields.MarginsEnabled = true;
    }
    MarginFieldChange(fields);
}

void MarginFieldChange(TPrintSetupFields& fields) {
    const auto usable = [](const std::string& text) {
        const std::optional<int> v = ParseMarginField(text);
        return v && *v >= MinMarginPct && *v <= MaxMarginPct;
    };
    fields.OKEnabled = usable(fields.HM_Edit) && usable(fields.VM_Edit);
}

void PageSetupOkClick(TProgramState& state, TUiHost& host, const TPrintSetupFields& fields) {
    // OK is disabled unless both parse; a caller that clicks anyway changes nothing.
    const std::optional<int> h = ParseMarginField(fields.HM_Edit);
    const std::optional<int> v = ParseMarginField(fields.VM_Edit);
    if (fields.OKEnabled && h && v) {
        state.Print.HorizontalMarginPct = *h;
        state.Print.VerticalMarginPct = *v;
    }
    host.EnableMainWindow(true);
}

TPageSetupOpening PageSetupOpen(const TProgramState& state, const TPrintSetupFields& fields) {
    return {state.Print, fields};
}

void PageSetupCancelClick(TProgramState& state, TUiHost& host, TPrintSetupFields& fields,
                          const TPageSetupOpening& opening) {
    const bool labelChanged = state.Print.ThetaLabel != opening.Print.ThetaLabel;
    state.Print = opening.Print;
    fields = opening.Fields;
    MarginFieldChange(fields);
    if (labelChanged && state.DiffractogramCount > 0) host.FullRepaint();
    host.EnableMainWindow(true);
}

void ColorsClick(TProgramState& state, int index) {
    state.Print.Colors = index;
}

void ResolutionClick(TProgramState& state, int index) {
    state.Print.Resolution = index;
}

void ThetaLabelClick(TProgramState& state, TUiHost& host, bool checked) {
    state.Print.ThetaLabel = checked;
    if (state.DiffractogramCount > 0) host.FullRepaint();
}

} // namespace dorvane
