#pragma once
// The Reichweite page of the LpG2 window: a one-dimensional Fourier synthesis of the
// reflections collected by "I/S ordering", and the sequence of layers A and B whose total
// thickness lies under the cursor.

#include "chart/Chart.h"
#include "methods/CurvePlot.h"
#include "methods/G2Tab.h"
#include "physics/LpFactor.h"
#include "platform/Canvas.h"
#include "platform/EditState.h"
#include "state/InteractionState.h"

#include <array>
#include <span>
#include <string>

namespace dorvane {

struct TLayerSequence {
    double Thickness = 0.0; // Å
    std::string Name;       // of A and B, at most 7 letters
};

constexpr int LayerSequenceCount = 20;
// The names in the order the read-out tries them: the first within reach wins.
extern const std::array<const char*, LayerSequenceCount> LayerSequenceNames;

constexpr double ReichweiteRange = 60.0;  // Å across the paint box
constexpr double SequenceTolerance = 0.7; // Å
constexpr double SmallestComponent = 5.0; // Å
constexpr double LargestComponent = 25.0; // Å

inline constexpr const char* EmptyOrderingMessage = "Use 'I/S ordering' to select reflections";
inline constexpr const char* InvalidComponentsText = "------";
inline constexpr const char* CautionText = "Make sure proper Lp factor is selected on Lp tab.";

struct TReichweiteTab {
    TReichweiteTab();

    TEditState Comp_A{"10.00"};
    TEditState Comp_B{"16.90"};
    double CompA = 0.0;
    double CompB = 0.0;
    bool SequencesValid = false;
    std::array<TLayerSequence, LayerSequenceCount> LayerSequences;

    std::string ABAB_Label = "?";
    std::string StructureLabel = "?";
};

// The change of either component edit, also run by every show of the window.
void Comp_AChange(TReichweiteTab& tab);

// The first sequence (in table order) within SequenceTolerance of D; null when none is.
const TLayerSequence* SequenceAt(const TReichweiteTab& tab, double D);

// Fills points 0..pointCount-1 of the curve with the synthesis over 0..60 Å: each reflection
// adds its Lp-corrected area times cos(2π·D/d). CurveMax becomes the largest value.
void FillReichweiteCurve(TCurveBuffer& curve, std::span<const TOrderingEntry> list, int pointCount,
                         TLpOption lp, double wavelength);

// The paint of R_PaintBox: the centred message while the list is empty, else the curve.
void R_PaintBoxPaint(TCanvas& canvas, int width, int height, std::span<const TOrderingEntry> list,
                     const TChart& chart, TLpOption lp, TCurveBuffer& curve);

// The cursor at pixel column x of a paint box width pixels wide.
void R_PaintBoxMouseMove(TReichweiteTab& tab, int x, int width, bool listEmpty);

} // namespace dorvane
