#pragma once
// The Bertaut-Warren-Averbach analysis of a clay's 001 reflection: the profile corrected by
// Lp·G², its cosine Fourier coefficients and from them the distribution of crystallite
// thicknesses (numbers of layers), its mean and log-normal parameters.

#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "methods/G2Tab.h"
#include "physics/LpFactor.h"
#include "platform/Canvas.h"
#include "platform/EditState.h"
#include "platform/UiHost.h"
#include "state/PeakSelection.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

// The symmetrised profile spans up to twice the selection, and a selection may cover every
// point of a pattern; the arrays grow for a longer pattern.
constexpr int BwaProfileSlots = 2 * CountSlots - 1;
constexpr int BwaHarmonics = 101;
constexpr int BwaDistributionSlots = 100;
constexpr int DefaultHarmonicLimit = 25;

// Everything one run needs from the rest of the program.
struct TBwaInputs {
    const TDiffractogram& Diffractogram; // the current diffractogram
    const TChart& Chart;
    const TPeakSelection& Selection;
    const TG2Tab& G2;
    TLpOption Lp;
};

// The BWA page: its edits, labels and the results. Big fixed arrays: keep one per window, on
// the heap.
struct TBwaTab {
    TEditState DistributionLimit{""};
    TEditState BackgrRem{"0"};
    TEditState AddToLpG2{"0"};
    bool RecalculateEnabled = true;

    std::string MeanLabel = "?";
    std::string BestMeanLabel = "?";
    std::string L_distribution = "?";
    std::string L_beta_i = "?";
    std::string AlfaLabel = "?";
    std::string Beta2Label = "?";
    // Shown under the charts when the results only follow the limit; empty otherwise.
    std::string LimitWarning;

    int32_t BwaBackground = 0; // counts subtracted from every profile point
    double LpG2Addend = 0.0;   // added to Lp·G² before dividing
    double PeakSpacing = 0.0;  // d (Å) at the profile maximum
    int32_t ProfileCount = 0;  // points of CorrectedProfile shown
    std::vector<double> CorrectedProfile = std::vector<double>(BwaProfileSlots);
    std::array<double, BwaHarmonics> FourierCoefficients{};
    std::array<double, BwaDistributionSlots> FirstDifferences{};
    std::array<double, BwaDistributionSlots> ThicknessDistribution{};
    std::array<double, BwaDistributionSlots> LogNormalCurve{};
    double ProfileScaleMax = 0.0;
    double MeanThickness = 0.0; // nm
    double BestMeanThickness = 0.0;
    double Alpha = 0.0; // mean of ln T
    double Beta2 = 0.0; // variance of ln T
    bool BwaDone = false;
    // The last run's figures as numbers, for Copy and Save as CSV: the limit used, and the
    // thicknesses the labels show (none where a label shows "?").
    int Limit = 0;
    double WeightedMeanThickness = 0.0;
    std::optional<double> ShownBestMean;
    std::optional<double> ShownIntegralBreadth;
};

// What the page's background and addend edits make of the profile: counts subtracted from every
// point, and an addend to Lp·G² before dividing by it.
struct TBwaCorrection {
    int32_t Background = 0;
    double LpG2Addend = 0.0;
};

// One run of the analysis. When Refusal is set it is the message to show and nothing else
// holds; KeepsEarlierResults then says whether the page may go on showing its last results.
struct TBwaResult {
    const char* Refusal = nullptr;
    bool KeepsEarlierResults = false;

    double PeakSpacing = 0.0;
    int32_t ProfileCount = 0;
    double ProfileScaleMax = 0.0;
    std::vector<double> CorrectedProfile; // ProfileCount points
    std::array<double, BwaHarmonics> FourierCoefficients{};
    std::array<double, BwaDistributionSlots> FirstDifferences{};
    std::array<double, BwaDistributionSlots> ThicknessDistribution{};
    std::array<double, BwaDistributionSlots> LogNormalCurve{};
    double MeanThickness = 0.0;         // nm
    double WeightedMeanThickness = 0.0; // nm, mean of T² over mean of T
    double Alpha = 0.0;
    double Beta2 = 0.0;
    std::optional<double> BestMeanThickness;        // none when the coefficients are flat
    std::optional<double> IntegralBreadthThickness; // none without a peak area
    // The distribution still has weight at the limit: it is cut there, and the means follow
    // wherever the limit is put rather than the sample.
    bool ReachesLimit = false;
    double ThickestAllowed = 0.0; // nm: the limit's number of layers
};

// The page's warning for a result: empty when the figures can be taken as they are.
std::string BwaLimitWarning(const TBwaResult& r, int limit);

inline constexpr const char* BadSelectionMessage = "001 reflection inproperly selected";
inline constexpr const char* EmptyDistributionMessage =
    "No crystallite thickness distribution found (all second differences are negative)";

// The change handler of the three edits: enables "Recalculate" exactly when the limit is an
// integer 5..99, the background 0..100 % and the addend 0..10 %.
void DistributionLimitChange(TBwaTab& tab);

// Takes the background from the minimum around the 1.5-order position and the Lp·G² addend,
// then runs the analysis when the BWA page is the active one.
void RecalculateBtnClick(TBwaTab& tab, const TBwaInputs& in, bool bwaSheetActive, TUiHost& host);

// The analysis of the selection with harmonics up to `limit`. A selection whose expected 001
// position lies fewer than 15 points from either end is refused, keeping earlier results.
TBwaResult ComputeBwa(const TBwaInputs& in, const TBwaCorrection& correction, int limit);

// The analysis on the current selection; nothing unless the BWA page is active. Returns true
// when the results are new. A selection whose expected 001 position lies fewer than 15 points
// from either end is refused with a message and leaves the results as they were.
bool BWA_SheetEnter(TBwaTab& tab, const TBwaInputs& in, bool bwaSheetActive, TUiHost& host);

// The three small charts (1: distribution and log-normal curve, 2: the first 25 coefficients,
// 3: the corrected profile); nothing while no results are there.
void SimpleChart1Paint(TCanvas& canvas, int width, int height, int chart, const TBwaTab& tab);

} // namespace dorvane
