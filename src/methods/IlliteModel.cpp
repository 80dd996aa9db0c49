#include "methods/IlliteModel.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"

#include <cmath>

namespace dorvane {

namespace {

// The expandability as a whole percentage; a sign or anything else is refused, since a
// negative %S can zero the denominator of N.
std::optional<int> ParsePercent(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 100000) return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<TIlliteLayers> IlliteLayers(double T, int S, bool glycolated) {
    const double ns = glycolated ? 1.69 : 1.0;
    const double Tn = (100 * T + (ns - 1) * S) / ((ns - 1) * S + 100);
    const double N = 100 * Tn / ((Tn - 1) * S + 100);
    if (!std::isfinite(Tn) || !std::isfinite(N)) return std::nullopt;
    return TIlliteLayers{Tn, N};
}

void TIlliteModel::Open(TUiHost& host, bool heated) {
    GlyBtn = false;
    GlyBtnEnabled = !heated;
    Visible = true;
    WindowShow();
    host.EnableMainWindow(false);
}

void TIlliteModel::OKBtnClick(TUiHost& host) {
    host.EnableMainWindow(true);
    Visible = false;
}

void TIlliteModel::WindowShow() {
    Tn_Label.clear();
    N_Label.clear();
    const std::optional<int> S = ParsePercent(perc_S_Edit.Text);
    if (!S) {
        FocusPercS = true;
        return;
    }
    // The measurement always writes a number here; anything else leaves the results empty.
    const std::optional<double> T = ParseRealField(TLabel);
    if (!T) return;
    const std::optional<TIlliteLayers> layers = IlliteLayers(*T, *S, GlyBtn);
    if (!layers) return;
    Tn_Label = FormatFixed(layers->Tn, 4, 2);
    N_Label = FormatFixed(layers->N, 4, 2);
}

void TIlliteModel::perc_S_EditChange(const std::string& text) {
    perc_S_Edit.Text = text;
    WindowShow();
}

void TIlliteModel::TreatmentClick(bool glycolated) {
    GlyBtn = glycolated && GlyBtnEnabled;
    WindowShow();
}

} // namespace dorvane
