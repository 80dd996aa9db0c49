#include "methods/BwaAnalysis.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "methods/SimpleChartDrawing.h"
#include "physics/LayerInterference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace dorvane {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegToRad = Pi / 180.0;
constexpr double RadToDeg = 180.0 / Pi;

std::optional<double> RealIn(const std::string& text, double lo, double hi) {
    const auto v = ParseRealField(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::optional<int32_t> IntegerIn(const std::string& text, int lo, int hi) {
    const auto v = ParseIntegerToken(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

// Sets an edit's text; true when that changed it (and so runs its change handler).
bool SetText(TEditState& edit, const std::string& text) {
    if (edit.Text == text) return false;
    edit.Text = text;
    return true;
}

// A percentage edit read by the recalculation; a text the check would refuse counts as 0 and is
// shown as such.
double PercentOf(TEditState& edit, double hi, bool& changed) {
    if (const auto v = RealIn(edit.Text, 0.0, hi)) return *v;
    changed = SetText(edit, "0") || changed;
    return 0.0;
}

double InterferenceSum(double x, int limit) {
    double s = 0.0;
    for (int i = 1; i <= limit; ++i)
        s += InterferenceTerm(i, x);
    return s;
}

class TProfile {
  public:
    TProfile(const TBwaCorrection& correction, const TBwaInputs& in, int first)
        : correction_(correction), in_(in), first_(first) {}

    // θ_k in degrees: half the 2θ of profile point k.
    double Theta(int k) const { return PointTwoTheta(in_.Chart, first_ + k) / 2.0; }

    // The counts of point k corrected by Lp·G².
    double Value(int k) const {
        const double theta = Theta(k);
        const double divisor = StructureFactorSquared(in_.G2, theta, in_.Chart.Wavelength) *
                                   LpFactor(2.0 * theta, in_.Lp) +
                               correction_.LpG2Addend;
        return (static_cast<double>(in_.Diffractogram.Counts[first_ + k]) -
                correction_.Background) /
               divisor;
    }

  private:
    const TBwaCorrection& correction_;
    const TBwaInputs& in_;
    int first_;
};

// The profile corrected by Lp·G² as measured, and its symmetrised copy: the low-angle side up
// to the maximum mirrored onto the high-angle side, less its lowest value on that side.
struct TSymmetrisedProfile {
    std::vector<double> Measured;
    std::vector<double> Mirrored;
    int Peak = 0;   // the maximum
    int Count = 0;  // points of Mirrored: 2 Peak + 1
    int Lowest = 0; // the point of the subtracted minimum, at or left of Peak
};

// Nothing when a corrected count is not a finite number.
std::optional<TSymmetrisedProfile> SymmetrisedProfile(const TProfile& profile, int n, int c,
                                                      size_t slots) {
    TSymmetrisedProfile s;
    std::vector<double>& P = s.Measured;
    std::vector<double>& A = s.Mirrored;
    P.assign(slots, 0.0);
    A.assign(slots, 0.0);
    for (int k = 0; k < n; ++k) {
        P[k] = profile.Value(k);
        if (!std::isfinite(P[k])) return std::nullopt;
    }

    // The maximum of a five-point average near the expected position c; the average and the
    // search stay inside the selection.
    const int hi = std::min(c + 15, n - 1);
    const auto p = [&](int k) { return P[std::clamp(k, 0, n - 1)]; };
    for (int k = c - 15; k <= hi; ++k)
        A[k] = 0.2 * (p(k - 2) + p(k - 1) + p(k) + p(k + 1) + p(k + 2));
    int m = c - 15;
    for (int k = c - 14; k <= hi; ++k)
        if (A[k] > A[m]) m = k;

    for (int k = 0; k <= m; ++k) {
        A[k] = P[k];
        A[2 * m - k] = P[k];
    }
    s.Peak = m;
    s.Count = 2 * m + 1;

    int q = 0;
    for (int k = 1; k <= m; ++k)
        if (A[k] < A[q]) q = k;
    const double floor = A[q];
    for (int k = 0; k < s.Count; ++k)
        A[k] -= floor;
    s.Lowest = q;
    return s;
}

// The reduced coordinate of each symmetrised point, 0 at the maximum and -0.5 halfway to the
// origin of reciprocal space, and the points First..Last the Fourier sums take: those from
// -0.5 on, and as many on the other side.
struct TReducedSpan {
    std::vector<double> X;
    int First = 0;
    int Last = 0;
};

TReducedSpan ReducedSpan(const TProfile& profile, const TSymmetrisedProfile& s, double d,
                         double lambda) {
    TReducedSpan span;
    span.X.resize(s.Count);
    for (int k = 0; k < s.Count; ++k)
        span.X[k] = d * 2.0 * std::sin(profile.Theta(k) * DegToRad) / lambda - 1.0;
    span.First = 0;
    span.Last = s.Count - 1;
    while (span.First < s.Peak && span.X[span.First] < -0.5) {
        ++span.First;
        --span.Last;
    }
    return span;
}

// The cosine coefficients of the symmetrised profile, divided by the first; false when the
// first is not positive.
bool FourierCoefficients(const std::vector<double>& A, const TReducedSpan& span,
                         std::array<double, BwaHarmonics>& C) {
    for (int t = 0; t < BwaHarmonics; ++t) {
        double sum = 0.0;
        for (int k = span.First; k <= span.Last; ++k)
            sum += A[k] * std::cos(2.0 * Pi * t * span.X[k]);
        C[t] = sum;
    }
    if (!(C[0] > 0.0) || !std::isfinite(C[0])) return false;
    const double c0 = C[0];
    for (double& v : C)
        v /= c0;
    return true;
}

// From the coefficients: their first differences, and the distribution of numbers of layers
// from the second ones, cut at the limit and normalised; whether it still has weight at the
// limit. False when no second difference is positive.
bool ThicknessDistribution(double d, int limit, TBwaResult& r) {
    const auto& C = r.FourierCoefficients;
    auto& D1 = r.FirstDifferences;
    for (int t = 0; t < BwaDistributionSlots; ++t)
        D1[t] = 10.0 * (C[t + 1] - C[t]) / d;
    auto& dist = r.ThicknessDistribution;
    dist[0] = 0.0;
    double sum = 0.0;
    for (int t = 1; t < BwaDistributionSlots; ++t) {
        dist[t] = 10.0 * (D1[t] - D1[t - 1]) / d;
        if (dist[t] < 0.0 || t > limit) dist[t] = 0.0;
        sum += dist[t];
    }
    if (!(sum > 0.0) || !std::isfinite(sum)) return false;
    double highest = 0.0;
    for (int t = 1; t < BwaDistributionSlots; ++t) {
        dist[t] /= sum;
        highest = std::max(highest, dist[t]);
    }
    // A tenth of the peak weight at the last layer count allowed: the distribution is cut off
    // rather than faded out (noise leaves well below a hundredth there).
    const int top = std::clamp(limit, 1, BwaDistributionSlots - 1);
    r.ReachesLimit = dist[top] >= 0.1 * highest;
    r.ThickestAllowed = top * d * 0.1;
    return true;
}

// Moments of the distribution of thicknesses T_t = t·d·0.1 nm, and its log-normal curve.
void DistributionMoments(double d, TBwaResult& r) {
    const auto& dist = r.ThicknessDistribution;
    const auto T = [&](int t) { return t * d * 0.1; };
    double mean = 0.0, alpha = 0.0, m2 = 0.0;
    for (int t = 1; t < BwaDistributionSlots; ++t) {
        mean += T(t) * dist[t];
        alpha += std::log(T(t)) * dist[t];
        m2 += T(t) * T(t) * dist[t];
    }
    double beta2 = 0.0;
    for (int t = 1; t < BwaDistributionSlots; ++t) {
        const double dev = std::log(T(t)) - alpha;
        beta2 += dev * dev * dist[t];
    }
    r.MeanThickness = mean;
    r.Alpha = alpha;
    r.Beta2 = beta2;
    r.WeightedMeanThickness = m2 / mean;

    // A single thickness has no spread: its log-normal curve is left flat.
    auto& LN = r.LogNormalCurve;
    if (beta2 > 0.0) {
        for (int t = 1; t < BwaDistributionSlots; ++t) {
            const double dev = std::log(T(t)) - alpha;
            LN[t] = std::exp(-dev * dev / (2.0 * beta2)) /
                    (T(t) * std::sqrt(beta2) * std::sqrt(2.0 * Pi));
        }
    }
}

// Where the steepest tangent of the coefficient curve meets zero, in nm; nothing when the
// coefficients are flat.
std::optional<double> BestMeanThickness(const std::array<double, BwaHarmonics>& C, double d) {
    int tStar = 0;
    double drop = 0.0;
    for (int t = 0; t < BwaDistributionSlots; ++t) {
        if (C[t] - C[t + 1] > drop) {
            drop = C[t] - C[t + 1];
            tStar = t;
        }
    }
    const double slope = C[tStar + 1] - C[tStar];
    if (slope == 0.0) return std::nullopt;
    return (tStar - C[tStar] / slope) * d * 0.1;
}

// The integral-breadth (Scherrer) thickness in nm, with the interference function's tail below
// the subtracted minimum added back; nothing without a peak or an area.
std::optional<double> IntegralBreadthThickness(const TProfile& profile,
                                               const TSymmetrisedProfile& s,
                                               const TReducedSpan& span, double d, double lambda,
                                               double step, int limit) {
    const std::vector<double>& A = s.Mirrored;
    const double thetaM = profile.Theta(s.Peak);
    const double xOf = 2.0 * d / lambda;
    const double sM = InterferenceSum(xOf * std::sin(thetaM * DegToRad), limit);
    const double sQ = InterferenceSum(xOf * std::sin(profile.Theta(s.Lowest) * DegToRad), limit);
    const double peak = A[s.Peak];
    double area = 0.0;
    if (sM > 0.0) {
        const double tail = sQ / sM * peak;
        for (int k = span.First + 1; k <= span.Last; ++k)
            area += (A[k] + tail) * step;
    }
    const double width = area / peak * DegToRad;
    const double lBeta = 0.1 * lambda / (std::cos(thetaM * DegToRad) * width);
    if (peak > 0.0 && area > 0.0 && std::isfinite(lBeta)) return lBeta;
    return std::nullopt;
}

} // namespace

void DistributionLimitChange(TBwaTab& tab) {
    tab.RecalculateEnabled = IntegerIn(tab.DistributionLimit.Text, 5, 99) &&
                             RealIn(tab.BackgrRem.Text, 0.0, 100.0) &&
                             RealIn(tab.AddToLpG2.Text, 0.0, 10.0);
}

void RecalculateBtnClick(TBwaTab& tab, const TBwaInputs& in, bool bwaSheetActive, TUiHost& host) {
    tab.BwaDone = false;
    const TChart& chart = in.Chart;
    const double lambda = chart.Wavelength;
    const double d001 = in.G2.D001;
    const int S = in.Selection.SelectionFirst;
    const int pointCount = std::clamp(chart.PointCount, 0, SlotCount(in.Diffractogram));

    // The background: the lowest count between the 1.5-order position and halfway back to the
    // selection's start.
    const double twoTheta15 = 2.0 * std::asin(1.5 * lambda / (2.0 * d001)) * RadToDeg;
    // In 64 bits: a saturated Round minus S must not overflow.
    const int64_t idx = int64_t{Round((twoTheta15 - chart.Start2Theta) / chart.Step)} - S;
    const auto& counts = in.Diffractogram.Counts;
    int32_t background = 0;
    bool changed = false;
    // Outside the pattern (either end) there is nothing to take the background from.
    if (S + idx > pointCount - 1 || S + idx < 0) {
        changed = SetText(tab.BackgrRem, "0");
        tab.BackgrRem.Enabled = false;
    } else {
        tab.BackgrRem.Enabled = true;
        background = counts[S + idx];
        for (int64_t i = idx; i >= idx / 2; --i)
            if (S + i >= 0 && counts[S + i] < background) background = counts[S + i];
    }
    tab.BwaBackground = Round(PercentOf(tab.BackgrRem, 100.0, changed) * background * 0.01);

    const double twoTheta001 = 2.0 * std::asin(lambda / (2.0 * d001)) * RadToDeg;
    tab.LpG2Addend = StructureFactorSquared(in.G2, twoTheta001 / 2.0, lambda) *
                     LpFactor(twoTheta001, in.Lp) * PercentOf(tab.AddToLpG2, 10.0, changed) * 0.01;
    if (changed) DistributionLimitChange(tab);

    BWA_SheetEnter(tab, in, bwaSheetActive, host);
}

TBwaResult ComputeBwa(const TBwaInputs& in, const TBwaCorrection& correction, int limit) {
    TBwaResult r;
    const auto refuse = [&r](const char* message, bool keepsEarlier) {
        r.Refusal = message;
        r.KeepsEarlierResults = keepsEarlier;
        return std::move(r);
    };
    const TChart& chart = in.Chart;
    const double lambda = chart.Wavelength;
    const int pointCount = std::clamp(chart.PointCount, 0, SlotCount(in.Diffractogram));
    // The selection, kept inside the pattern.
    const int S = std::max(in.Selection.SelectionFirst, 0);
    const int last = std::min(in.Selection.SelectionLast, pointCount - 1);
    const int n = last - S + 1;
    const int64_t expected =
        int64_t{Round((chart.DToAngle(in.G2.D001) - chart.Start2Theta) / chart.Step)} - S;
    if (n < 1 || expected < 15 || expected > n - 15) return refuse(BadSelectionMessage, true);

    const TProfile profile(correction, in, S);
    // Both profiles span up to twice the selection, and a selection may cover every point of a
    // long pattern.
    const auto slots = static_cast<size_t>(std::max(BwaProfileSlots, 2 * pointCount - 1));
    std::optional<TSymmetrisedProfile> symmetrised =
        SymmetrisedProfile(profile, n, static_cast<int>(expected), slots);
    if (!symmetrised) return refuse(BadSelectionMessage, false);
    std::vector<double>& P = symmetrised->Measured;
    const std::vector<double>& A = symmetrised->Mirrored;
    const int m = symmetrised->Peak;
    r.ProfileScaleMax = 1.2 * P[m];
    // The chart shows the measured profile over the same span, as far as the pattern goes.
    r.ProfileCount = std::min(symmetrised->Count, pointCount - S);
    for (int k = n; k < r.ProfileCount; ++k)
        P[k] = profile.Value(k);

    const double thetaM = profile.Theta(m);
    const double d = AngleToD(2.0 * thetaM, lambda);
    if (!(d > 0.0) || !std::isfinite(d)) return refuse(BadSelectionMessage, false);
    r.PeakSpacing = d;

    const TReducedSpan span = ReducedSpan(profile, *symmetrised, d, lambda);
    if (!FourierCoefficients(A, span, r.FourierCoefficients))
        return refuse(BadSelectionMessage, false);
    if (!ThicknessDistribution(d, limit, r)) return refuse(EmptyDistributionMessage, false);
    DistributionMoments(d, r);
    r.BestMeanThickness = BestMeanThickness(r.FourierCoefficients, d);
    r.IntegralBreadthThickness =
        IntegralBreadthThickness(profile, *symmetrised, span, d, lambda, chart.Step, limit);

    P.resize(r.ProfileCount);
    r.CorrectedProfile = std::move(P);
    return r;
}

std::string BwaLimitWarning(const TBwaResult& r, int limit) {
    const std::string advice = ": check the 001 selection and the structure factor";
    if (r.ReachesLimit)
        return "The distribution reaches the limit of " + std::to_string(limit) + " layers" +
               advice;
    const auto outside = [&](const std::optional<double>& t) {
        return t && !(*t > 0.0 && *t <= r.ThickestAllowed);
    };
    if (outside(r.BestMeanThickness) || outside(r.IntegralBreadthThickness))
        return "Thicknesses shown as ? lie beyond the " + std::to_string(limit) + "-layer limit" +
               advice;
    return "";
}

bool BWA_SheetEnter(TBwaTab& tab, const TBwaInputs& in, bool bwaSheetActive, TUiHost& host) {
    if (!bwaSheetActive) return false;
    // A limit the check would not take is replaced by the default.
    int limit = DefaultHarmonicLimit;
    if (const auto v = IntegerIn(tab.DistributionLimit.Text, 1, 99)) limit = *v;

    TBwaResult r = ComputeBwa(in, TBwaCorrection{tab.BwaBackground, tab.LpG2Addend}, limit);
    if (r.Refusal) {
        if (!r.KeepsEarlierResults) {
            tab.BwaDone = false;
            tab.MeanLabel = tab.BestMeanLabel = tab.L_distribution = tab.L_beta_i = tab.AlfaLabel =
                tab.Beta2Label = "?";
            tab.LimitWarning.clear();
        }
        host.MessageBox(r.Refusal, "Sorry");
        return false;
    }
    tab.PeakSpacing = r.PeakSpacing;
    tab.ProfileCount = r.ProfileCount;
    tab.ProfileScaleMax = r.ProfileScaleMax;
    if (tab.CorrectedProfile.size() < r.CorrectedProfile.size())
        tab.CorrectedProfile.resize(r.CorrectedProfile.size(), 0.0);
    std::copy(r.CorrectedProfile.begin(), r.CorrectedProfile.end(), tab.CorrectedProfile.begin());
    tab.FourierCoefficients = r.FourierCoefficients;
    tab.FirstDifferences = r.FirstDifferences;
    tab.ThicknessDistribution = r.ThicknessDistribution;
    tab.LogNormalCurve = r.LogNormalCurve;
    tab.MeanThickness = r.MeanThickness;
    tab.BestMeanThickness = r.BestMeanThickness.value_or(0.0);
    tab.Alpha = r.Alpha;
    tab.Beta2 = r.Beta2;

    if (SetText(tab.DistributionLimit, std::to_string(limit))) DistributionLimitChange(tab);
    tab.BwaDone = true;
    // A thickness beyond the limit's crystals (or not positive) is no result of this analysis.
    const auto shown = [&](const std::optional<double>& t, int P, int D) {
        return t && *t > 0.0 && *t <= r.ThickestAllowed ? FormatFixed(*t, P, D) : "?";
    };
    const auto kept = [&](const std::optional<double>& t) {
        return t && *t > 0.0 && *t <= r.ThickestAllowed ? t : std::nullopt;
    };
    tab.Limit = limit;
    tab.WeightedMeanThickness = r.WeightedMeanThickness;
    tab.ShownBestMean = kept(r.BestMeanThickness);
    tab.ShownIntegralBreadth = kept(r.IntegralBreadthThickness);
    tab.L_distribution = FormatFixed(r.WeightedMeanThickness, 4, 2);
    tab.L_beta_i = shown(r.IntegralBreadthThickness, 4, 2);
    tab.MeanLabel = FormatFixed(tab.MeanThickness, 3, 1);
    tab.AlfaLabel = FormatFixed(tab.Alpha, 3, 2);
    tab.Beta2Label = FormatFixed(tab.Beta2, 4, 3);
    tab.BestMeanLabel = shown(r.BestMeanThickness, 3, 1);
    tab.LimitWarning = BwaLimitWarning(r, limit);
    return true;
}

void SimpleChart1Paint(TCanvas& canvas, int width, int height, int chart, const TBwaTab& tab) {
    if (!tab.BwaDone) return;
    ClearChart(canvas, width, height);
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    switch (chart) {
    case 1: {
        // Three times the mean in nm as a number of layers: the spread of the distribution.
        const int count = std::clamp(Round(3.0 * tab.MeanThickness), 0, BwaDistributionSlots);
        PlotSeries(canvas, width, height, tab.ThicknessDistribution.data(), count, 0.0);
        canvas.Pen.Color = clGreen;
        PlotSeries(canvas, width, height, tab.LogNormalCurve.data(), count, 0.0);
        canvas.Pen.Color = clBlack;
        break;
    }
    case 2:
        PlotSeries(canvas, width, height, tab.FourierCoefficients.data(), 25, 0.0);
        break;
    default:
        PlotSeries(canvas, width, height, tab.CorrectedProfile.data(), tab.ProfileCount,
                   tab.ProfileScaleMax);
        break;
    }
    canvas.Pen.Width = 2;
    DrawChartAxes(canvas, width, height);
}

} // namespace dorvane
