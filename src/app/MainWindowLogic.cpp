#include "app/MainWindowLogic.h"

#include "app/SubsystemWiring.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "state/AfterChange.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace dorvane {

namespace {

// The grid every other part divides by: at least two points and a positive, finite step.
bool UsableGrid(const TOpenDiffractogram& dialog) {
    return dialog.LastIndex >= 1 && dialog.LastIndex <= MaxPoints &&
           std::isfinite(dialog.ReadStart) && std::isfinite(dialog.ReadStep) &&
           dialog.ReadStep > 0.0;
}

// The first n characters of UTF-8 text (a character is a lead byte and its continuations).
std::string FirstCharacters(const std::string& text, int n) {
    size_t end = 0;
    for (int count = 0; end < text.size(); ++end) {
        const bool lead = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (lead && count++ == n) break;
    }
    return text.substr(0, end);
}

} // namespace

bool Open(TProgramState& state, UiHost& host) {
    TOpenDiffractogram& dialog = state.OpenDiffractogram1;
    if (!state.CommandLineOpen &&
        !host.ChooseFileToOpen(dialog.Filter, dialog.InitialDir, dialog.FileName))
        return false;

    std::unique_ptr<TDyfraktogram> fresh(new (std::nothrow) TDyfraktogram());
    if (!fresh) {
        host.MessageBox("Out of memory", "Sorry");
        return false;
    }
    if (!dialog.ReadPattern(fresh->Counts.data(), MaxPoints, state.CommandLineOpen, host))
        return false;
    if (!UsableGrid(dialog)) {
        // A pattern of one point or with no step cannot be drawn or zoomed.
        host.MessageBox("Wrong file format", "Sorry!");
        return false;
    }

    UncheckWorkingArea(state, host);

    TWykresPaintBox& w = state.Wykres;
    const int count = state.DiffractogramCount;
    if (count == 0) {
        w.PointCount = dialog.LastIndex + 1;
        w.FullMax = Round(dialog.ReadMaxCount * 1.05);
        w.Step = dialog.ReadStep;
        w.Start2Theta = dialog.ReadStart;
        w.End2Theta = (w.PointCount - 1) * w.Step + w.Start2Theta;
        state.DescriptionCount = 0;
    } else {
        if (dialog.ReadStep != w.Step || dialog.ReadStart != w.Start2Theta) {
            host.MessageBox("The diffractogram have another parameters (min 2theta or step size)",
                            "Caution");
            return false;
        }
        if (dialog.LastIndex + 1 < w.PointCount) w.PointCount = dialog.LastIndex + 1;
        w.End2Theta = (w.PointCount - 1) * dialog.ReadStep + w.Start2Theta;
    }

    TDyfraktogram& d = *fresh;
    state.Diffractograms[count] = std::move(fresh);
    d.Scale = 1.0;
    d.MaxCount = dialog.ReadMaxCount;
    d.MultiplyFrom = 0;
    d.MultiplyFactor = 1.0;
    d.Offset = Round(state.Diffractograms[0]->MaxCount * 0.2 * count);
    d.SampleName = FirstCharacters(dialog.ReadName, MaxSampleName);
    d.PenColor = clBlack;
    d.LBCorrected = false;

    ComputeFullMax(state, count + 1);

    w.VisibleMax2Theta = w.End2Theta;
    w.VisibleMin2Theta = w.Start2Theta;
    w.VisibleMax = w.FullMax;
    w.FirstPoint = 0;
    w.LastPoint = w.PointCount - 1;
    w.VisiblePoints = w.PointCount;

    if (dialog.LampIndex >= 0) {
        state.LampIndex = dialog.LampIndex;
        ApplyRadiation(state, host);
    }

    ApplySmoothing(d, state.SmoothHalfWidth, w.PointCount);

    state.DiffractogramCount = count + 1;
    UpdateTitle(state, host);
    UpdateMenus(state, host);
    FormResize(state, host);
    return true;
}

void Close(TProgramState& state, UiHost& host) {
    if (state.DiffractogramCount <= 1) {
        CloseAll(state, host);
        return;
    }
    const int closed = --state.DiffractogramCount;
    // Before the address can be reused by the next pattern opened.
    state.Undo.Forget(state.Diffractograms[closed].get());
    state.Diffractograms[closed].reset();
    UncheckWorkingArea(state, host);
    UpdateTitle(state, host);
    ComputeFullMax(state, state.DiffractogramCount);
    UpdateMenus(state, host);
    DeletePeakDescriptionsOf(state, closed + 1);
    Unzoom(state, host);
}

void CloseAll(TProgramState& state, UiHost& host) {
    UncheckWorkingArea(state, host);
    state.WorkFileName.clear();
    state.Wykres.PointCount = 0;
    RemoveAllDLinesAndPhases(state);
    state.Undo.Clear();
    for (int i = state.DiffractogramCount - 1; i >= 0; --i)
        state.Diffractograms[i].reset();
    state.DiffractogramCount = 0;
    FreeDescriptions(state);
    state.DescriptionCount = 0;
    UpdateTitle(state, host);
    state.SmoothHalfWidth = 0;
    Stopmethod1Click(state, host);
    host.FullRepaint();
}

std::string CommandLineFileName(const std::vector<std::string>& args) {
    std::string name;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) name += ' ';
        name += args[i];
    }
    return name;
}

bool OpenFromCommandLine(TProgramState& state, UiHost& host, const std::string& fileName) {
    state.OpenDiffractogram1.FileName = fileName;
    state.CommandLineOpen = true;
    FormResize(state, host);
    const bool opened = Open(state, host);
    state.CommandLineOpen = false;
    return opened;
}

void WorkingAreaClick(TProgramState& state, UiHost& host) {
    state.WorkingAreaChecked = !state.WorkingAreaChecked;
    host.SetCommandChecked(cmd::WorkingArea, state.WorkingAreaChecked);
    if (!state.WorkingAreaChecked) ComputeFullMax(state, state.DiffractogramCount);
    state.WorkingArea.Min2Theta = state.Wykres.VisibleMin2Theta;
    state.WorkingArea.Max2Theta = state.Wykres.VisibleMax2Theta;
    state.WorkingArea.MaxIntensity = state.Wykres.VisibleMax;
}

void UndoClick(TProgramState& state, UiHost& host) {
    if (!UndoEnabled(state.Undo, state.Interaction.SelectionArmed)) return;
    state.Undo.Undo(state.Diffractograms, state.DiffractogramCount, state.SmoothHalfWidth,
                    state.Wykres.PointCount);
    FormResize(state, host);
    UpdateMenus(state, host);
    if (state.AfterUndo) state.AfterUndo();
}

void WavelengthClick(TProgramState&, UiHost& host) {
    host.ShowWindow(RadiationWindowName);
    host.EnableMainWindow(false);
}

void FontClick(TProgramState& state, UiHost& host) {
    host.ChooseFont(state.ChartFont);
    host.FullRepaint();
}

void IntensityScaleClick(TProgramState& state, UiHost& host) {
    state.IntensityScaleChecked = !state.IntensityScaleChecked;
    host.SetCommandChecked(cmd::IntensityScale, state.IntensityScaleChecked);
    host.FullRepaint();
}

TWindowSize EnforceMinimumSize(TWindowSize size) {
    size.Height = std::max(size.Height, MinimumWindowHeight);
    size.Width = std::max(size.Width, MinimumWindowWidth);
    return size;
}

} // namespace dorvane
