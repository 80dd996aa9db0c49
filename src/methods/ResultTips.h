#pragma once
// What the method windows' result labels show, with their units, as the labels' tooltips.

#include <array>

namespace dorvane {

struct TResultTip {
    const char* Label; // the control's name
    const char* Tip;
};

// The BWA page of the LpG2 window.
inline constexpr std::array<TResultTip, 6> BwaResultTips = {{
    {"MeanLabel", "Mean crystallite thickness of the thickness distribution, in nm"},
    {"BestMeanLabel",
     "Mean crystallite thickness where the steepest tangent of the Fourier coefficients "
     "meets zero, in nm"},
    {"L_distribution", "Mean of T\u00B2 over the mean of T of the distribution, in nm"},
    {"L_beta_i", "Crystallite thickness from the integral width of the corrected profile, in nm"},
    {"AlfaLabel", "Log-normal \u03B1: the mean of ln T of the distribution, T in nm"},
    {"Beta2Label", "Log-normal \u03B2\u00B2: the variance of ln T of the distribution, T in nm"},
}};

// The Reichweite page of the LpG2 window.
inline constexpr std::array<TResultTip, 2> ReichweiteResultTips = {{
    {"ABAB_Label", "The distance d under the pointer, in \u00C5"},
    {"StructureLabel", "The sequence of layers A and B whose spacing matches d"},
}};

inline constexpr std::array<TResultTip, 3> MeringResultTips = {{
    {"Comp_A_Label", "Illite in the mixed layer, in %"},
    {"Comp_B_Label", "Smectite in the mixed layer, in %, with the unit of the chosen ordering"},
    {"dLabel", "Expandability (%S) where the dots' row meets the M\u00E9ring lines, in %"},
}};

inline constexpr std::array<TResultTip, 3> IlliteResultTips = {{
    {"TLabel", "Mean crystallite thickness of I/S from the integral width, in nm"},
    {"Tn_Label", "Mean number of layers in the mixed-layer crystal"},
    {"N_Label", "Mean number of layers in the fundamental particle"},
}};

} // namespace dorvane
