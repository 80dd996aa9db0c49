#include "physics/LBCorrection.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "physics/LpFactor.h"
#include "processing/Smoothing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvane {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

std::optional<double> PositiveReal(const std::string& text) {
    const auto v = ParseRealField(text);
    if (!v || !(*v > 0.0)) return std::nullopt;
    return v;
}

} // namespace

std::optional<TLBGeometry> ParseLBGeometry(const std::string& r0, const std::string& slit,
                                           const std::string& sampleLength) {
    const auto r = PositiveReal(r0);
    const auto a = PositiveReal(slit);
    const auto s = PositiveReal(sampleLength);
    if (!r || !a || !s) return std::nullopt;
    return TLBGeometry{*r, *a, *s};
}

bool CorrectLBEnabled(const std::string& r0, const std::string& slit,
                      const std::string& sampleLength, const TDiffractogram* current) {
    return current && !current->LBCorrected && ParseLBGeometry(r0, slit, sampleLength);
}

bool CorrectLB(TDiffractogram& pattern, const TChart& chart, const TLBGeometry& geometry,
               int smoothHalfWidth) {
    if (pattern.LBCorrected) return false;
    const int n = std::clamp(chart.PointCount, 0, SlotCount(pattern));
    const double beam = geometry.GoniometerRadius * std::tan(geometry.Slit * DegToRad);
    const auto corrected = [&](int i) {
        // The same floor as the Lp factor keeps sin θ away from 0 at the origin.
        const double twoTheta = std::max(PointTwoTheta(chart, i), SmallestLpTwoTheta);
        const double length = beam / std::sin(twoTheta / 2.0 * DegToRad);
        const double counts = pattern.Counts[i];
        return length > geometry.SampleLength ? counts * length / geometry.SampleLength : counts;
    };
    double cmax = 0.0;
    for (int i = 0; i < n; ++i)
        cmax = std::max(cmax, corrected(i));
    // A pattern without a positive count has nothing to rescale to; its counts stay.
    if (cmax > 0.0 && std::isfinite(cmax)) {
        for (int i = 0; i < n; ++i)
            pattern.Counts[i] = Round(pattern.MaxCount * corrected(i) / cmax);
    }
    pattern.LBCorrected = true;
    ApplySmoothing(pattern, smoothHalfWidth, n);
    return true;
}

void PaintLBSketch(TCanvas& canvas, int width, int height) {
    const auto P = [&](double fx, double fy) {
        return TPoint{Round(fx * width), Round(fy * height)};
    };
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsSolid;

    // The irradiated parts of the beam, gray.
    canvas.Brush.Color = clGray;
    canvas.Pen.Color = clGray;
    const TPoint focus = P(0.1, 0.2);
    canvas.Polygon({focus, P(0.7, 0.6), P(0.55, 0.6)});
    canvas.Polygon({focus, P(0.95, 0.7), P(0.85, 0.7)});
    canvas.Polygon({focus, P(0.55, 0.7), P(107.0 / 170.0, 0.7)});
    canvas.Polygon({focus, P(0.55, 0.625), P(0.55, 0.6)});

    // The sample.
    canvas.Brush.Color = clOlive;
    canvas.Pen.Color = clBlack;
    const TPoint a = P(0.55, 0.6);
    const TPoint b = P(0.7, 0.625);
    canvas.Rectangle(Rect(a.X, a.Y, b.X, b.Y));

    // The edges of the divergent beam and its divergence angle at the focus.
    const TPoint right = P(0.95, 0.7);
    const TPoint left = P(0.55, 0.7);
    canvas.MoveTo(focus.X, focus.Y);
    canvas.LineTo(right.X, right.Y);
    canvas.MoveTo(focus.X, focus.Y);
    canvas.LineTo(left.X, left.Y);
    const TPoint box0 = P(0.0, 0.0);
    const TPoint box1 = P(0.2, 0.4);
    canvas.Arc(Rect(box0.X, box0.Y, box1.X, box1.Y), left.X, left.Y, right.X, right.Y);
}

} // namespace dorvane
