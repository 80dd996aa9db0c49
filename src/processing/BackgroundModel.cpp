#include "processing/BackgroundModel.h"

#include "core/Numbers.h"
#include "processing/Smoothing.h"
#include "state/AfterChange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace dorvane {

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;
// The irradiated-length model's fixed constants: a 0.5° slit and 17.7.
constexpr double SlitDegrees = 0.5;
constexpr double RadiusFactor = 17.7;

int ClampBar(int position) {
    return std::clamp(position, 0, 100);
}

} // namespace

int32_t BackgroundShape(int i, double start2Theta, double step) {
    const double theta = (i * step + start2Theta) / 2.0;
    const double shape = std::tan(SlitDegrees * DegreesToRadians) * RadiusFactor /
                         std::sin(theta * DegreesToRadians) * 100.0;
    return Round(shape); // Round saturates the infinity of θ = 0
}

void ApplyBackgroundBars(const TDiffractogram& p, TDiffractogram& b, const TBackgroundBars& bars) {
    const int offsetPos = ClampBar(bars.OffsetPosition);
    const int scalePos = ClampBar(bars.ScalePosition);
    b.Offset = Round(p.MaxCount * 0.002 * (100 - offsetPos));
    // An all-zero pattern has no maximum to measure the background against: no 2θ part.
    b.Scale = p.MaxCount > 0 ? (10.0 * b.MaxCount) / p.MaxCount * (100 - scalePos) * 0.01 : 0.0;
}

double BackgroundAt(const TDiffractogram& b, int i) {
    return b.Counts[i] * b.Scale + b.Offset;
}

void SubtractBackground(TDiffractogram& p, const TDiffractogram& b, int pointCount) {
    const int n = std::clamp(pointCount, 0, std::min(SlotCount(p), SlotCount(b)));
    for (int i = 0; i < n; ++i) {
        const double level = BackgroundAt(b, i);
        if (p.Counts[i] < level)
            p.Counts[i] = 0;
        else
            p.Counts[i] = SaturateToInt32(int64_t{p.Counts[i]} - Round(level));
    }
}

TDiffractogram* TBackgroundModel::Diffractogram() const {
    return open_ ? state_.Diffractograms[state_.DiffractogramCount - 2].get() : nullptr;
}

TDiffractogram* TBackgroundModel::Background() const {
    return open_ ? state_.Diffractograms[state_.DiffractogramCount - 1].get() : nullptr;
}

bool TBackgroundModel::CanOpen() const {
    const int n = state_.DiffractogramCount;
    return !open_ && n >= 1 && n <= MaxDiffractograms;
}

bool TBackgroundModel::Open() {
    if (!CanOpen()) return false;
    const int n = state_.DiffractogramCount;
    host_.EnableMainWindow(false);
    const TChart& w = state_.Chart;
    auto b = std::make_unique<TDiffractogram>();
    const int points = std::clamp(w.PointCount, 0, MaxLongPoints);
    ResizeCounts(*b, points);
    for (int i = 0; i < points; ++i)
        b->Counts[i] = b->SmoothedCounts[i] = BackgroundShape(i, w.Start2Theta, w.Step);
    b->MaxCount = b->Counts[0];
    state_.Diffractograms[n] = std::move(b);
    state_.DiffractogramCount = n + 1;
    state_.BackgroundPreview = true;
    open_ = true;
    ApplyBackgroundBars(*Diffractogram(), *Background(), Bars);
    host_.FullRepaint();
    return true;
}

void TBackgroundModel::SetBars(const TBackgroundBars& bars) {
    Bars = {ClampBar(bars.OffsetPosition), ClampBar(bars.ScalePosition)};
    if (!open_) return;
    ApplyBackgroundBars(*Diffractogram(), *Background(), Bars);
    host_.FullRepaint();
}

void TBackgroundModel::Remove() {
    if (!open_) return;
    TDiffractogram& p = *Diffractogram();
    const auto counts = p.Counts;
    const auto smoothed = p.SmoothedCounts;
    state_.Undo.Remember(&p, UndoKind::BackgroundRemoval, state_.SmoothHalfWidth);
    SubtractBackground(p, *Background(), state_.Chart.PointCount);
    ApplySmoothing(p, state_.SmoothHalfWidth, state_.Chart.PointCount);
    if (p.Counts == counts && p.SmoothedCounts == smoothed)
        state_.Undo.Withdraw(&p);
    else
        p.BackgroundRemoved = true;
    Close();
    UpdateMenus(state_, host_); // Undo can take the removal back
}

void TBackgroundModel::Close() {
    if (!open_) return;
    const int last = --state_.DiffractogramCount;
    state_.Diffractograms[last].reset();
    state_.BackgroundPreview = false;
    open_ = false;
    host_.EnableMainWindow(true);
    // The chart shows a stored picture, so uncovering it would still show B: paint it anew.
    host_.FullRepaint();
}

} // namespace dorvane
