#pragma once
// Background removal: a constant plus a 1/sin θ part fitted by eye with two scroll bars, shown
// as a temporary extra diffractogram B after the current one P, and subtracted from P.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <cstdint>

namespace dorvane {

// The 2θ-dependent part at point i: Round(tan 0.5° × 17.7 / sin θ × 100) with θ half the
// point's 2θ. At θ = 0 it saturates to the int32 limit instead of becoming infinite.
int32_t BackgroundShape(int i, double start2Theta, double step);

// Positions of the two vertical bars, 0 at the top to 100 at the bottom.
struct TBackgroundBars {
    int OffsetPosition = 50;
    int ScalePosition = 100;
};

// The change rule: B's Offset (the constant, up to 20 % of P's maximum) and Scale (the weight
// of the shape held in B's Counts) from the bars.
void ApplyBackgroundBars(const TDiffractogram& p, TDiffractogram& b, const TBackgroundBars& bars);

// The background at point i as a real number.
double BackgroundAt(const TDiffractogram& b, int i);

// Remove's subtraction on P's Counts over the first pointCount points: below the background a
// point becomes 0, otherwise it loses the rounded background.
void SubtractBackground(TDiffractogram& p, const TDiffractogram& b, int pointCount);

// The window's logic. The bars keep their positions from one showing to the next.
class TBackgroundModel {
  public:
    TBackgroundModel(TProgramState& state, TUiHost& host) : state_(state), host_(host) {}

    TBackgroundBars Bars;

    // Showing the window: disables the main window, appends B after the current diffractogram,
    // applies the bars and repaints. False, with nothing changed, unless CanOpen.
    bool CanOpen() const;
    bool Open();
    // Either bar moved: clamp to 0..100, apply the change rule, repaint.
    void SetBars(const TBackgroundBars& bars);
    // Subtract B from P, smooth P, then Close.
    void Remove();
    // Drop B, enable the main window and repaint without the background curve.
    void Close();

    bool IsOpen() const { return open_; }
    // P and B while the window is open, else null.
    TDiffractogram* Diffractogram() const;
    TDiffractogram* Background() const;

  private:
    TProgramState& state_;
    TUiHost& host_;
    bool open_ = false;
};

} // namespace dorvane
