#pragma once
// The LpG2 window's logic, without widgets: its pages and their visibility per mode, the show
// and close sequences, the LB and Lp pages, and the Structure factor, BWA and Reichweite pages
// it holds.
// The Qt window (LpG2.h) shows this state and forwards its events here.

#include "chart/WykresPaintBox.h"
#include "core/Dyfraktogram.h"
#include "methods/BwaAnalysis.h"
#include "methods/CurvePlot.h"
#include "methods/G2Tab.h"
#include "methods/LpFactor.h"
#include "methods/ReichweiteTab.h"
#include "platform/Canvas.h"
#include "platform/UiHost.h"
#include "state/PeakSelection.h"
#include "state/UndoHistory.h"

#include <array>
#include <memory>
#include <span>

namespace dorvane {

// What the window needs from the main window.
class TLpG2Host {
  public:
    virtual ~TLpG2Host() = default;
    // The last opened diffractogram; null when none is open.
    virtual TDyfraktogram* CurrentDiffractogram() = 0;
    virtual const TWykresPaintBox& Chart() = 0;
    virtual const TPeakSelection& PeakSelection() = 0;
    virtual int SmoothHalfWidth() = 0;
    // Message boxes.
    virtual UiHost& Ui() = 0;
    virtual void EnableMainWindow(bool enabled) = 0;
    virtual void UpdateMenus() = 0;
    // The main window's FormResize: a full repaint after the counts changed.
    virtual void MainFormResize() = 0;
    // The reflections "I/S ordering" collected, in the order of selection.
    virtual std::span<const TOrderingEntry> OrderingList() { return {}; }
    // Where the LB correction is remembered for Undo; null: it cannot be undone.
    virtual TUndoHistory* UndoHistory() { return nullptr; }
};

enum TLpG2Page : int { LBSheet = 0, LpSheet = 1, G2Sheet = 2, BWA_Sheet = 3, R_Sheet = 4 };
constexpr int LpG2PageCount = 5;

inline constexpr const char* LpG2Caption = "Dorvane - LpG2 correction";

class TLpG2Model {
  public:
    TLpG2Model();

    // Opened by the measurement with BWA armed: the Lp factor page, the main window disabled.
    void OpenInBwaMode(TLpG2Host& host);
    // Opened by "I/S ordering": the Lp factor and Reichweite pages, the main window enabled.
    void OpenInReichweiteMode(TLpG2Host& host);
    // CloseBtnClick.
    void CloseBtnClick(TLpG2Host& host);

    // The user brought a page forward; entering the BWA page runs the analysis.
    void PageChange(int page, TLpG2Host& host);

    // LB page.
    void R0Change(TLpG2Host& host);
    void CorrectLBBtnClick(TLpG2Host& host);
    // An undo may have restored an uncorrected pattern: Correct follows it while shown.
    void AfterUndo(TLpG2Host& host) {
        if (Visible) R0Change(host);
    }
    void LBPaintBoxPaint(TCanvas& canvas, int width, int height) const;

    // Lp page.
    void SetLpOption(TLpOption option);
    void PaintBoxLpPaint(TCanvas& canvas, int width, int height, const TWykresPaintBox& chart);
    double LpFactor(double twoTheta) const { return dorvane::LpFactor(twoTheta, LpOption); }

    // Structure factor page.
    void MineralsClick(TG2Sender sender, TLpG2Host& host);
    void ContentsChange() { oct_Fe_contChange(G2); }
    void RefineBtnClick() { dorvane::RefineBtnClick(G2); }
    void PaintBoxG2Paint(TCanvas& canvas, int width, int height, const TWykresPaintBox& chart);

    // BWA page.
    void RecalculateBtnClick(TLpG2Host& host);
    void DistributionLimitChange() { dorvane::DistributionLimitChange(*Bwa); }
    void ProstyWykres1Paint(TCanvas& canvas, int width, int height, int chart) const {
        dorvane::ProstyWykres1Paint(canvas, width, height, chart, *Bwa);
    }

    // Reichweite page.
    void Comp_AChange() { dorvane::Comp_AChange(Reichweite); }
    void R_PaintBoxPaint(TCanvas& canvas, int width, int height, TLpG2Host& host);
    void R_PaintBoxMouseMove(int x, int width, TLpG2Host& host) {
        dorvane::R_PaintBoxMouseMove(Reichweite, x, width, host.OrderingList().empty());
    }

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
    void Show(TLpG2Host& host);
    void FormShow(TLpG2Host& host);
    bool BwaInputsReady(TLpG2Host& host) const;
};

} // namespace dorvane
