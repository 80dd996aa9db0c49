#pragma once
// A program state with synthetic patterns, laid out by the real painting on a recording
// canvas, and a host that paints the full and overlay repaints the way the screen does (so
// that drawing a moving outline sets DraggedOutside) and answers the dialogs from scripts.

#include "app/MainWindowModel.h"
#include "core/Numbers.h"
#include "interaction/ChartMouse.h"
#include "output/PaintChart.h"
#include "state/ProgramState.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dorvane::test {

class InteractionHost : public RecordingUiHost {
  public:
    TProgramState* State = nullptr;
    RecordingCanvas Screen{544, 300};
    RecordingCanvas Overlay{544, 300};
    RecordingCanvas Metrics;
    std::map<int, std::string> StatusText;
    std::map<std::string, bool> Enabled;
    std::map<std::string, bool> Visible;
    std::map<std::string, bool> WindowVisible;
    bool MainWindowEnabled = true;
    int FullRepaints = 0;
    int OverlayRepaints = 0;
    int Popups = 0;
    TPoint PopupAt;
    std::optional<TFont> FontAnswer; // the font dialog's choice; none: Cancel
    std::optional<TColor> ColorAnswer;
    TFont FontShown;
    TColor ColorShown = -1;

    void SetStatusText(int panel, const std::string& text) override { StatusText[panel] = text; }
    void SetCommandEnabled(const std::string& name, bool on) override { Enabled[name] = on; }
    void SetCommandVisible(const std::string& name, bool on) override { Visible[name] = on; }
    void ShowPopupMenu(int x, int y) override {
        ++Popups;
        PopupAt = {x, y};
    }
    TCanvas* TextCanvas() override { return &Metrics; }
    void EnableMainWindow(bool on) override { MainWindowEnabled = on; }
    // What an undo runs in the windows that follow it.
    std::function<void()> OnAfterUndo;
    void AfterUndo() override {
        if (OnAfterUndo) OnAfterUndo();
    }
    // Called with each window shown, after WindowVisible records it.
    std::function<void(const std::string& name)> WindowShown;
    void ShowWindow(const std::string& name) override {
        WindowVisible[name] = true;
        if (WindowShown) WindowShown(name);
    }
    void HideWindow(const std::string& name) override { WindowVisible[name] = false; }
    void FullRepaint() override {
        ++FullRepaints;
        if (!State) return;
        Screen.Clear();
        PaintOffscreen(*State, Screen);
    }
    void OverlayRepaint() override {
        ++OverlayRepaints;
        if (State) PaintOverlay(*State, Overlay);
    }
    bool ChooseFont(TFont& font) override {
        FontShown = font;
        if (!FontAnswer) return false;
        font = *FontAnswer;
        return true;
    }
    bool ChooseColor(TColor& color) override {
        ColorShown = color;
        if (!ColorAnswer) return false;
        color = *ColorAnswer;
        return true;
    }
};

inline TShiftState Keys(bool ctrl = false, bool shift = false, bool alt = false, bool dbl = false) {
    TShiftState s;
    s.Left = true;
    s.Ctrl = ctrl;
    s.Shift = shift;
    s.Alt = alt;
    s.Double = dbl;
    return s;
}
inline const TShiftState CtrlKeys = Keys(true);
inline const TShiftState ShiftKeys = Keys(false, true);
inline const TShiftState AltKeys = Keys(false, false, true);

class InteractionTest : public ::testing::Test {
  protected:
    TProgramState state;
    InteractionHost host;

    void SetUp() override { host.State = &state; }

    // A pattern from 2° in steps of `step`, added to the list as Open adds it, then the
    // chart painted once on a 544 × 300 canvas.
    TDiffractogram& AddPattern(const std::vector<int32_t>& counts, double step = 0.02,
                               const std::string& name = "sample") {
        auto d = std::make_unique<TDiffractogram>();
        for (size_t i = 0; i < counts.size() && i < d->SmoothedCounts.size(); ++i)
            d->Counts[i] = d->SmoothedCounts[i] = counts[i];
        int32_t max = 0;
        for (int32_t c : counts)
            max = std::max(max, c);
        d->MaxCount = max;
        d->Scale = d->MultiplyFactor = 1.0;
        d->SampleName = name;
        TChart& w = state.Chart;
        const int n = state.DiffractogramCount;
        if (n == 0) {
            w.PointCount = static_cast<int32_t>(counts.size());
            w.Step = step;
            w.Start2Theta = 2.0;
        } else {
            d->Offset = Round(state.Diffractograms[0]->MaxCount * 0.2 * n);
            w.PointCount = std::min<int32_t>(w.PointCount, static_cast<int32_t>(counts.size()));
        }
        w.End2Theta = (w.PointCount - 1) * w.Step + w.Start2Theta;
        TDiffractogram& ref = *d;
        state.Diffractograms[n] = std::move(d);
        ComputeFullMax(state, n + 1);
        w.ShowWholeDiffractogram();
        state.DiffractogramCount = n + 1;
        state.OffscreenBitmap = {544, 300};
        UpdateMenus(state, host);
        host.FullRepaint();
        return ref;
    }

    // A flat background of `base` with a triangular peak of `height` at point `at`, `half`
    // points wide on each side.
    static std::vector<int32_t> Triangle(int points, int base, int at, int half, int height) {
        std::vector<int32_t> c(points, base);
        for (int i = at - half; i <= at + half; ++i)
            if (i >= 0 && i < points) c[i] = base + height * (half - std::abs(i - at)) / half;
        return c;
    }

    int X(int point) const { return state.Chart.PointToX(point); }
    int Y(int intensity) const { return state.Chart.IntensityToY(intensity); }

    void Press(TShiftState keys, int x, int y, TMouseButton b = TMouseButton::mbLeft) {
        ChartMouseDown(state, host, b, keys, x, y);
    }
    void Move(int x, int y, TShiftState keys = TShiftState{}) {
        ChartMouseMove(state, host, keys, x, y);
    }
    void Release(int x, int y, TMouseButton b = TMouseButton::mbLeft) {
        ChartMouseUp(state, host, b, TShiftState{}, x, y);
    }
    void Drag(TShiftState keys, int x1, int x2, int y) {
        Press(keys, x1, y);
        Move(x2, y, keys);
        Release(x2, y);
    }
    // A Ctrl drag over the points first..last at a height inside the plot.
    void SelectPoints(int first, int last) { Drag(CtrlKeys, X(first), X(last), Y(0) - 40); }

    const TDescription& Description(int i) const { return *state.Descriptions[i]; }
    const TDescription& Last() const { return *state.Descriptions[state.DescriptionCount - 1]; }
};

} // namespace dorvane::test
