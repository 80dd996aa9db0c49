#include "interaction/RangeModel.h"

#include "core/DiffractogramText.h"
#include "core/Numbers.h"
#include "interaction/ArmCommands.h"
#include "interaction/ChartMouse.h"
#include "interaction/ProcessSelection.h"
#include "interaction/ReadOutCursor.h"
#include "state/AfterChange.h"
#include "state/WindowNames.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

constexpr int MinZoomedPoints = 25; // a zoomed view spans more points than this

void Ask(TProgramState& state, TUiHost& host, TRangePurpose purpose) {
    if (state.DiffractogramCount == 0 || GestureInProgress(state.Interaction)) return;
    state.Interaction.RangePurpose = purpose;
    host.ShowWindow(RangeWindowName);
    host.EnableMainWindow(false);
}

// A number as typed: blanks around it, "," for the decimal point, the unit after it.
std::optional<double> TypedNumber(std::string text) {
    for (const char* unit : {"\u00B0", "\u00C5", "A", "deg"})
        if (const size_t at = text.rfind(unit);
            at != std::string::npos && at + std::char_traits<char>::length(unit) == text.size())
            text.erase(at);
    std::replace(text.begin(), text.end(), ',', '.');
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t");
    return ParseRealToken(std::string_view(text).substr(first, last - first + 1));
}

std::string Degrees(double a) {
    return FormatFixed(a, 4, 2) + "\u00B0";
}

} // namespace

void ZoomToRangeClick(TProgramState& state, TUiHost& host) {
    Ask(state, host, TRangePurpose::Zoom);
}

void PeakParamOverClick(TProgramState& state, TUiHost& host) {
    Ask(state, host, TRangePurpose::PeakParam);
}

void PointParamAtClick(TProgramState& state, TUiHost& host) {
    Ask(state, host, TRangePurpose::PointParam);
}

TRangeQuestion RangeQuestionOf(TRangePurpose purpose) {
    switch (purpose) {
    case TRangePurpose::PeakParam:
        return {"Peak param over a band", "&From", "&To", true};
    case TRangePurpose::PointParam:
        return {"Point param at a position", "&At", "", false};
    case TRangePurpose::Zoom:
        break;
    }
    return {"Zoom to range", "&From", "&To", true};
}

std::pair<std::string, std::string> VisibleRangeTexts(const TChartView& w, TRangeUnit unit) {
    if (unit == TRangeUnit::TwoTheta)
        return {FormatFixed(w.VisibleMin2Theta, 4, 2), FormatFixed(w.VisibleMax2Theta, 4, 2)};
    // The larger spacing first: it lies at the lower angle.
    auto d = [&](double a) {
        const double v = w.AngleToD(a);
        return std::isfinite(v) ? FormatFixed(v, 4, v > 2 ? 2 : 3) : std::string();
    };
    return {d(w.VisibleMin2Theta), d(w.VisibleMax2Theta)};
}

