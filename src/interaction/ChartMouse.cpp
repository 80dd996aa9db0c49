#include "interaction/ChartMouse.h"

#include "app/MainWindowLogic.h"
#include "app/PendingSubsystems.h"
#include "core/Numbers.h"

#include <algorithm>

namespace dorvane {

namespace {

constexpr int MinPointsForZoomBand = 30;
constexpr int MinPointsZoomed = 25; // a band must span more points than this to zoom

bool BandActive(const TInteractionState& s) {
    return s.ZoomBandActive || s.SelectionBandActive;
}

void StartBand(TProgramState& state, UiHost& host, bool zoom, int x, int y) {
    TInteractionState& s = state.Interaction;
    (zoom ? s.ZoomBandActive : s.SelectionBandActive) = true;
    s.BandStartX = s.BandEndX = x;
    s.BandY = y;
    host.OverlayRepaint();
    WykresMouseMove(state, host, TShiftState{}, x, y);
}

} // namespace

TGestureClass ClassifyPress(const TShiftState& shift) {
    TShiftState plain;
    plain.Left = true;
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
    return TGestureClass::None;
}

bool InLeftPressArea(const TProgramState& state, int x, int y) {
    const TWykresPaintBox& w = state.Wykres;
    const int W = state.OffscreenBitmap.Width;
    const int H = state.OffscreenBitmap.Height;
    return state.DiffractogramCount > 0 && x >= w.LeftBand && x <= W - w.RightBand &&
           y >= w.TopBand && y < H - w.BottomBand - 10;
}

bool InRightPressArea(const TProgramState& state, int x, int y) {
    const TWykresPaintBox& w = state.Wykres;
    const int W = state.OffscreenBitmap.Width;
    const int H = state.OffscreenBitmap.Height;
    return state.DiffractogramCount > 0 && x >= w.LeftBand && x <= W - w.RightBand &&
           y >= w.TopBand && y < H - w.BottomBand;
}

bool InReadOutArea(const TProgramState& state, int x, int y) {
    const TWykresPaintBox& w = state.Wykres;
    const int W = state.OffscreenBitmap.Width;
    const int H = state.OffscreenBitmap.Height;
    return state.DiffractogramCount > 0 && x >= w.LeftBand && x < W - w.RightBand &&
           y > w.TopBand && y < H - w.BottomBand;
}

std::string ReadOutText(const TProgramState& state, int x, int y) {
    if (!InReadOutArea(state, x, y)) return EmptyReadOut;
    const TWykresPaintBox& w = state.Wykres;
    const double twoTheta = w.XToAngle(x);
    const double d = w.AngleToD(twoTheta);
    std::string text = "2th: " + FormatFixed(twoTheta, 4, 2);
    text += "   d: " + FormatFixed(d, 4, d > 2 ? 2 : 3);
    if (state.DiffractogramCount <= 1) text += "   int: " + std::to_string(w.YToIntensity(y));
    return text;
}

void WykresMouseDown(TProgramState& state, UiHost& host, TMouseButton button,
                     const TShiftState& shift, int x, int y) {
    TInteractionState& s = state.Interaction;
    if (button != TMouseButton::mbLeft || !InLeftPressArea(state, x, y)) return;

    const TGestureClass gesture = ClassifyPress(shift);
    if (gesture == TGestureClass::Ctrl && s.SelectionArmed && !s.PointParamMode &&
        !s.ReferenceLineMode && !s.LabelMode) {
        StartBand(state, host, false, x, y);
    } else if (gesture == TGestureClass::Plain &&
               state.Wykres.VisiblePoints >= MinPointsForZoomBand) {
        StartBand(state, host, true, x, y);
    }
}

void WykresMouseMove(TProgramState& state, UiHost& host, const TShiftState&, int x, int y) {
    TInteractionState& s = state.Interaction;
    const TWykresPaintBox& w = state.Wykres;
    if (BandActive(s)) {
        host.OverlayRepaint();
        s.BandEndX = std::clamp(x, w.LeftBand, std::max(w.LeftBand, w.LeftBand + w.PlotWidth - 1));
        s.BandY = std::clamp(y, w.TopBand, std::max(w.TopBand, w.TopBand + w.PlotHeight - 10));
        host.OverlayRepaint();
    }
    host.SetStatusText(ReadOutPanel, ReadOutText(state, x, y));
}

void WykresMouseUp(TProgramState& state, UiHost& host, TMouseButton button, const TShiftState&, int,
                   int) {
    TInteractionState& s = state.Interaction;
    if (!BandActive(s) || button != TMouseButton::mbLeft) return;

    if (s.BandStartX > s.BandEndX) std::swap(s.BandStartX, s.BandEndX);
    const bool zoomBand = s.ZoomBandActive;
    s.ZoomBandActive = false;
    if (!zoomBand) {
        ProcessSelection(state, host, s.BandStartX, s.BandEndX, s.BandY);
        return;
    }
    TWykresPaintBox& w = state.Wykres;
    if (w.XToPoint(s.BandEndX) - w.XToPoint(s.BandStartX) > MinPointsZoomed)
        w.ZoomToBand(s.BandStartX, s.BandEndX, s.BandY);
    host.FullRepaint();
}

void FormKeyPress(TProgramState& state, UiHost& host, char key) {
    if (key != KeyEscape) return;
    // Ending label typing comes with the labels; until then Esc only unzooms.
    if (!state.Interaction.LabelMode) Unzoom(state, host);
}

void Stopmethod1Click(TProgramState& state, UiHost& host) {
    TInteractionState& s = state.Interaction;
    s.LabelMode = s.PointParamMode = s.ReferenceLineMode = s.PeakParamMode = false;
    s.SmectiteMctMode = s.IlliteMctMode = s.SeriesMode = s.CutOffMode = false;
    s.BwaMode = s.OrderingMode = s.MeringMode = false;
    s.PlacingNewDescription = s.MovingDescription = s.PlacingLegend = false;
    s.LegendAwaitingClick = s.MeasuredAwaitingClick = false;
    host.SetStatusText(HintPanel, "");
    RemoveTemporaryDescriptions(state);
    s.SelectionArmed = false;
    UpdateMenus(state, host);
    host.FullRepaint();
}

void DrawBand(const TProgramState& state, TCanvas& canvas) {
    const TInteractionState& s = state.Interaction;
    if (!BandActive(s)) return;
    const int bottom = state.OffscreenBitmap.Height - state.Wykres.BottomBand - 3;
    canvas.Pen.Width = 1;
    if (s.ZoomBandActive) {
        canvas.Pen.Color = clRed;
        canvas.Pen.Style = TPenStyle::psDash;
    } else {
        canvas.Pen.Color = clGreen;
        canvas.Pen.Style = TPenStyle::psDot;
    }
    canvas.MoveTo(s.BandStartX, bottom);
    canvas.LineTo(s.BandStartX, s.BandY);
    if (s.ZoomBandActive)
        canvas.LineTo(s.BandEndX, s.BandY);
    else
        canvas.MoveTo(s.BandEndX, s.BandY);
    canvas.LineTo(s.BandEndX, bottom);
}

} // namespace dorvane
