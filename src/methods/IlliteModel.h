#pragma once
// The Illite description window without widgets: the mean number of layers of the mixed-layer
// crystal (Tn) and of the fundamental particle (N) from the measured mean crystallite
// thickness and the expandability. The Qt window (IlliteWindow.h) shows this state.

#include "platform/EditState.h"
#include "platform/UiHost.h"

#include <optional>
#include <string>

namespace dorvane {

inline constexpr const char* IlliteCaption = "Dorvane - Illite description";

struct TIlliteLayers {
    double Tn = 0.0;
    double N = 0.0;
};

// T in nm, S the expandability in %S; glycolated swells the smectite layers to 1.69 nm.
// nullopt when a result is not a finite number.
std::optional<TIlliteLayers> IlliteLayers(double T, int S, bool glycolated);

class TIlliteModel {
  public:
    // Opened once the illite description is placed: "K-exchanged, heated" checked, "Ethylene-
    // glycol saturated" enabled only for the 003 reflection (heated false); main window disabled.
    void Open(TUiHost& host, bool heated);
    void OKBtnClick(TUiHost& host);

    // The recomputation, on show, on every edit of perc_S_Edit and on either radio button.
    void WindowShow();
    void perc_S_EditChange(const std::string& text);
    void TreatmentClick(bool glycolated);

    bool Visible = false;
    std::string TLabel; // the thickness in nm, written by the measurement
    TEditState perc_S_Edit{""};
    bool GlyBtn = false; // selected; otherwise KBtn is
    bool GlyBtnEnabled = true;
    std::string Tn_Label;
    std::string N_Label;
    // Set when the window wants the %S edit focused.
    bool FocusPercS = false;
};

} // namespace dorvane
