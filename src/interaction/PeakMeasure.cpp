#include "interaction/PeakMeasure.h"

#include "core/Diffractogram.h"
#include "core/Numbers.h"
#include "core/Radiation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvane {

TRangeMeasure MeasureRange(const int32_t* I, int32_t F, int32_t L, double step,
                           TPeakSelection& sel) {
    int32_t m = F;
    int32_t max = I[F];
    for (int32_t i = F; i <= L; ++i)
        if (I[i] > max) {
            max = I[i];
            m = i;
        }
    sel.PeakMaxCount = max;
    sel.PeakMaxIndex = m;

    TRangeMeasure r;
    r.Slope = L > F ? (static_cast<double>(I[L]) - I[F]) / (L - F) : 0.0;
    double sum = 0.0;
    for (int32_t i = F; i <= L; ++i) {
        // Rounded as Round does, but in 64 bits: the rise may exceed the int32 range.
        const int64_t b = static_cast<int64_t>(std::nearbyint((i - F) * r.Slope)) + I[F];
        if (I[i] > b) sum += static_cast<double>(I[i] - b);
    }
    sel.PeakArea = Round(sum * step);
    r.Base = Round((m - F) * r.Slope + I[F]);
    sel.PeakHeight =
        static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(I[m]) - r.Base, 0));
    sel.IntegralWidth =
        sel.PeakHeight > 0 ? static_cast<double>(sel.PeakArea) / sel.PeakHeight : 0.0;
    return r;
}

std::optional<double> MeasureFwhm(const int32_t* I, int32_t m, int32_t height, int32_t base,
                                  int32_t firstPoint, int32_t lastPoint, double step) {
    const int64_t half = height / 2 + static_cast<int64_t>(base);
    // The bounds are tested before the value, so a walk never reads outside the pattern.
    int32_t l = m;
    while (l >= firstPoint && l >= 0 && I[l] > half)
        --l;
    int32_t r = m;
    while (r <= lastPoint && I[r] > half)
        ++r;
    if (l < firstPoint && r > lastPoint) return std::nullopt;
    return (r - l) * step;
}

TBandMeasurement MeasureBand(const int32_t* I, int32_t pointCount, double start, double step,
                             double from, double to, double wavelength) {
    TBandMeasurement b;
    const double f = (from - start) / step;
    const double t = (to - start) / step;
    if (!std::isfinite(f) || !std::isfinite(t) || pointCount < 2 || pointCount > MaxLongPoints) {
        b.Problem = TBandProblem::OutsideDiffractogram;
        return b;
    }
    int32_t F = Round(f), L = Round(t);
    if (L < F) std::swap(F, L);
    b.First = F;
    b.Last = L;
    if (F < 0 || L > pointCount - 1) {
        b.Problem = TBandProblem::OutsideDiffractogram;
        return b;
    }
    if (F == L) {
        b.Problem = TBandProblem::NoPeak;
        return b;
    }
    TPeakSelection sel;
    const TRangeMeasure r = MeasureRange(I, F, L, step, sel);
    if (sel.PeakArea <= 0) {
        b.Problem = TBandProblem::NoPeak;
        return b;
    }
    b.MaxIndex = sel.PeakMaxIndex;
    b.TwoTheta = start + b.MaxIndex * step;
    b.D = AngleToD(b.TwoTheta, wavelength);
    b.Height = sel.PeakHeight;
    b.Area = sel.PeakArea;
    b.IntegralWidth = sel.IntegralWidth;
    b.Fwhm = MeasureFwhm(I, b.MaxIndex, sel.PeakHeight, r.Base, 0, pointCount - 1, step);
    return b;
}

std::vector<std::string> PeakDescriptionLines(const TDescriptionOptions& o, const TPeakText& p) {
    std::vector<std::string> lines;
    if (o.d_spac2) lines.push_back("d: " + FormatFixed(p.D, 4, 2));
    if (o.intensywn) lines.push_back("int: " + std::to_string(p.Height));
    // Peaks measured earlier may overlap beyond this one's area: what is left is never
    // negative.
    if (o.area)
        lines.push_back("area: " + std::to_string(std::max<int64_t>(
                                       static_cast<int64_t>(p.Area) - p.AreaOfEarlierPeaks, 0)));
    if (o.beta_i) lines.push_back("beta i: " + FormatFixed(p.IntegralWidth, 4, 3));
    if (o.beta && p.Fwhm) lines.push_back("beta: " + FormatFixed(*p.Fwhm, 4, 3));
    return lines;
}

std::vector<std::string> PointDescriptionLines(const TDescriptionOptions& o, double twoTheta,
                                               double d) {
    std::vector<std::string> lines;
    if (o.d_spac)
        lines.push_back((o.fullDescription ? "d: " : "") + FormatFixed(d, 4, d >= 2 ? 2 : 3));
    if (o.kat) lines.push_back((o.fullDescription ? "2th: " : "") + FormatFixed(twoTheta, 4, 2));
    return lines;
}

bool SmectiteMctAccepts(double d) {
    return d >= 16.0 && d <= 18.0;
}

double SmectiteThickness(double beta) {
    double x = 8.83238 / beta;
    x = 0.9342 * x - 1.5152;
    return 0.6551 * x + 2.0727;
}

bool IlliteMctAccepts(double d) {
    return (d > 9.5 && d < 10.5) || (d > 4.5 && d < 5.5) || (d > 3.0 && d < 3.6) ||
           (d > 1.8 && d < 2.2);
}

double IlliteThickness(double beta, double twoTheta, double wavelength, double d) {
    const double theta = twoTheta / 2 * std::numbers::pi / 180.0;
    double x = 18 * wavelength / (std::numbers::pi * beta * std::cos(theta));
    if (d > 7.0)
        x = 0.94 * x - 1.48 + 0.0053 * x * x;
    else
        x = 0.97 * x - 0.5;
    return 0.676 * x + 0.794 - 0.00049 * x * x;
}

} // namespace dorvane
