/*
 * Answers what to show while the pointer rests on a description. The hit test picks the entry, its
 * stored wavelength becomes a phrase naming a known lamp or giving the bare value, and a second
 * phrase follows when the chart's wavelength differs.
 */
#include "interaction/DescriptionTips.h"

#include "core/Radiation.h"
#include "interaction/HitTests.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

// The tolerance is relative: near 1.54 Å it is about 1.5e-9 Å.
bool SameWavelength(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

} // namespace

std::string RadiationPhrase(double wavelength) {
    const std::string w = WavelengthText(wavelength) + " \u00C5";
    for (int i = 0; i < FixedLampCount; ++i)
        if (SameWavelength(LampByIndex(i).Wavelength, wavelength))
            return std::string("the ") + LampByIndex(i).StatusText + " (" + w + ")";
    return "\u03BB " + w;
}

std::string DescriptionTip(const TChart& chart, const TDescription& d) {
    // The negated comparison also catches NaN, which a plain test for <= 0 would let through.
    if (!(d.Wavelength > 0.0) || !std::isfinite(d.Wavelength)) return {};
    std::string tip = "d measured with " + RadiationPhrase(d.Wavelength);
    if (!SameWavelength(d.Wavelength, chart.Wavelength))
        tip += "; the chart now reads d for " + RadiationPhrase(chart.Wavelength);
    return tip;
}

std::string ChartTipAt(const TProgramState& state, TCanvas& textCanvas, int x, int y) {
    const int i = HitDescription(state, textCanvas, x, y);
    if (i < 0) return {};
    return DescriptionTip(state.Chart, *state.Descriptions[i]);
}

} // namespace dorvane
