/*
 * Scans the descriptions, lines and curves in list order to find what is drawn at a pixel. A right
 * press clears the former results, then tries descriptions, lines and finally curves. What it
 * finds is stored in the shared interaction state and decides which popup items are shown.
 */
#include "interaction/HitTests.h"

#include "core/Numbers.h"
#include "interaction/DescriptionDrawing.h"
#include "interaction/Descriptions.h"
#include "minerals/ReferenceMarksDrawing.h"
#include "state/MenuState.h"

#include <algorithm>
#include <cstdlib>

namespace dorvane {

namespace {

bool InVisibleRange(const TChart& w, double angle) {
    return angle >= w.VisibleMin2Theta && angle <= w.VisibleMax2Theta;
}

void ShowPopupItems(TProgramState& state, TUiHost& host, const TPopupItems& items) {
    state.Interaction.PopupItems = items;
    host.SetCommandVisible(Command("FormatFont1"), items.FormatFont);
    host.SetCommandVisible(Command("Changelabel1"), items.ChangeLabel);
    host.SetCommandVisible(Command("Changecolour1"), items.ChangeColor);
    host.SetCommandVisible(Command("Changestyle1"), items.ChangeStyle);
    host.SetCommandVisible(Command("Remove1"), items.Remove);
    host.SetCommandVisible(Command("Linedescription1"), items.Describe);
}

} // namespace

// The text's anchor gives the bottom edge, and the box extends upwards to smaller y. The borders
// count as inside. With x at 100 and a width of 41, a centred box runs from 100 - 20 = 80 to 121.
int HitDescription(const TProgramState& state, TCanvas& textCanvas, int x, int y) {
    const TChart& w = state.Chart;
    for (int i = 0; i < state.DescriptionCount; ++i) {
        const TDescription& d = *state.Descriptions[i];
        // A hidden description has no box at all, not a box of one pixel.
        if (d.Hidden || !InVisibleRange(w, d.TextX)) continue;
        const TTextBox box = MeasureDescription(d, textCanvas);
        const int bottom = w.IntensityToY(d.TextY);
        const int top = bottom - box.Height;
        int left = w.AngleToX(d.TextX);
        if (d.Alignment == AlignLeftOfX)
            left -= box.Width;
        else if (d.Alignment == AlignCentred)
            left -= box.Width / 2;
        const int right = left + box.Width;
        if (x >= left && x <= right && y >= top && y <= bottom) return i;
    }
    return -1;
}

int HitRefLine(const TProgramState& state, int x) {
    const TChart& w = state.Chart;
    for (int i = 0; i < state.DescriptionCount; ++i) {
        const TDescription& d = *state.Descriptions[i];
        // The distance must be below 2, so a line at column 100 is hit from 99 to 101.
        if (d.Kind == okRefLine && !d.Hidden && InVisibleRange(w, d.AnchorX) &&
            std::abs(w.AngleToX(d.AnchorX) - x) < 2)
            return i;
    }
    return -1;
}

int HitCurve(const TProgramState& state, int x, int y) {
    const TChart& w = state.Chart;
    const int point = w.XToPoint(x);
    for (int k = 1; k <= state.DiffractogramCount; ++k) {
        const TDiffractogram& d = *state.Diffractograms[k - 1];
        // A pointer beyond the pattern's ends is compared with its first or last point, which
        // keeps the index inside the array.
        const int p = std::clamp(point, 0, SlotCount(d) - 1);
        // The factor starts after MultiplyFrom; that point itself keeps a factor of 1. Only the
        // vertical distance at this one point is tested.
        const double factor = p > d.MultiplyFrom ? d.MultiplyFactor : 1.0;
        const int32_t v = Round(d.SmoothedCounts[p] * d.Scale * factor + d.Offset);
        if (std::abs(w.IntensityToY(v) - y) < 3) return k;
    }
    return 0;
}

void ComposePopup(TProgramState& state, TUiHost& host, int x, int y) {
    TInteractionState& s = state.Interaction;
    // Items and results are reset before testing, so a press that hits nothing leaves no earlier
    // hit behind.
    ShowPopupItems(state, host, {});
    s.HitDescriptionIndex = -1;
    s.HitDLineIndex = 0;
    s.HitPhaseIndex = 0;
    s.HitRefLineIndex = -1;
    s.HitCurveIndex = 0;

    TPopupItems items;
    s.HitDescriptionIndex = HitDescription(state, host.MeasuringCanvas(), x, y);
    if (s.HitDescriptionIndex >= 0) {
        // The swap makes the hit description current. HitDescriptionIndex keeps the slot from
        // before the swap, so the entry must be reached through CurrentDescription.
        BringToTop(state, s.HitDescriptionIndex);
        const uint8_t kind = CurrentDescription(state)->Kind;
        items.FormatFont = items.Remove = true;
        items.ChangeLabel = kind == okRefLine || kind == okLabel || kind == okLegend;
    } else {
        const TSeriesLineHit dline = HitDLine(state.Chart, x);
        s.HitDLineIndex = dline.Series;
        // The order is left alone without a hit, because Series mode in ProcessSelection
        // multiplies by it too.
        if (dline.Series > 0) s.ReflectionOrder = dline.Order;
        s.HitPhaseIndex = HitPhaseLine(state.Chart, x);
        s.HitRefLineIndex = HitRefLine(state, x);
        // All three line tests have run by now, so more than one result may be set at once.
        if (s.HitDLineIndex > 0 || s.HitPhaseIndex > 0 || s.HitRefLineIndex >= 0) {
            items.ChangeColor = items.ChangeStyle = items.Remove = items.Describe = true;
        } else {
            s.HitCurveIndex = HitCurve(state, x, y);
            if (s.HitCurveIndex == 0) return;
            items.ChangeColor = items.Describe = true;
        }
    }
    ShowPopupItems(state, host, items);
    host.ShowPopupMenu(x + 5, y);
}

} // namespace dorvane
