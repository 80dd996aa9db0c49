#pragma once
// The picker of the Line style window: the ten dash styles side by side, the current one
// outlined; a click on a column chooses its style for the mark being edited.

#include "chart/Chart.h"

#include <cstdint>

namespace dorvane {

constexpr int LineStyleCount = 10;

// Width of one style's column in a box `width` pixels wide.
double StyleColumnWidth(int width);
// The style whose column holds x, limited to 1..10.
int32_t StyleAtX(int x, int width);

class TLineStyleModel {
  public:
    // The style cell being edited: a phase's or a series' Style, or a reference line's
    // LineStyle. Null while nothing is edited.
    int32_t* StyleTarget = nullptr;

    int32_t CurrentStyle() const { return StyleTarget != nullptr ? *StyleTarget : 0; }

    // The window opens on target; Cancel puts back the style it had then.
    void Begin(int32_t* target) {
        StyleTarget = target;
        original_ = CurrentStyle();
    }
    void Cancel() {
        if (StyleTarget) *StyleTarget = original_;
    }

    // A press in the box; only the left button chooses. Returns whether to repaint.
    bool Press(bool leftButton, int x, int width);
    // The arrow keys: the style `delta` columns to the right (left when negative), held
    // within 1..10. Returns whether to repaint.
    bool Step(int delta);

    // The ten styles in black, the current one outlined by a red dashed rectangle. The chart
    // only lends its styled-line drawing.
    void Paint(TChart& chart, TCanvas& canvas, int width, int height) const;

  private:
    int32_t original_ = 0;
};

} // namespace dorvane
