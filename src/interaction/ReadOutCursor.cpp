#include "interaction/ReadOutCursor.h"

#include "chart/WheelZoom.h"
#include "core/Numbers.h"
#include "interaction/ChartMouse.h"
#include "interaction/DescriptionDrawing.h"
#include "interaction/Descriptions.h"

#include <algorithm>

namespace dorvane {

namespace {

constexpr int LongStep = 10; // columns a step with Shift moves

// The pattern measurements act on: the last one, or the one before background removal's
// temporary curve.
const TDiffractogram* Current(const TProgramState& state) {
    const int n = state.BackgroundPreview && state.DiffractogramCount >= 2
                      ? state.DiffractogramCount - 1
                      : state.DiffractogramCount;
    return n > 0 ? state.Diffractograms[n - 1].get() : nullptr;
}

int32_t FirstVisible(const TChart& w) {
    return std::max(w.FirstPoint, 0);
}
int32_t LastVisible(const TChart& w) {
    return std::min(w.LastPoint, w.PointCount - 1);
}

bool Shown(const TProgramState& state) {
    const int32_t p = state.Interaction.CursorPoint;
    return state.DiffractogramCount > 0 && p >= 0 && p < state.Chart.PointCount;
}

// The row of the current pattern's curve at point i, as the chart draws it.
int32_t CurveRow(const TProgramState& state, int32_t i) {
    const TChart& w = state.Chart;
    const TDiffractogram* d = Current(state);
    int32_t counts = 0;
    if (!d || !CountsAt(state, i, counts)) return w.TopBand + w.PlotHeight;
    const bool multiplied =
        d->MultiplyFrom > w.FirstPoint && d->MultiplyFrom <= w.LastPoint && i >= d->MultiplyFrom;
    const double m = multiplied ? d->MultiplyFactor : 1.0;
    return w.IntensityToY(Round(counts * d->Scale * m + d->Offset));
}

// The point `columns` pixel columns right (left when negative) of p, within the view: zoomed
// in, one point a step; zoomed out, the first point of the next column (the last of the one
// before).
int32_t ColumnsAway(const TChart& w, int32_t p, int columns) {
    const int32_t first = FirstVisible(w), last = LastVisible(w);
    for (int k = 0; k < std::abs(columns); ++k) {
        const int32_t x = w.PointToX(p);
        int32_t q = p;
        if (columns > 0) {
            while (q < last && w.PointToX(q) == x)
                ++q;
        } else {
            while (q > first && w.PointToX(q) == x)
                --q;
        }
        p = q;
    }
    return std::clamp(p, first, last);
}

void ShowReadOut(TProgramState& state, TUiHost& host) {
    host.SetStatusText(ReadOutPanel, Shown(state) ? CursorReadOutText(state) : EmptyReadOut);
}

// The cursor drawn where it now stands; a band started at it follows it.
void Redraw(TProgramState& state, TUiHost& host) {
    TInteractionState& s = state.Interaction;
    host.FullRepaint();
    if (s.KeyboardBand && s.SelectionBandActive) {
        host.OverlayRepaint(); // the band again over the new picture
        ChartMouseMove(state, host, TShiftState{}, state.Chart.PointToX(s.CursorPoint), s.BandY);
    }
    ShowReadOut(state, host);
}

TShiftState Pressed(bool ctrl) {
    TShiftState keys;
    keys.Left = true;
    keys.Ctrl = ctrl;
    return keys;
}

// A row where a press on the plot is taken.
int32_t RowOnPlot(const TChart& w, int32_t y) {
    return std::clamp(y, w.TopBand, std::max(w.TopBand, w.TopBand + w.PlotHeight - 11));
}

// Where the pointer puts the current description down for the cursor at column x over the
// curve's row: centred a few rows above the curve; where the plot has no room above, beside the
// cursor (right of it, or left near the plot's right edge), its top just under the plot's top.
// A point's text hangs half a line lower under the pointer than the other kinds'.
TPoint LabelSpot(const TProgramState& state, TCanvas& text, int32_t x, int32_t curveRow) {
    const TChart& w = state.Chart;
    const TDescription* d = CurrentDescription(state);
    if (!d) return {x, curveRow};
    TDescription shown = *d;
    shown.Hidden = false;
    const TTextBox box = MeasureDescription(shown, text);
    const bool point = d->Kind == okPoint || d->Kind == okMeringMark;
    const int32_t below = point ? LineHeightOf(text) / 2 : 0;
    const int32_t bottom = curveRow - 6;
    if (bottom - box.Height > w.TopBand) return {x, bottom + below};
    const int32_t right = x + 8 + box.Width < w.LeftBand + w.PlotWidth ? x + 8 : x - 8;
    return {right, w.TopBand + 1 + box.Height + below};
}

// Enter: what a click or a Ctrl drag at the cursor would do for the command waiting for the
// mouse. False when nothing waits.
bool EnterAtCursor(TProgramState& state, TUiHost& host) {
    TInteractionState& s = state.Interaction;
    const TChart& w = state.Chart;
    const bool waits = s.MeasuredAwaitingClick || s.LegendAwaitingClick || s.SelectionArmed;
    if (!waits || s.LabelMode) return false; // typing goes into the label
    if (!Shown(state)) {                     // first the cursor, to show where Enter will act
        s.CursorPoint = (FirstVisible(w) + LastVisible(w)) / 2;
        Redraw(state, host);
        return true;
    }
    ActAtPoint(state, host, s.CursorPoint);
    ShowReadOut(state, host);
    return true;
}

} // namespace

bool ActAtPoint(TProgramState& state, TUiHost& host, int32_t p) {
    TInteractionState& s = state.Interaction;
    const TChart& w = state.Chart;
    if (s.LabelMode || p < FirstVisible(w) || p > LastVisible(w)) return false;
    const int32_t x = w.PointToX(p);
    const int32_t curve = CurveRow(state, p);
    TCanvas& text = host.MeasuringCanvas();
    if (s.MeasuredAwaitingClick || s.LegendAwaitingClick) {
        const TPoint at = LabelSpot(state, text, x, curve);
        ChartMouseDown(state, host, TMouseButton::mbLeft, Pressed(false), at.X, at.Y);
        ChartMouseUp(state, host, TMouseButton::mbLeft, TShiftState{}, at.X, at.Y);
    } else if (s.PointParamMode || s.ReferenceLineMode) {
        // The tick on the curve, the text above it.
        const int32_t anchor = RowOnPlot(w, curve);
        ChartMouseDown(state, host, TMouseButton::mbLeft, Pressed(true), x, anchor);
        const TPoint at = LabelSpot(state, text, x, anchor);
        ChartMouseMove(state, host, TShiftState{}, at.X, at.Y);
        ChartMouseUp(state, host, TMouseButton::mbLeft, TShiftState{}, at.X, at.Y);
    } else if (!s.SelectionArmed) {
        return false;
    } else if (!s.SelectionBandActive) {
        ChartMouseDown(state, host, TMouseButton::mbLeft, Pressed(true), x, w.TopBand);
        s.KeyboardBand = s.SelectionBandActive;
    } else if (s.KeyboardBand) {
        s.KeyboardBand = false;
        ChartMouseMove(state, host, TShiftState{}, x, s.BandY);
        ChartMouseUp(state, host, TMouseButton::mbLeft, TShiftState{}, x, s.BandY);
        // A measured peak's label goes down where the cursor is: first over the maximum.
        if (s.MeasuredAwaitingClick && s.CursorPoint >= 0) {
            s.CursorPoint = s.PeakSelection.PeakMaxIndex;
            host.FullRepaint();
        }
    }
    return true;
}

bool CountsAt(const TProgramState& state, int32_t i, int32_t& counts) {
    const TDiffractogram* d = Current(state);
    if (!d || i < 0 || i >= SlotCount(*d) || i >= state.Chart.PointCount) return false;
    counts = d->SmoothedCounts[static_cast<size_t>(i)];
    return true;
}

std::string CursorReadOutText(const TProgramState& state) {
    const TChart& w = state.Chart;
    const int32_t p = state.Interaction.CursorPoint;
    const double twoTheta = w.Start2Theta + p * w.Step;
    const double d = w.AngleToD(twoTheta);
    std::string text = "2th: " + FormatFixed(twoTheta, 4, 2);
    text += "   d: " + FormatFixed(d, 4, d > 2 ? 2 : 3);
    int32_t counts = 0;
    if (CountsAt(state, p, counts)) text += "   counts: " + std::to_string(counts);
    return text;
}

bool ChartKey(TProgramState& state, TUiHost& host, TChartKey key, bool shift) {
    TInteractionState& s = state.Interaction;
    TChart& w = state.Chart;
    if (state.DiffractogramCount == 0) {
        s.CursorPoint = -1;
        return false;
    }
    // Label typing keeps its keys; so does a drag of the mouse.
    if (s.LabelMode) return false;
    const bool mouseBusy = GestureInProgress(s) && !s.KeyboardBand;

    switch (key) {
    case TChartKey::Escape:
        if (s.KeyboardBand && s.SelectionBandActive) {
            host.OverlayRepaint(); // the band away
            s.SelectionBandActive = s.KeyboardBand = false;
            return true;
        }
        if (!Shown(state)) return false;
        s.CursorPoint = -1;
        host.FullRepaint();
        ShowReadOut(state, host);
        return true;
    case TChartKey::Enter:
        return !mouseBusy && EnterAtCursor(state, host);
    case TChartKey::Plus:
    case TChartKey::Minus: {
        // The view cannot change under a band: its ends are columns.
        if (GestureInProgress(s)) return true;
        const int32_t x = Shown(state) ? w.PointToX(s.CursorPoint) : w.LeftBand + w.PlotWidth / 2;
        if (!WheelZoom(w, x, key == TChartKey::Plus ? 1.0 : -1.0)) return true;
        if (Shown(state))
            s.CursorPoint = std::clamp(s.CursorPoint, FirstVisible(w), LastVisible(w));
        Redraw(state, host);
        return true;
    }
    default:
        break;
    }
    if (mouseBusy) return true;

    const int32_t first = FirstVisible(w), last = LastVisible(w);
    if (last < first) return false;
    int32_t& p = s.CursorPoint;
    if (!Shown(state) || p < first || p > last) {
        // It appears in the middle of the view, or at the end Home or End names.
        p = key == TChartKey::Home ? first : key == TChartKey::End ? last : (first + last) / 2;
        Redraw(state, host);
        return true;
    }
    const int step = shift ? LongStep : 1;
    switch (key) {
    case TChartKey::Left:
    case TChartKey::Right: {
        const int dir = key == TChartKey::Right ? 1 : -1;
        // At the edge of a zoomed view the view moves on, so the cursor stays in it; not under a
        // band, whose ends are columns.
        const bool atEdge = dir > 0 ? p == last : p == first;
        if (atEdge && !GestureInProgress(s)) WheelPan(w, -dir);
        p = ColumnsAway(w, p, dir * step);
        break;
    }
    case TChartKey::PageUp:
    case TChartKey::PageDown: {
        if (GestureInProgress(s)) return true;
        // A tenth of the view on, as Shift and the wheel move it; the cursor keeps its angle.
        WheelPan(w, key == TChartKey::PageUp ? 1.0 : -1.0);
        p = std::clamp(p, FirstVisible(w), LastVisible(w));
        break;
    }
    case TChartKey::Home:
        p = first;
        break;
    case TChartKey::End:
        p = last;
        break;
    default:
        break;
    }
    Redraw(state, host);
    return true;
}

void DrawReadOutCursor(const TProgramState& state, TCanvas& canvas) {
    if (!Shown(state)) return;
    const TChart& w = state.Chart;
    const int32_t p = state.Interaction.CursorPoint;
    if (p < w.FirstPoint || p > w.LastPoint) return;
    const int32_t x = w.PointToX(p);
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    canvas.SetClip(w.PlotRect);
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlue;
    canvas.Pen.Style = TPenStyle::psDot;
    // A band started at the cursor has its end there: the band's line shows it.
    if (!(state.Interaction.KeyboardBand && state.Interaction.SelectionBandActive)) {
        canvas.MoveTo(x, w.TopBand);
        canvas.LineTo(x, w.TopBand + w.PlotHeight);
    }
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Brush.Style = TBrushStyle::bsClear;
    const int32_t y = CurveRow(state, p);
    canvas.Rectangle(Rect(x - 3, y - 3, x + 4, y + 4));
    canvas.ClearClip();
    canvas.Pen = pen;
    canvas.Brush = brush;
}

} // namespace dorvane