TTypedRange ReadTypedRange(const TChartView& w, TRangePurpose purpose, const std::string& from,
                           const std::string& to, TRangeUnit unit) {
    TTypedRange r;
    const bool twoEnds = RangeQuestionOf(purpose).TwoEnds;
    const std::optional<double> a = TypedNumber(from);
    const std::optional<double> b = twoEnds ? TypedNumber(to) : a;
    if (!a || !b) {
        r.Problem = twoEnds ? "Please enter both ends as numbers, such as 5.2"
                            : "Please enter the position as a number, such as 5.2";
        return r;
    }
    double lo = *a, hi = *b;
    if (unit == TRangeUnit::D) {
        const double least = w.Wavelength / 2;
        for (double& v : {std::ref(lo), std::ref(hi)}) {
            if (!(v > least)) {
                r.Problem = "A spacing has an angle only above half the wavelength (" +
                            FormatFixed(least, 4, 4) + " \u00C5)";
                return r;
            }
            v = w.DToAngle(v);
        }
    }
    if (hi < lo) std::swap(lo, hi);
    if (w.Step <= 0.0 || w.PointCount < 2) {
        r.Problem = "Nothing is open";
        return r;
    }
    const double start = w.Start2Theta, end = w.End2Theta, slack = w.Step / 2;
    const std::string pattern = " (" + Degrees(start) + " to " + Degrees(end) + ")";
    const std::string range =
        twoEnds ? Degrees(lo) + " to " + Degrees(hi) : "The position " + Degrees(lo);

    if (purpose == TRangePurpose::Zoom) {
        if (hi < start - slack || lo > end + slack) {
            r.Problem = "The range " + range + " lies outside the pattern" + pattern;
            return r;
        }
        // On the pattern, and on whole multiples of the step as a dragged zoom is.
        lo = Round(std::max(lo, start) / w.Step) * w.Step;
        hi = Round(std::min(hi, end) / w.Step) * w.Step;
        if (Round((hi - lo) / w.Step) <= MinZoomedPoints) {
            r.Problem = "Please enter a range wider than " +
                        FormatFixed(MinZoomedPoints * w.Step, 4, 2) +
                        "\u00B0: a zoomed view spans more than 25 points";
            return r;
        }
    } else {
        if (lo < start - slack || hi > end + slack) {
            r.Problem =
                (twoEnds ? "The band " + range : range) + " is not all on the pattern" + pattern;
            return r;
        }
        // The grid points the ends fall on, as a selection's ends do.
        const int32_t f = Round((lo - start) / w.Step), l = Round((hi - start) / w.Step);
        if (twoEnds && f == l) {
            r.Problem = "Please enter a band of at least two points (" + FormatFixed(w.Step, 4, 3) +
                        "\u00B0 apart)";
            return r;
        }
        lo = start + f * w.Step;
        hi = start + l * w.Step;
    }
    r.From2Theta = lo;
    r.To2Theta = hi;
    return r;
}

bool RangeWindowOk(TProgramState& state, TUiHost& host, const std::string& from,
                   const std::string& to, TRangeUnit unit) {
    TInteractionState& s = state.Interaction;
    TChart& w = state.Chart;
    const TRangePurpose purpose = s.RangePurpose;
    const TTypedRange r = ReadTypedRange(w, purpose, from, to, unit);
    if (r.Problem) {
        host.MessageBox(*r.Problem, "Sorry");
        return false;
    }
    s.RangeUnit = unit;
    host.HideWindow(RangeWindowName);
    host.EnableMainWindow(true);

    if (purpose == TRangePurpose::Zoom) {
        w.ShowWindow(r.From2Theta, r.To2Theta, w.VisibleMax);
        if (s.CursorPoint >= 0)
            s.CursorPoint = std::clamp(s.CursorPoint, w.FirstPoint, w.LastPoint);
        host.FullRepaint();
        return true;
    }
    // Measured as on the chart: the band (or the position) must be in view.
    const auto pointOf = [&](double a) { return Round((a - w.Start2Theta) / w.Step); };
    if (pointOf(r.From2Theta) < w.FirstPoint || pointOf(r.To2Theta) > w.LastPoint)
        Unzoom(state, host);
    if (purpose == TRangePurpose::PointParam) {
        Pointparam1Click(state, host);
        ActAtPoint(state, host, pointOf(r.From2Theta));
        return true;
    }
    Peakparam1Click(state, host);
    ProcessSelectedAngles(state, host, r.From2Theta, r.To2Theta, w.VisibleMax);
    if (!s.MeasuredAwaitingClick) {
        // Peak param ignores a band with nothing above its background; typed, it says so.
        if (s.PeakParamMode) {
            Stopmethod1Click(state, host);
            host.MessageBox("Nothing rises above the straight background from " +
                                Degrees(r.From2Theta) + " to " + Degrees(r.To2Theta),
                            "Sorry");
        }
        return true;
    }
    ActAtPoint(state, host, s.PeakSelection.PeakMaxIndex);
    return true;
}

void RangeWindowCancel(TProgramState&, TUiHost& host) {
    host.EnableMainWindow(true);
    host.HideWindow(RangeWindowName);
}

} // namespace dorvane
