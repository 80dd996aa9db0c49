#include "methods/LpG2Model.h"

#include "core/Radiation.h"
#include "physics/LBCorrection.h"
#include "state/AfterChange.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

TDiffractogram* CurrentDiffractogram(const TProgramState& state) {
    const int n = state.DiffractogramCount;
    return n > 0 ? state.Diffractograms[n - 1].get() : nullptr;
}

std::span<const TOrderingEntry> OrderingList(const TProgramState& state) {
    const TInteractionState& s = state.Interaction;
    const int n = std::clamp(s.OrderingCount, 0, MaxOrderingEntries);
    return {s.OrderingList.data(), static_cast<size_t>(n)};
}

TLpG2Model::TLpG2Model() : Bwa(std::make_unique<TBwaTab>()) {}

void TLpG2Model::OpenInBwaMode(TProgramState& state, TUiHost& host) {
    ActivePage = LpSheet;
    TabVisible = {true, true, true, true, false};
    // The window may still be open for Reichweite, which leaves the main window usable; the
    // new peak must still choose its mineral and be analysed.
    if (Visible)
        WindowShow(state, host);
    else
        Show(state, host);
    host.EnableMainWindow(false);
}

void TLpG2Model::OpenInReichweiteMode(TProgramState& state, TUiHost& host) {
    TabVisible = {false, true, false, false, true};
    ActivePage = R_Sheet;
    Show(state, host);
}

void TLpG2Model::Show(TProgramState& state, TUiHost& host) {
    if (Visible) return; // only brought to the front
    Visible = true;
    WindowShow(state, host);
}

void TLpG2Model::WindowShow(TProgramState& state, TUiHost& host) {
    Comp_AChange();
    const TChart& chart = state.Chart;
    const int peak = state.Interaction.PeakSelection.PeakMaxIndex;
    const double d = AngleToD(PointTwoTheta(chart, peak), chart.Wavelength);
    G2.Minerals = 0;
    if (std::abs(d - 10.0) < 0.5)
        G2.Minerals = MineralIllite;
    else if (std::abs(d - 14.12) < 0.5)
        G2.Minerals = MineralChlorite;
    else if (std::abs(d - 16.9) < 0.5)
        G2.Minerals = MineralGlySmectite;
    MineralsClick(TG2Sender::Window);
    R0Change(state, host);
    RecalculateBtnClick(state, host);
}

void TLpG2Model::CloseBtnClick(TProgramState& state, TUiHost& host) {
    host.EnableMainWindow(true);
    UpdateMenus(state, host);
    Visible = false;
}

void TLpG2Model::PageChange(int page, TProgramState& state, TUiHost& host) {
    ActivePage = page;
    if (page == BWA_Sheet && BwaInputsReady(state)) {
        const TBwaInputs in{*CurrentDiffractogram(state), state.Chart,
                            state.Interaction.PeakSelection, G2, LpOption};
        BWA_SheetEnter(*Bwa, in, true, host);
    }
}

void TLpG2Model::R0Change(TProgramState& state, TUiHost& /*host*/) {
    CorrectLBBtnEnabled =
        CorrectLBEnabled(R0.Text, slit.Text, sample_length.Text, CurrentDiffractogram(state));
}

void TLpG2Model::CorrectLBBtnClick(TProgramState& state, TUiHost& host) {
    TDiffractogram* pattern = CurrentDiffractogram(state);
    const auto geometry = ParseLBGeometry(R0.Text, slit.Text, sample_length.Text);
    if (!pattern || !geometry) return;
    state.Undo.Remember(pattern, UndoKind::LBCorrection, state.SmoothHalfWidth);
    if (CorrectLB(*pattern, state.Chart, *geometry, state.SmoothHalfWidth)) {
        CorrectLBBtnEnabled = false;
        WindowResize(state, host);
        UpdateMenus(state, host); // Undo can take the correction back
    } else {
        state.Undo.Withdraw(pattern);
    }
}

void TLpG2Model::LBPaintBoxPaint(TCanvas& canvas, int width, int height) const {
    PaintLBSketch(canvas, width, height);
}

void TLpG2Model::SetLpOption(TLpOption option) {
    LpOption = option;
}

void TLpG2Model::PaintBoxLpPaint(TCanvas& canvas, int width, int height, const TChart& chart) {
    const int n = SizeCurveBuffer(Curve, chart.PointCount);
    for (int i = 0; i < n; ++i)
        Curve.CurveBuffer[i] = LpFactor(PointTwoTheta(chart, i));
    // The top is the value at the first point, where the factor is largest.
    Curve.CurveMax = n > 0 ? Curve.CurveBuffer[0] : 0.0;
    PlotCurveBuffer(canvas, width, height, Curve, n);
}

void TLpG2Model::MineralsClick(TG2Sender sender) {
    dorvane::MineralsClick(G2, sender);
}

void TLpG2Model::PaintBoxG2Paint(TCanvas& canvas, int width, int height, const TChart& chart) {
    dorvane::PaintBoxG2Paint(canvas, width, height, G2, chart, Curve);
}

void TLpG2Model::R_PaintBoxPaint(TCanvas& canvas, int width, int height,
                                 const TProgramState& state) {
    // The Lp option chosen now, whatever it was when the reflections were collected.
    dorvane::R_PaintBoxPaint(canvas, width, height, OrderingList(state), state.Chart, LpOption,
                             Curve);
}

void TLpG2Model::RecalculateBtnClick(TProgramState& state, TUiHost& host) {
    if (!BwaInputsReady(state)) return;
    const TBwaInputs in{*CurrentDiffractogram(state), state.Chart, state.Interaction.PeakSelection,
                        G2, LpOption};
    dorvane::RecalculateBtnClick(*Bwa, in, ActivePage == BWA_Sheet, host);
}

bool TLpG2Model::BwaInputsReady(const TProgramState& state) const {
    return CurrentDiffractogram(state) != nullptr;
}

std::vector<TResultTable> TLpG2Model::PageTables(const TProgramState& state) const {
    const TChart& chart = state.Chart;
    switch (ActivePage) {
    case LpSheet:
        return {LpFactorTable(chart, LpOption)};
    case G2Sheet:
        return {StructureFactorTable(chart, G2)};
    case BWA_Sheet:
        return BwaTables(*Bwa, G2, LpOption);
    case R_Sheet:
        return {ReichweiteTable(OrderingList(state), chart.PointCount, LpOption, chart.Wavelength)};
    default:
        return {};
    }
}

std::string TLpG2Model::PageTableName() const {
    switch (ActivePage) {
    case LpSheet:
        return "lp-factor.csv";
    case G2Sheet:
        return "structure-factor.csv";
    case BWA_Sheet:
        return "bwa.csv";
    case R_Sheet:
        return "reichweite.csv";
    default:
        return "lpg2.csv";
    }
}

} // namespace dorvane
