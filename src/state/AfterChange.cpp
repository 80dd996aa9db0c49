#include "state/AfterChange.h"

#include "core/Numbers.h"
#include "core/Radiation.h"

#include <algorithm>
#include <filesystem>

namespace dorvane {

void UncheckWorkingArea(TProgramState& state, TUiHost& host) {
    state.WorkingAreaChecked = false;
    host.SetCommandChecked(Command("Workingarea1"), false);
}

void ApplyRadiationUnpainted(TProgramState& state, TUiHost& host) {
    const TRadiationChoice choice = RadiationOk(state.TLampIndex, state.OtherWavelength);
    state.Chart.Wavelength = choice.Wavelength;
    host.SetStatusText(LampPanel, choice.StatusText);
    host.EnableMainWindow(true);
    host.HideWindow(RadiationWindowName);
}

void ApplyRadiation(TProgramState& state, TUiHost& host) {
    ApplyRadiationUnpainted(state, host);
    // Phases, d-line series and the read-out stand at the lamp's angles: all of it is redrawn.
    host.FullRepaint();
}

std::string MainWindowCaption(const TProgramState& state) {
    std::string caption = "Dorvane";
    if (state.DiffractogramCount == 0) return caption;
    // Unsaved changes are marked in front, where a long title is never cut.
    if (state.WorkModified) caption.insert(0, "*");
    if (!state.WorkFileName.empty())
        caption += " - " + std::filesystem::path(state.WorkFileName).filename().string();
    caption += " - [";
    for (int i = 0; i < state.DiffractogramCount; ++i) {
        if (i > 0) caption += "; ";
        caption += state.Diffractograms[i]->SampleName;
    }
    return caption + "]";
}

void UpdateTitle(TProgramState& state, TUiHost& host) {
    host.SetCaption(MainWindowCaption(state));
    host.SetStatusPanelWidth(ReadOutPanel,
                             state.DiffractogramCount >= 2 ? ReadOutWidthSeveral : ReadOutWidth);
}

void UpdateMenus(TProgramState& state, TUiHost& host) {
    state.Menus = ComputeMenuState(state, state.Menus);
    for (const auto& [name, enabled] : state.Menus.Enabled)
        host.SetCommandEnabled(name, enabled);
}

void ComputeFullMax(TProgramState& state, int n) {
    int32_t highest = 0;
    for (int i = 0; i < n; ++i) {
        const TDiffractogram& d = *state.Diffractograms[i];
        const int32_t top = Round(d.MaxCount * d.Scale + d.Offset);
        highest = i == 0 ? top : std::max(highest, top);
    }
    state.Chart.FullMax = Round(highest * 1.05);
}

void Unzoom(TProgramState& state, TUiHost& host) {
    // Without a pattern there is no grid to show (Esc can arrive with nothing open).
    if (state.DiffractogramCount == 0) return;
    if (state.WorkingAreaChecked) {
        const TWorkingArea& a = state.WorkingArea;
        state.Chart.ShowWindow(a.Min2Theta, a.Max2Theta, a.MaxIntensity);
    } else {
        state.Chart.ShowWholeDiffractogram();
    }
    WindowResize(state, host);
}

void WindowResize(TProgramState& state, TUiHost& host) {
    if (state.DiffractogramCount == 0) return;
    host.FullRepaint();
}

void ShowIntensityView(const TProgramState& state, TUiHost& host) {
    const TIntensityView view = state.Chart.IntensityView;
    host.SetCommandChecked(Command("LinearIntensity1"), view == TIntensityView::Linear);
    host.SetCommandChecked(Command("SquareRootIntensity1"), view == TIntensityView::SquareRoot);
    host.SetCommandChecked(Command("LogIntensity1"), view == TIntensityView::Logarithmic);
}

} // namespace dorvane
