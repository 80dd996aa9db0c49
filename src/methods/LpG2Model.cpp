#include "methods/LpG2Model.h"

#include "core/Radiation.h"
#include "methods/LBCorrection.h"

#include <cmath>

namespace dorvane {

TLpG2Model::TLpG2Model() : Bwa(std::make_unique<TBwaTab>()) {}

void TLpG2Model::OpenInBwaMode(TLpG2Host& host) {
    ActivePage = LpSheet;
    TabVisible = {true, true, true, true, false};
    // The window may still be open for Reichweite, which leaves the main window usable; the
    // new peak must still choose its mineral and be analysed.
    if (Visible)
        FormShow(host);
    else
        Show(host);
    host.EnableMainWindow(false);
}

void TLpG2Model::OpenInReichweiteMode(TLpG2Host& host) {
    TabVisible = {false, true, false, false, true};
    ActivePage = R_Sheet;
    Show(host);
}

void TLpG2Model::Show(TLpG2Host& host) {
    if (Visible) return; // only brought to the front
    Visible = true;
    FormShow(host);
}

void TLpG2Model::FormShow(TLpG2Host& host) {
    Comp_AChange();
    const TWykresPaintBox& chart = host.Chart();
    const double d =
        AngleToD(PointTwoTheta(chart, host.PeakSelection().PeakMaxIndex), chart.Wavelength);
    G2.Minerals = 0;
    if (std::abs(d - 10.0) < 0.5)
        G2.Minerals = MineralIllite;
    else if (std::abs(d - 14.12) < 0.5)
        G2.Minerals = MineralChlorite;
    else if (std::abs(d - 16.9) < 0.5)
        G2.Minerals = MineralGlySmectite;
    MineralsClick(TG2Sender::Window, host);
    R0Change(host);
    RecalculateBtnClick(host);
}

void TLpG2Model::CloseBtnClick(TLpG2Host& host) {
    host.EnableMainWindow(true);
    host.UpdateMenus();
    Visible = false;
}

void TLpG2Model::PageChange(int page, TLpG2Host& host) {
    ActivePage = page;
    if (page == BWA_Sheet && BwaInputsReady(host)) {
        const TBwaInputs in{*host.CurrentDiffractogram(), host.Chart(), host.PeakSelection(), G2,
                            LpOption};
        BWA_SheetEnter(*Bwa, in, true, host.Ui());
    }
}

void TLpG2Model::R0Change(TLpG2Host& host) {
    CorrectLBBtnEnabled =
        CorrectLBEnabled(R0.Text, slit.Text, sample_length.Text, host.CurrentDiffractogram());
}

void TLpG2Model::CorrectLBBtnClick(TLpG2Host& host) {
    TDyfraktogram* pattern = host.CurrentDiffractogram();
    const auto geometry = ParseLBGeometry(R0.Text, slit.Text, sample_length.Text);
    if (!pattern || !geometry) return;
    TUndoHistory* undo = host.UndoHistory();
    if (undo) undo->Remember(pattern, UndoKind::LBCorrection, host.SmoothHalfWidth());
    if (CorrectLB(*pattern, host.Chart(), *geometry, host.SmoothHalfWidth())) {
        CorrectLBBtnEnabled = false;
        host.MainFormResize();
        host.UpdateMenus(); // Undo can take the correction back
    } else if (undo) {
        undo->Withdraw(pattern);
    }
}

void TLpG2Model::LBPaintBoxPaint(TCanvas& canvas, int width, int height) const {
    PaintLBSketch(canvas, width, height);
}

void TLpG2Model::SetLpOption(TLpOption option) {
    LpOption = option;
}

void TLpG2Model::PaintBoxLpPaint(TCanvas& canvas, int width, int height,
                                  const TWykresPaintBox& chart) {
    const int n = SizeCurveBuffer(Curve, chart.PointCount);
    for (int i = 0; i < n; ++i)
        Curve.CurveBuffer[i] = LpFactor(PointTwoTheta(chart, i));
    // The top is the value at the first point, where the factor is largest.
    Curve.CurveMax = n > 0 ? Curve.CurveBuffer[0] : 0.0;
    PlotCurveBuffer(canvas, width, height, Curve, n);
}

void TLpG2Model::MineralsClick(TG2Sender sender, TLpG2Host& /*host*/) {
    dorvane::MineralsClick(G2, sender);
}

void TLpG2Model::PaintBoxG2Paint(TCanvas& canvas, int width, int height,
                                  const TWykresPaintBox& chart) {
    dorvane::PaintBoxG2Paint(canvas, width, height, G2, chart, Curve);
}

void TLpG2Model::R_PaintBoxPaint(TCanvas& canvas, int width, int height, TLpG2Host& host) {
    // The Lp option chosen now, whatever it was when the reflections were collected.
    dorvane::R_PaintBoxPaint(canvas, width, height, host.OrderingList(), host.Chart(), LpOption,
                             Curve);
}

void TLpG2Model::RecalculateBtnClick(TLpG2Host& host) {
    if (!BwaInputsReady(host)) return;
    const TBwaInputs in{*host.CurrentDiffractogram(), host.Chart(), host.PeakSelection(), G2,
                        LpOption};
    dorvane::RecalculateBtnClick(*Bwa, in, ActivePage == BWA_Sheet, host.Ui());
}

bool TLpG2Model::BwaInputsReady(TLpG2Host& host) const {
    return host.CurrentDiffractogram() != nullptr;
}

} // namespace dorvane
