#include "processing/ResizeModel.h"

#include "core/Numbers.h"
#include "state/AfterChange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace dorvane {

namespace {

const TDiffractogram& Diffractogram(const TProgramState& state, int j) {
    return *state.Diffractograms[j];
}

bool ParseReal(const std::string& text, double& value) {
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    if (text[first] == '+') ++first;
    if (first > last) return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace

int DiffractogramOfRow(int row, int diffractogramCount) {
    if (diffractogramCount <= 1 || row < 0 || row >= ResizeRowCount) return -1;
    const int j = ResizeRowCount - 1 - row;
    return j < diffractogramCount ? j : -1;
}

std::array<std::string, ResizeRowCount> ResizeRowNames(const TProgramState& state) {
    std::array<std::string, ResizeRowCount> rows;
    const int n = std::clamp<int>(state.DiffractogramCount, 0, ResizeRowCount);
    for (int r = 0; r < ResizeRowCount; ++r) {
        const int j = ResizeRowCount - 1 - r;
        rows[r] = j < n ? state.Diffractograms[j]->SampleName : EmptyRowName;
    }
    return rows;
}

int BarPosition(double part, double whole) {
    const double fraction = part / whole * 100.0;
    if (!std::isfinite(fraction)) return fraction > 0 ? 0 : 100;
    return std::clamp(100 - Round(fraction), 0, 100);
}

std::optional<int> OffsetPositionForRow(const TProgramState& state, int j) {
    const int n = state.DiffractogramCount;
    if (j <= 0 || j >= n) return std::nullopt;
    const TDiffractogram& d = Diffractogram(state, j);
    const TDiffractogram& below = Diffractogram(state, j - 1);
    const double part = static_cast<double>(d.Offset) - below.Offset;
    if (j < n - 1) {
        const double span = static_cast<double>(Diffractogram(state, j + 1).Offset) - below.Offset;
        if (span == 0) return std::nullopt;
        return BarPosition(part, span);
    }
    if (below.MaxCount <= 0) return std::nullopt;
    return BarPosition(part, below.MaxCount);
}

std::optional<int> ScalePositionForRow(const TProgramState& state, int j, int32_t ceiling) {
    if (j < 0 || j >= state.DiffractogramCount) return std::nullopt;
    const TDiffractogram& d = Diffractogram(state, j);
    const double room =
        j == 0 ? static_cast<double>(ceiling) : static_cast<double>(ceiling) - d.Offset;
    if (room <= 0 || d.MaxCount <= 0) return std::nullopt;
    return BarPosition(d.MaxCount * d.Scale, room);
}

int32_t OffsetAtPosition(const TProgramState& state, int j, int position) {
    const int n = state.DiffractogramCount;
    const double f = (100 - std::clamp(position, 0, 100)) * 0.01;
    const TDiffractogram& below = Diffractogram(state, j - 1);
    if (j < n - 1)
        return Round(f * (static_cast<double>(Diffractogram(state, j + 1).Offset) - below.Offset) +
                     below.Offset);
    return Round(f * below.MaxCount + below.Offset);
}

std::optional<double> ScaleAtPosition(const TProgramState& state, int j, int32_t ceiling,
                                      int position) {
    const TDiffractogram& d = Diffractogram(state, j);
    if (d.MaxCount <= 0) return std::nullopt;
    const double g = (100 - std::clamp(position, 0, 100)) * 0.01;
    const double room =
        j == 0 ? static_cast<double>(ceiling) : static_cast<double>(ceiling) - d.Offset;
    return g * room / d.MaxCount;
}

std::optional<TMultiplyValues> CheckMultiplyTexts(const std::string& kat, const std::string& faktor,
                                                  const TChart& chart) {
    double angle = 0.0;
    double factor = 0.0;
    if (!ParseReal(kat, angle) || !ParseReal(faktor, factor)) return std::nullopt;
    if (angle < chart.Start2Theta || angle > chart.End2Theta) return std::nullopt;
    if (factor < 0.99 || factor > 999) return std::nullopt;
    const int32_t from = chart.Step != 0 ? Round((angle - chart.Start2Theta) / chart.Step) : 0;
    return TMultiplyValues{factor, from};
}

void TResizeModel::Open() {
    const TChart& w = state_.Chart;
    G = static_cast<int32_t>(std::clamp<int64_t>(int64_t{3} * w.FullMax,
                                                 std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
    KeepFitted = w.FullMax == w.VisibleMax;
    Rows = ResizeRowNames(state_);
    Row = NoRow;
    ChooseRow(NoRow);
    RowsEnabled = state_.DiffractogramCount > 1;
    host_.EnableMainWindow(false);
}

void TResizeModel::ChooseRow(int row) {
    Row = row >= 0 && row < ResizeRowCount ? row : NoRow;
    const int j = ChosenDiffractogram();
    if (j < 0) {
        OffsetBar.Enabled = ScaleBar.Enabled = false;
        MultEnabled = false;
        return;
    }
    // The offset moves first, so the scale bar's position sees the new offset.
    const std::optional<int> offset = OffsetPositionForRow(state_, j);
    OffsetBar.Enabled = offset.has_value();
    if (offset) SetOffsetPosition(*offset);
    const std::optional<int> scale = ScalePositionForRow(state_, j, G);
    ScaleBar.Enabled = scale.has_value();
    if (scale) SetScalePosition(*scale);

    const TDiffractogram& d = Diffractogram(state_, j);
    const TChart& w = state_.Chart;
    Kat = FormatFixed(d.MultiplyFrom * w.Step + w.Start2Theta, 4, 2);
    Faktor = FormatFixed(d.MultiplyFactor, 4, 1);
    EditCheck();
}

void TResizeModel::MoveOffsetBar(int position) {
    if (OffsetBar.Enabled) SetOffsetPosition(position);
}

void TResizeModel::MoveScaleBar(int position) {
    if (ScaleBar.Enabled) SetScalePosition(position);
}

void TResizeModel::SetOffsetPosition(int position) {
    position = std::clamp(position, 0, 100);
    if (position == OffsetBar.Position) return;
    OffsetBar.Position = position;
    OffsetBarChange();
}

void TResizeModel::SetScalePosition(int position) {
    position = std::clamp(position, 0, 100);
    if (position == ScaleBar.Position) return;
    ScaleBar.Position = position;
    ScaleBarChange();
}

void TResizeModel::OffsetBarChange() {
    const int j = ChosenDiffractogram();
    if (j <= 0) return;
    state_.Diffractograms[j]->Offset = OffsetAtPosition(state_, j, OffsetBar.Position);
    AfterChange();
}

void TResizeModel::ScaleBarChange() {
    const int j = ChosenDiffractogram();
    if (j < 0) return;
    const std::optional<double> scale = ScaleAtPosition(state_, j, G, ScaleBar.Position);
    if (!scale) return;
    state_.Diffractograms[j]->Scale = *scale;
    AfterChange();
}

void TResizeModel::AfterChange() {
    ComputeFullMax(state_, state_.DiffractogramCount);
    if (KeepFitted) state_.Chart.VisibleMax = state_.Chart.FullMax;
    host_.FullRepaint();
}

void TResizeModel::SetKat(const std::string& text) {
    Kat = text;
    EditCheck();
}

void TResizeModel::SetFaktor(const std::string& text) {
    Faktor = text;
    EditCheck();
}

void TResizeModel::EditCheck() {
    const std::optional<TMultiplyValues> values = CheckMultiplyTexts(Kat, Faktor, state_.Chart);
    if (values) Accepted = *values;
    MultEnabled = values.has_value() && ChosenDiffractogram() >= 0;
}

void TResizeModel::Multiply() {
    const int j = ChosenDiffractogram();
    if (!MultEnabled || j < 0) return;
    TDiffractogram& d = *state_.Diffractograms[j];
    d.MultiplyFactor = Accepted.Factor;
    d.MultiplyFrom = Accepted.From;
    host_.FullRepaint();
}

void TResizeModel::Close() {
    Kat.clear();
    Faktor.clear();
    EditCheck();
    host_.EnableMainWindow(true);
}

} // namespace dorvane
