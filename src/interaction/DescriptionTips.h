#pragma once
// What the pointer resting on a description tells: the lamp its d was measured with, and that
// its d is not the chart's when another lamp was chosen since.

#include "platform/Canvas.h"
#include "state/ProgramState.h"

#include <string>

namespace dorvane {

// "the Cu lamp (1.5418 Å)" for the five lamps' wavelengths, else "λ 0.4133 Å".
std::string RadiationPhrase(double wavelength);

// The tip of one description; empty for one without a d.
std::string DescriptionTip(const TChart& chart, const TDescription& d);

// The tip of the description under (x, y); empty when there is none or it has no d.
std::string ChartTipAt(const TProgramState& state, TCanvas& textCanvas, int x, int y);

} // namespace dorvane
