#include "methods/ReichweiteTab.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "physics/StructureFactor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvane {

const std::array<const char*, LayerSequenceCount> LayerSequenceNames = {
    "A",    "B",    "AA",   "AB",   "BB",    "AAA",   "AAB",   "ABB",   "BBB",   "AAAA",
    "AAAB", "AABB", "ABBB", "BBBB", "AAAAA", "AAAAB", "AAABB", "AABBB", "ABBBB", "BBBBB"};

TReichweiteTab::TReichweiteTab() {
    for (int i = 0; i < LayerSequenceCount; ++i)
        LayerSequences[i].Name = LayerSequenceNames[i];
}

void Comp_AChange(TReichweiteTab& tab) {
    const auto a = ParseRealField(tab.Comp_A.Text);
    const auto b = ParseRealField(tab.Comp_B.Text);
    tab.SequencesValid = a && b;
    if (a && b) {
        tab.CompA = *a;
        tab.CompB = *b;
    }
    const auto inRange = [](double v) { return v >= SmallestComponent && v <= LargestComponent; };
    if (!inRange(tab.CompA) || !inRange(tab.CompB)) tab.SequencesValid = false;
    if (!tab.SequencesValid) {
        tab.StructureLabel = InvalidComponentsText;
        return;
    }
    for (TLayerSequence& s : tab.LayerSequences) {
        const auto as = std::count(s.Name.begin(), s.Name.end(), 'A');
        const auto bs = std::count(s.Name.begin(), s.Name.end(), 'B');
        s.Thickness = static_cast<double>(as) * tab.CompA + static_cast<double>(bs) * tab.CompB;
    }
    tab.StructureLabel.clear();
}

const TLayerSequence* SequenceAt(const TReichweiteTab& tab, double D) {
    for (const TLayerSequence& s : tab.LayerSequences)
        if (std::abs(D - s.Thickness) < SequenceTolerance) return &s;
    return nullptr;
}

void FillReichweiteCurve(TCurveBuffer& curve, std::span<const TOrderingEntry> list, int pointCount,
                         TLpOption lp, double wavelength) {
    const int n = SizeCurveBuffer(curve, pointCount);
    // One point has no distance step; it stands at D = 0.
    const double step = n > 1 ? ReichweiteRange / (n - 1) : 0.0;
    curve.CurveMax = 0.0;
    for (int b = 0; b < n; ++b) {
        const double D = b * step;
        double sum = 0.0;
        for (const TOrderingEntry& r : list) {
            const double factor = LpFactor(r.TwoTheta, lp);
            // Without a factor (no option chosen) the reflection cannot be corrected.
            if (!(factor > 0.0) || !std::isfinite(factor)) continue;
            sum += r.Area / factor *
                   std::cos(2.0 * std::numbers::pi * ReciprocalSpacing(r.TwoTheta, wavelength) * D);
        }
        curve.CurveBuffer[b] = sum;
        if (sum > curve.CurveMax) curve.CurveMax = sum;
    }
}

void R_PaintBoxPaint(TCanvas& canvas, int width, int height, std::span<const TOrderingEntry> list,
                     const TChart& chart, TLpOption lp, TCurveBuffer& curve) {
    if (list.empty()) {
        ShowCentredMessage(canvas, width, height, EmptyOrderingMessage);
        return;
    }
    FillReichweiteCurve(curve, list, chart.PointCount, lp, chart.Wavelength);
    PlotCurveBuffer(canvas, width, height, curve, chart.PointCount);
}

void R_PaintBoxMouseMove(TReichweiteTab& tab, int x, int width, bool listEmpty) {
    const double D = width > 1 ? static_cast<double>(x) / (width - 1) * ReichweiteRange : 0.0;
    tab.ABAB_Label = listEmpty ? std::string() : FormatFixed(D, 4, 2);
    if (!tab.SequencesValid) return; // keeps "------"
    const TLayerSequence* s = SequenceAt(tab, D);
    tab.StructureLabel = s ? s->Name : std::string();
}

} // namespace dorvane
