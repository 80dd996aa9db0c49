#pragma once
// Méring's window without widgets: the diagram of reciprocal spacing against smectite content,
// the measured reflections on the row the scroll bar chooses, and the composition labels.
// The Qt window (MeringWindow.h) shows this state and forwards its events here.

#include "platform/Canvas.h"
#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <span>
#include <string>

namespace dorvane {

// The 1/d values (Å⁻¹) "Mering's method" collected.
std::span<const double> MeringList(const TProgramState& state);

inline constexpr const char* MeringCaption = "Dorvane - Mering's method";
constexpr int MeringBoxWidth = 361;
constexpr int MeringBoxHeight = 313;
// 1/d from 0 to this fills the diagram's width (d down to about 2.68 Å).
constexpr double MeringLargestReciprocal = 6.3 / 16.9;

class TMeringModel {
  public:
    // The second choice of the command: show the window, disable the main window.
    void Open(TUiHost& host);
    void OKBtnClick(TUiHost& host);

    // The scroll bar's change and the ordering group's click.
    void proc_S_BarChange(int position);
    void R_RadioGroupClick(int item);

    int ReciprocalToX(double v) const;
    int PercentToY(int p) const;
    // The smectite percentage of the row: the scroll bar gives the share of the B unit
    // (S, IS, IIS or IISI for R0..R3), each holding one smectite layer.
    int SmectitePercent() const;

    void MeringPaintBoxPaint(TCanvas& canvas, int width, int height, std::span<const double> list);

    bool Visible = false;
    int proc_S_Bar = 50;  // 0..100, top to bottom
    int R_RadioGroup = 0; // R0..R3
    std::string Comp_A_Label;
    std::string Comp_B_Label;
    std::string dLabel;

    // The geometry of the last paint.
    int BoxWidth = MeringBoxWidth;
    int BoxHeight = MeringBoxHeight;
    int MarginHeight = 0;

  private:
    void WindowShow();
    void UpdateLabels();
};

} // namespace dorvane
