#include "methods/MeringModel.h"

#include "core/Numbers.h"
#include "methods/MeringLines.h"

#include <algorithm>

namespace dorvane {

namespace {

constexpr const char* Units[MeringOrderingCount] = {"S", "IS", "IIS", "IISI"};
constexpr int MarkerHalf = 3; // squares and dots are 6 pixels across

void CentredText(TCanvas& canvas, int x, int y, const std::string& text) {
    canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

} // namespace

std::span<const double> MeringList(const TProgramState& state) {
    const TInteractionState& s = state.Interaction;
    const int n = std::clamp(s.MeringCount, 0, MaxMeringEntries);
    return {s.MeringList.data(), static_cast<size_t>(n)};
}

void TMeringModel::Open(TUiHost& host) {
    if (!Visible) {
        Visible = true;
        WindowShow();
    }
    host.EnableMainWindow(false);
}

void TMeringModel::WindowShow() {
    proc_S_Bar = 50;
    UpdateLabels();
}

void TMeringModel::OKBtnClick(TUiHost& host) {
    host.EnableMainWindow(true);
    Visible = false;
}

void TMeringModel::proc_S_BarChange(int position) {
    proc_S_Bar = std::clamp(position, 0, 100);
    UpdateLabels();
}

void TMeringModel::R_RadioGroupClick(int item) {
    R_RadioGroup = std::clamp(item, 0, MeringOrderingCount - 1);
    UpdateLabels();
}

int TMeringModel::ReciprocalToX(double v) const {
    return Round(v * (16.9 / 6.3) * (BoxWidth - 1));
}

int TMeringModel::PercentToY(int p) const {
    return Round(p * 0.01 * (BoxHeight - 2 * MarginHeight)) + MarginHeight;
}

int TMeringModel::SmectitePercent() const {
    const int p = proc_S_Bar;
    switch (R_RadioGroup) {
    case 1:
        return Round(100.0 * p / (p + 100));
    case 2:
        return Round(100.0 * p / (2 * p + 100));
    case 3:
        return Round(100.0 * p / (3 * p + 100));
    default:
        return p;
    }
}

void TMeringModel::UpdateLabels() {
    Comp_A_Label = std::to_string(100 - proc_S_Bar) + "% I";
    Comp_B_Label = std::to_string(proc_S_Bar) + "% " + Units[R_RadioGroup];
    dLabel = std::to_string(SmectitePercent());
}

void TMeringModel::MeringPaintBoxPaint(TCanvas& canvas, int width, int height,
                                       std::span<const double> list) {
    BoxWidth = width;
    BoxHeight = height;
    const int W = width;
    const int H = height;
    canvas.Pen = TPen{};
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(Rect(0, 0, W, H));
    MarginHeight = canvas.TextHeight("napis") + 4;
    const int M = MarginHeight;

    canvas.Polyline({{0, M}, {0, H - M}, {W - 1, PercentToY(100)}, {W - 1, M}, {0, M}});

    for (int l = 1; l <= 3; ++l)
        CentredText(canvas, ReciprocalToX(l * 0.1), 0, "I 00" + std::to_string(l));
    for (int l = 1; l <= 6; ++l)
        CentredText(canvas, ReciprocalToX(l / 16.9), H - M + 4, "S 00" + std::to_string(l));

    for (const TMeringSegment& s : MeringLines[R_RadioGroup]) {
        if (s.x0 == 0.0f) break;
        canvas.MoveTo(ReciprocalToX(s.x0), PercentToY(s.y0));
        canvas.LineTo(ReciprocalToX(s.x1), PercentToY(s.y1));
    }

    canvas.Brush.Color = clYellow;
    for (const int code : MeringMarkers[R_RadioGroup]) {
        if (code == NoMarkerRow) continue;
        const TMarkerRow& row = MarkerRows[code];
        const int y = PercentToY(row.Percent);
        for (int j = 1; j * row.Spacing < MeringLargestReciprocal; ++j) {
            const int x = ReciprocalToX(j * row.Spacing);
            canvas.Rectangle(Rect(x - MarkerHalf, y - MarkerHalf, x + MarkerHalf, y + MarkerHalf));
        }
    }

    canvas.Brush.Color = clRed;
    const int y = PercentToY(SmectitePercent());
    for (const double v : list) {
        const int x = ReciprocalToX(v);
        canvas.Ellipse(Rect(x - MarkerHalf, y - MarkerHalf, x + MarkerHalf, y + MarkerHalf));
    }

    UpdateLabels();
}

} // namespace dorvane
