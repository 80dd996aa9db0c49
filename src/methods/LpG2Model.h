#pragma once
// The LpG2 window's logic, without widgets: its pages and their visibility per mode, the show
// and close sequences, the LB and Lp pages, and the Structure factor, BWA and Reichweite pages
// it holds.
// The Qt window (LpG2Window.h) shows this state and forwards its events here.

#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "methods/BwaAnalysis.h"
#include "methods/CurvePlot.h"
#include "methods/G2Tab.h"
#include "methods/ReichweiteTab.h"
#include "methods/ResultTables.h"
#include "physics/LpFactor.h"
#include "platform/Canvas.h"
#include "platform/EditState.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <array>
#include <memory>
#include <span>

namespace dorvane {

// The last opened diffractogram; null when none is open.
TDiffractogram* CurrentDiffractogram(const TProgramState& state);
// The reflections "I/S ordering" collected, in the order of selection.
std::span<const TOrderingEntry> OrderingList(const TProgramState& state);

enum TLpG2Page : int { LBSheet = 0, LpSheet = 1, G2Sheet = 2, BWA_Sheet = 3, R_Sheet = 4 };
constexpr int LpG2PageCount = 5;

inline constexpr const char* LpG2Caption = "Dorvane - LpG2 correction";

class TLpG2Model {
  public:
    TLpG2Model();

    // Opened by the measurement with BWA armed: the Lp factor page, the main window disabled.
    void OpenInBwaMode(TProgramState& state, TUiHost& host);
    // Opened by "I/S ordering": the Lp factor and Reichweite pages, the main window enabled.
    void OpenInReichweiteMode(TProgramState& state, TUiHost& host);
    // CloseBtnClick.
    void CloseBtnClick(TProgramState& state, TUiHost& host);

    // The user brought a page forward; entering the BWA page runs the analysis.
    void PageChange(int page, TProgramState& state, TUiHost& host);

    // LB page.
    void R0Change(TProgramState& state, TUiHost& host);
    void CorrectLBBtnClick(TProgramState& state, TUiHost& host);
    // An undo may have restored an uncorrected pattern: Correct follows it while shown.
    void AfterUndo(TProgramState& state, TUiHost& host) {
        if (Visible) R0Change(state, host);
    }
    void LBPaintBoxPaint(TCanvas& canvas, int width, int height) const;

    // Lp page.
    void SetLpOption(TLpOption option);
    void PaintBoxLpPaint(TCanvas& canvas, int width, int height, const TChart& chart);
    double LpFactor(double twoTheta) const { return dorvane::LpFactor(twoTheta, LpOption); }

    // Structure factor page.
    void MineralsClick(TG2Sender sender);
    void ContentsChange() { oct_Fe_contChange(G2); }
    void RefineBtnClick() { dorvane::RefineBtnClick(G2); }
    void PaintBoxG2Paint(TCanvas& canvas, int width, int height, const TChart& chart);

    // BWA page.
    void RecalculateBtnClick(TProgramState& state, TUiHost& host);
    void DistributionLimitChange() { dorvane::DistributionLimitChange(*Bwa); }
    void SimpleChart1Paint(TCanvas& canvas, int width, int height, int chart) const {
        dorvane::SimpleChart1Paint(canvas, width, height, chart, *Bwa);
    }

    // Reichweite page.
    void Comp_AChange() { dorvane::Comp_AChange(Reichweite); }
    void R_PaintBoxPaint(TCanvas& canvas, int width, int height, const TProgramState& state);
    void R_PaintBoxMouseMove(int x, int width, const TProgramState& state) {
        dorvane::R_PaintBoxMouseMove(Reichweite, x, width, OrderingList(state).empty());
    }

    // Copy and Save as CSV: the numbers of the page shown (the LB page has none).
    bool PageHasTable() const { return ActivePage != LBSheet; }
    std::vector<TResultTable> PageTables(const TProgramState& state) const;
    // The file name Save as CSV proposes for the page.
    std::string PageTableName() const;

    // Window state.
    bool Visible = false;
    std::array<bool, LpG2PageCount> TabVisible{true, true, true, true, true};
    int ActivePage = LpSheet;
    TLpOption LpOption = TLpOption::Lp2;
    TCurveBuffer Curve;

    TEditState R0{"20"};
    TEditState slit{"1"};
    TEditState sample_length{"4"};
    bool CorrectLBBtnEnabled = true;

    TG2Tab G2;
    std::unique_ptr<TBwaTab> Bwa; // large arrays: on the heap
    TReichweiteTab Reichweite;

  private:
    void Show(TProgramState& state, TUiHost& host);
    void WindowShow(TProgramState& state, TUiHost& host);
    bool BwaInputsReady(const TProgramState& state) const;
};

} // namespace dorvane
