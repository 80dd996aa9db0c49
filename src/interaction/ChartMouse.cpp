/*
 * Turns presses, moves, releases and typed keys on the chart into zooming, selecting, and placing
 * or dragging descriptions and d-line series. A press chooses a gesture from the keys held and the
 * armed modes and sets its flag in TInteractionState; moves read the flags to update what is
 * dragged, and the release clears them and keeps or drops the result. The description being
 * dragged is the current one, the last in the list, so it is appended or brought to the top first.
 * Gesture starters set their flag before calling ChartMouseMove, which would otherwise update only
 * the read-out.
 */
#include "interaction/ChartMouse.h"

#include "core/Numbers.h"
#include "interaction/ArmCommands.h"
#include "interaction/DescriptionDrawing.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/Descriptions.h"
#include "interaction/HitTests.h"
#include "interaction/PeakMeasure.h"
#include "interaction/ProcessSelection.h"
#include "interaction/ReadOutCursor.h"
#include "minerals/ReferenceMarksDrawing.h"
#include "state/AfterChange.h"

#include <algorithm>

namespace dorvane {

namespace {

// A plain press starts a zoom band only when at least this many points are on view.
constexpr int MinPointsForZoomBand = 30;
constexpr int MinPointsZoomed = 25; // a band must span more points than this to zoom

bool BandActive(const TInteractionState& s) {
    return s.ZoomBandActive || s.SelectionBandActive;
}

// While one of these flags is set, each pointer move goes to MoveDescription.
bool DescriptionFollowsPointer(const TInteractionState& s) {
    return s.PlacingNewDescription || s.MovingDescription || s.PlacingLegend;
}

// Both ends start at the pressed column. The closing ChartMouseMove then holds the moving end and
// the height within the plot, while BandStartX stays as pressed.
void StartBand(TProgramState& state, TUiHost& host, bool zoom, int x, int y) {
    TInteractionState& s = state.Interaction;
    (zoom ? s.ZoomBandActive : s.SelectionBandActive) = true;
    s.BandStartX = s.BandEndX = x;
    s.BandY = y;
    host.OverlayRepaint();
    ChartMouseMove(state, host, TShiftState{}, x, y);
}

// Alt press: an existing description or d-line series follows the pointer.
bool StartDragging(TProgramState& state, TUiHost& host, int x, int y) {
    TInteractionState& s = state.Interaction;
    // Descriptions take precedence: d-lines are tried only when no description lies under the
    // pointer.
    const int i = HitDescription(state, host.MeasuringCanvas(), x, y);
    if (i >= 0) {
        s.MovingDescription = true;
        s.DraggedOutside = false;
        // From here on the drag works through CurrentDescription and no longer through the index
        // i, so the hit description has to become the current one first.
        BringToTop(state, i);
        CurrentDescription(state)->Moving = true;
    } else {
        const TSeriesLineHit hit = HitDLine(state.Chart, x);
        // Series 0 means no line was hit. Nothing has been changed yet, so the caller may go on as
        // if there had been no attempt.
        if (hit.Series == 0) return false;
        s.MovingDLines = true;
        s.DraggedOutside = false;
        s.DraggedDLine = hit.Series;
        // The series is dragged by the reflection that was hit; MoveDLine hands this order to
        // DragDLineTo on each move.
        s.ReflectionOrder = hit.Order;
        state.Chart.DLines.Dragged[hit.Series] = true;
    }
    // The chart painting leaves out a moving description, so the full repaint takes it off the
    // picture and the overlay shows its outline instead.
    host.FullRepaint();
    host.OverlayRepaint();
    ChartMouseMove(state, host, TShiftState{}, x, y);
    return true;
}

// Shift press, or Ctrl press in Point param or Reference line mode.
void StartNewDescription(TProgramState& state, TUiHost& host, bool point, int x, int y) {
    TInteractionState& s = state.Interaction;
    // With a full list the press does nothing, and the armed mode stays on.
    if (state.DescriptionCount >= MaxDescriptions) return;
    auto d = NewDescription(state, point ? okPoint : okRefLine);
    if (!d) {
        host.MessageBox("Out of memory", "Sorry");
        // Disarms the mode as well, so the next press does not run into the same failure at once.
        Stopmethod1Click(state, host);
        return;
    }
    const TChart& w = state.Chart;
    d->AnchorX = w.XToAngle(x);
    d->AnchorY = w.YToIntensity(y);
    d->Lines = PointDescriptionLines(s.Options, d->AnchorX, w.AngleToD(d->AnchorX));
    d->Wavelength = w.Wavelength;
    // Numbers count from 1, so the count itself names the last diffractogram in the list.
    d->DiffractogramNo = state.DiffractogramCount;
    d->LineColor = clGreen;
    d->LineStyle = 1;
    d->Moving = true;
    AppendDescription(state, std::move(d));
    host.SetStatusText(HintPanel, "");
    // TextX, TextY and the alignment are not set above: the ChartMouseMove below fills them in
    // through MoveDescription, which runs only because this flag is set.
    s.PlacingNewDescription = true;
    s.DraggedOutside = false;
    ChartMouseMove(state, host, TShiftState{}, x, y);
}

void StartLabel(TProgramState& state, TUiHost& host, int x, int y) {
    if (state.DescriptionCount >= MaxDescriptions) return;
    auto d = NewDescription(state, okLabel);
    if (!d) {
        host.MessageBox("Out of memory", "Sorry");
        Stopmethod1Click(state, host);
        return;
    }
    const TChart& w = state.Chart;
    // A label is not dragged: it stays where it was pressed, so Moving is left alone and no
    // gesture flag is set.
    d->AnchorX = d->TextX = w.XToAngle(x);
    d->TextY = w.YToIntensity(y);
    d->Alignment = AlignCentred;
    // One empty line gives typing a place to go. EndLabelTyping removes the label if this is still
    // all it holds.
    d->Lines = {""};
    AppendDescription(state, std::move(d));
    host.SetStatusText(HintPanel, TypeTextHint);
    host.FullRepaint();
}

void MoveDescription(TProgramState& state, TUiHost& host, int x, int y) {
    TDescription* d = CurrentDescription(state);
    if (!d) return;
    const TChart& w = state.Chart;
    host.OverlayRepaint();
    d->TextX = w.XToAngle(x);
    switch (d->Kind) {
    case okPoint:
    case okMeringMark: {
        TCanvas& canvas = host.MeasuringCanvas();
        canvas.Font = d->Font;
        // TextY is the bottom of the text block, lifted half a line above the pointer to leave
        // room for the tick. With a 16-pixel line and the pointer at row 200 the text ends at
        // about row 192, where a tick rising from an anchor at row 200 also ends.
        d->TextY = w.YToIntensity(y - LineHeightOf(canvas) / 2);
        break;
    }
    // An ordering mark keeps its height and follows the pointer only sideways.
    case okOrderingMark:
        break;
    default:
        d->TextY = w.YToIntensity(y);
    }
    // The text extends away from the anchor. With the anchor at column 300 and the pointer at 290,
    // dx is 10 and the block lies left of the pointer; at 310 it lies right of it; within 5 pixels
    // either way it is centred.
    const int dx = w.AngleToX(d->AnchorX) - x;
    d->Alignment = dx > 5 ? AlignLeftOfX : dx < -5 ? AlignRightOfX : AlignCentred;
    host.OverlayRepaint();
}

void MoveDLine(TProgramState& state, TUiHost& host, int x, int y) {
    TInteractionState& s = state.Interaction;
    host.OverlayRepaint();
    // The result of the last move decides what ReleaseDLine does with the series when the button
    // is let go.
    s.DraggedOutside = DragDLineTo(state.Chart, s.DraggedDLine, s.ReflectionOrder, x, y);
    host.OverlayRepaint();
}

// Release of a measured description, a legend or an Alt-dragged description.
void SettleDescription(TProgramState& state, TUiHost& host) {
    TInteractionState& s = state.Interaction;
    // Kept because the flag is cleared on the next line but still decides the illite step at the
    // end.
    const bool moving = s.MovingDescription;
    s.PlacingLegend = s.MovingDescription = false;
    s.SelectionArmed = false;
    TDescription* d = CurrentDescription(state);
    // Read before the deletion below, after which d no longer points to a description.
    const double anchorD = d ? state.Chart.AngleToD(d->AnchorX) : 0.0;
    if (d) d->Moving = false;
    if (d && s.DraggedOutside) DeleteCurrentDescription(state);
    host.SetStatusText(HintPanel, d && !s.DraggedOutside ? hint::MoveOrRemove : "");
    UpdateMenus(state, host);
    host.FullRepaint();
    if (moving && s.IlliteMctMode) {
        s.IlliteMctMode = false;
        // Spacings from 3.0 to 4.0, both included, give false and others true: 3.5 gives false,
        // 5.0 gives true. Without a current description anchorD is 0.0, which gives true.
        s.IlliteHeated = anchorD > 4.0 || anchorD < 3.0;
        host.ShowWindow(IlliteWindowName);
    }
}

} // namespace

bool GestureInProgress(const TInteractionState& s) {
    return BandActive(s) || DescriptionFollowsPointer(s) || s.MovingDLines;
}

TGestureClass ClassifyPress(const TShiftState& shift) {
    TShiftState plain;
    plain.Left = true;
    // Each candidate is built from a default state and compared as a whole, so Ctrl + Shift + left
    // matches none of them and ends as None.
    if (shift == plain) return TGestureClass::Plain;
    TShiftState with = plain;
    with.Ctrl = true;
    if (shift == with) return TGestureClass::Ctrl;
    with = plain;
    with.Shift = true;
    if (shift == with) return TGestureClass::Shift;
    with = plain;
    with.Alt = true;
    if (shift == with) return TGestureClass::Alt;
    TShiftState middle;
    middle.Middle = true;
    if (shift == middle) return TGestureClass::Middle;
    return TGestureClass::None;
}

// Ends 10 rows higher than the right-press area. With H = 400 and BottomBand = 30 a left press
// counts down to row 359, a right press down to row 369.
bool InLeftPressArea(const TProgramState& state, int x, int y) {
    const TChart& w = state.Chart;
    const int W = state.OffscreenBitmap.Width;
    const int H = state.OffscreenBitmap.Height;
    return state.DiffractogramCount > 0 && x >= w.LeftBand && x <= W - w.RightBand &&
           y >= w.TopBand && y < H - w.BottomBand - 10;
}

bool InRightPressArea(const TProgramState& state, int x, int y) {
    const TChart& w = state.Chart;
    const int W = state.OffscreenBitmap.Width;
    const int H = state.OffscreenBitmap.Height;
    return state.DiffractogramCount > 0 && x >= w.LeftBand && x <= W - w.RightBand &&
           y >= w.TopBand && y < H - w.BottomBand;
}

// Narrower than the press areas by the top row and the rightmost column, so a press accepted
// exactly there still shows the empty read-out.
bool InReadOutArea(const TProgramState& state, int x, int y) {
    const TChart& w = state.Chart;
    const int W = state.OffscreenBitmap.Width;
    const int H = state.OffscreenBitmap.Height;
    return state.DiffractogramCount > 0 && x >= w.LeftBand && x < W - w.RightBand &&
           y > w.TopBand && y < H - w.BottomBand;
}

std::string ReadOutText(const TProgramState& state, int x, int y) {
    if (!InReadOutArea(state, x, y)) return EmptyReadOut;
    const TChart& w = state.Chart;
    const double twoTheta = w.ReadOutAngle(x);
    const double d = w.AngleToD(twoTheta);
    std::string text = "2th: " + FormatFixed(twoTheta, 4, 2);
    // Small spacings get a finer format: d = 3.34 passes 2 as the last argument, d = 1.54 passes
    // 3.
    text += "   d: " + FormatFixed(d, 4, d > 2 ? 2 : 3);
    // InReadOutArea has ruled out an empty chart, so this means exactly one diffractogram. With
    // several, the height under the pointer is left out.
    if (state.DiffractogramCount <= 1) text += "   int: " + std::to_string(w.YToIntensity(y));
    // The current pattern's own counts at the point under the pointer, beside its height.
    int32_t counts = 0;
    if (CountsAt(state, w.XToPoint(x), counts)) text += "   counts: " + std::to_string(counts);
    return text;
}

void ChartMouseDown(TProgramState& state, TUiHost& host, TMouseButton button,
                    const TShiftState& shift, int x, int y) {
    // The order of the tests below matters: a description waiting for its click comes before the
    // button and area checks, so a press of any button at any place on the chart settles that
    // wait.
    TInteractionState& s = state.Interaction;
    // A press of another button meanwhile starts nothing, so the object being dragged stays
    // the last description.
    if (GestureInProgress(s)) return;

    if (s.MeasuredAwaitingClick) {
        s.MeasuredAwaitingClick = false;
        // The wait is over even if there is no current description; then only the hint and the
        // read-out change.
        if (TDescription* d = CurrentDescription(state)) {
            s.MovingDescription = true;
            s.DraggedOutside = false;
            d->Moving = true;
            // A hidden description is neither measured nor drawn, so it must be shown before the
            // move below asks for its outline.
            d->Hidden = false;
        }
        host.SetStatusText(HintPanel, "");
        ChartMouseMove(state, host, shift, x, y);
        return;
    }
    if (s.LegendAwaitingClick) {
        s.LegendAwaitingClick = false;
        if (TDescription* d = CurrentDescription(state)) {
            const TChart& w = state.Chart;
            s.PlacingLegend = true;
            s.DraggedOutside = false;
            // MoveDescription works out the alignment from this anchor on each move: a pointer
            // more than 5 pixels to the right of it keeps AlignRightOfX.
            d->AnchorX = w.Start2Theta;
            d->TextX = w.XToAngle(x);
            d->TextY = w.YToIntensity(y);
            d->Alignment = AlignRightOfX;
            d->Font = state.ChartFont;
            d->Moving = true;
            d->Hidden = false;
        }
        host.SetStatusText(HintPanel, "");
        host.OverlayRepaint();
        ChartMouseMove(state, host, shift, x, y);
        return;
    }
    if (button == TMouseButton::mbRight && InRightPressArea(state, x, y)) {
        ComposePopup(state, host, x, y);
        return;
    }
    // Right presses end here. Left and middle presses go on only from inside the left-press area.
    if (button == TMouseButton::mbRight || !InLeftPressArea(state, x, y)) return;

    const TGestureClass gesture = ClassifyPress(shift);
    // An Alt press that hits nothing falls through, but no branch below accepts Alt, so it has no
    // effect.
    if (gesture == TGestureClass::Alt && !s.SelectionArmed && StartDragging(state, host, x, y))
        return;
    if (gesture == TGestureClass::Middle) {
        if (!s.SelectionArmed) StartDragging(state, host, x, y);
        return;
    }
    const bool pointOrLine = s.PointParamMode || s.ReferenceLineMode;
    // These modes are tested before the selection band, so in them a Ctrl press places a
    // description even when SelectionArmed is set. Shift always gives a point, also in Reference
    // line mode.
    if ((gesture == TGestureClass::Shift && !s.SelectionArmed) ||
        (gesture == TGestureClass::Ctrl && pointOrLine)) {
        StartNewDescription(state, host, s.PointParamMode || gesture == TGestureClass::Shift, x, y);
    } else if (gesture == TGestureClass::Ctrl && s.SelectionArmed) {
        if (s.LabelMode)
            StartLabel(state, host, x, y);
        else
            StartBand(state, host, false, x, y);
    } else if (gesture == TGestureClass::Plain &&
               state.Chart.VisiblePoints >= MinPointsForZoomBand) {
        StartBand(state, host, true, x, y);
    }
}

// The flags alone decide what moves, not the keys held now, so letting go of Ctrl or Alt in
// mid-drag changes nothing.
void ChartMouseMove(TProgramState& state, TUiHost& host, const TShiftState&, int x, int y) {
    TInteractionState& s = state.Interaction;
    const TChart& w = state.Chart;
    if (BandActive(s)) {
        host.OverlayRepaint();
        // std::clamp needs a lower bound no greater than the upper one; the inner max ensures that
        // for a plot of no width. With LeftBand = 50 and PlotWidth = 600 the end stays within
        // columns 50 to 649.
        s.BandEndX = std::clamp(x, w.LeftBand, std::max(w.LeftBand, w.LeftBand + w.PlotWidth - 1));
        s.BandY = std::clamp(y, w.TopBand, std::max(w.TopBand, w.TopBand + w.PlotHeight - 10));
        // Below the plot the pointer chooses no height: a zoom band keeps the present top
        // instead of one a few rows above the axis, which would leave the chart blank.
        if (s.ZoomBandActive && y >= w.TopBand + w.PlotHeight) s.BandY = w.TopBand;
        host.OverlayRepaint();
    }
    if (DescriptionFollowsPointer(s)) MoveDescription(state, host, x, y);
    if (s.MovingDLines) MoveDLine(state, host, x, y);
    host.SetStatusText(ReadOutPanel, ReadOutText(state, x, y));
}

void ChartMouseUp(TProgramState& state, TUiHost& host, TMouseButton button, const TShiftState&, int,
                  int) {
    TInteractionState& s = state.Interaction;
    // Descriptions and d-lines settle on the release of whichever button comes up, because a
    // waiting click may use any button and dragging may use the middle one.
    if (s.PlacingNewDescription) {
        // Clearing the modes makes one arming good for one description.
        s.PointParamMode = s.ReferenceLineMode = s.PlacingNewDescription = false;
        s.SelectionArmed = false;
        if (TDescription* d = CurrentDescription(state)) {
            // Must come before the full repaint, since the chart painting skips a description that
            // is still moving.
            d->Moving = false;
            if (s.DraggedOutside) DeleteCurrentDescription(state);
        }
        host.SetStatusText(HintPanel, s.DraggedOutside ? "" : hint::MoveOrRemove);
        UpdateMenus(state, host);
        host.FullRepaint();
        return;
    }
    if (s.PlacingLegend || s.MovingDescription) {
        SettleDescription(state, host);
        return;
    }
    if (s.MovingDLines) {
        s.MovingDLines = false;
        // The index is copied because DraggedDLine goes back to 0, meaning no series, before the
        // release is carried out.
        const int i = s.DraggedDLine;
        s.DraggedDLine = 0;
        ReleaseDLine(state.Chart, i, s.DraggedOutside);
        // The command is only switched on here; with the list still full it stays as it was.
        if (state.Chart.DLines.Count < MaxDLineCount) {
            state.Menus.Enabled[Command("Series")] = true;
            host.SetCommandEnabled(Command("Series"), true);
        }
        host.FullRepaint();
        return;
    }
    // A band ends only with the left button. The release of another one leaves it active.
    if (!BandActive(s) || button != TMouseButton::mbLeft) return;

    // A band drawn from right to left, say from 400 to 250, is turned round so that the code below
    // gets its left end first.
    if (s.BandStartX > s.BandEndX) std::swap(s.BandStartX, s.BandEndX);
    const bool zoomBand = s.ZoomBandActive;
    s.ZoomBandActive = false;
    if (!zoomBand) {
        ProcessSelection(state, host, s.BandStartX, s.BandEndX, s.BandY);
        return;
    }
    TChart& w = state.Chart;
    // A band from point 100 to point 125 spans 25 and does not zoom; one to point 126 does. Either
    // way the repaint below follows.
    if (w.XToPoint(s.BandEndX) - w.XToPoint(s.BandStartX) > MinPointsZoomed)
        w.ZoomToBand(s.BandStartX, s.BandEndX, s.BandY);
    host.FullRepaint();
}

void WindowKeyPress(TProgramState& state, TUiHost& host, const std::string& key) {
    // Tested first, so Esc does not end up as a character in a label.
    if (key == std::string(1, KeyEscape)) {
        if (state.Interaction.LabelMode)
            EndLabelTyping(state, host);
        else
            Unzoom(state, host);
        return;
    }
    if (state.Interaction.LabelMode) TypeIntoLabel(state, host, key);
}

void WindowKeyPress(TProgramState& state, TUiHost& host, char key) {
    WindowKeyPress(state, host, std::string(1, key));
}

void Stopmethod1Click(TProgramState& state, TUiHost& host) {
    TInteractionState& s = state.Interaction;
    s.Modes() = {};
    s.PlacingNewDescription = s.MovingDescription = s.PlacingLegend = false;
    s.LegendAwaitingClick = s.MeasuredAwaitingClick = false;
    // A band started with Enter at the read-out cursor waits for no button: it ends here.
    if (s.KeyboardBand) s.SelectionBandActive = s.KeyboardBand = false;
    // A description abandoned in mid-drag is drawn again where it was last put.
    for (int i = 0; i < state.DescriptionCount; ++i)
        state.Descriptions[i]->Moving = false;
    host.SetStatusText(HintPanel, "");
    RemoveTemporaryDescriptions(state);
    // Comes after the flags and the list have been changed, so the menus are set from the final
    // state.
    UpdateMenus(state, host);
    host.FullRepaint();
}

void DrawBand(const TProgramState& state, TCanvas& canvas) {
    const TInteractionState& s = state.Interaction;
    if (!BandActive(s)) return;
    const int bottom = state.OffscreenBitmap.Height - state.Chart.BottomBand - 3;
    canvas.Pen.Width = 1;
    if (s.ZoomBandActive) {
        canvas.Pen.Color = clRed;
        canvas.Pen.Style = TPenStyle::psDash;
    } else {
        canvas.Pen.Color = clGreen;
        canvas.Pen.Style = TPenStyle::psDot;
    }
    // The pen goes up at the start column and down at the end column. The selection band crosses
    // between them with MoveTo, which leaves its top undrawn. The two columns may stand in either
    // order while the band is being dragged.
    canvas.MoveTo(s.BandStartX, bottom);
    canvas.LineTo(s.BandStartX, s.BandY);
    if (s.ZoomBandActive)
        canvas.LineTo(s.BandEndX, s.BandY);
    else
        canvas.MoveTo(s.BandEndX, s.BandY);
    canvas.LineTo(s.BandEndX, bottom);
}

} // namespace dorvane
