#include "app/MainWindowModel.h"

#include "app/SubsystemWiring.h"
#include "chart/CurveColors.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/Text.h"
#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "processing/ComputedDiffractogram.h"
#include "processing/Smoothing.h"
#include "state/AfterChange.h"
#include "workfile/WorkChanges.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

namespace dorvane {

namespace {

// The radiation a file names becomes the program's: a lamp of the table by its index, else a
// wavelength of its own as Other. Returns whether the file named one.
bool ChooseFileRadiation(TProgramState& state, int lamp, double wavelength) {
    if (lamp >= 0 && lamp < FixedLampCount) {
        state.TLampIndex = lamp;
        return true;
    }
    if (!OtherWavelengthIn(wavelength)) return false;
    state.TLampIndex = LampOther;
    state.OtherWavelength = wavelength;
    return true;
}

} // namespace

bool RadiationWindowOk(TProgramState& state, TUiHost& host, int lamp,
                       const std::string& otherText) {
    if (lamp == LampOther) {
        const std::optional<double> w = ParseOtherWavelength(otherText);
        if (!w) {
            host.MessageBox(BadWavelengthMessage, "Sorry!");
            return false;
        }
        state.OtherWavelength = *w;
    }
    state.TLampIndex = std::clamp(lamp, 0, LampCount - 1);
    ApplyRadiation(state, host);
    return true;
}

std::string RadiationWindowOtherText(const TProgramState& state) {
    return OtherWavelengthIn(state.OtherWavelength) ? ExactWavelengthText(state.OtherWavelength)
                                                    : std::string();
}

bool Open(TProgramState& state, TUiHost& host) {
    TOpenDiffractogram& dialog = state.OpenDiffractogram1;
    if (!host.ChooseFileToOpen(dialog.Filter, dialog.InitialDir, dialog.FileName)) return false;
    return OpenDiffractogramFile(state, host, dialog.FileName, TOpenWording::Dialog);
}

bool OpenDiffractogramFile(TProgramState& state, TUiHost& host, const std::string& path,
                           TOpenWording wording) {
    TOpenDiffractogram& dialog = state.OpenDiffractogram1;
    dialog.FileName = path;

    // Read into room for the longest pattern, then kept in arrays of the pattern's own length.
    std::unique_ptr<TDiffractogram> fresh;
    std::vector<int32_t> read;
    try {
        fresh = std::make_unique<TDiffractogram>();
        read.assign(MaxLongPoints, 0);
    } catch (const std::bad_alloc&) {
        host.MessageBox("Out of memory", "Sorry");
        return false;
    }
    const std::optional<TDiffractogramHeader> header =
        dialog.ReadDiffractogram(read.data(), MaxLongPoints - 1, wording, host);
    if (!header) return false;

    try {
        ResizeCounts(*fresh, header->LastIndex + 1);
    } catch (const std::bad_alloc&) {
        host.MessageBox("Out of memory", "Sorry");
        return false;
    }
    std::copy_n(read.begin(), header->LastIndex + 1, fresh->Counts.begin());
    read = {};

    UncheckWorkingArea(state, host);

    TChart& w = state.Chart;
    const int count = state.DiffractogramCount;
    if (count == 0) {
        w.PointCount = header->LastIndex + 1;
        w.FullMax = Round(header->ReadMaxCount * 1.05);
        w.Step = header->ReadStep;
        w.Start2Theta = header->ReadStart;
        w.End2Theta = (w.PointCount - 1) * w.Step + w.Start2Theta;
        state.DescriptionCount = 0;
    } else {
        if (header->ReadStep != w.Step || header->ReadStart != w.Start2Theta) {
            host.MessageBox("The diffractogram have another parameters (min 2theta or step size)",
                            "Caution");
            return false;
        }
        if (header->LastIndex + 1 < w.PointCount) w.PointCount = header->LastIndex + 1;
        w.End2Theta = (w.PointCount - 1) * header->ReadStep + w.Start2Theta;
    }

    TDiffractogram& d = *fresh;
    state.Diffractograms[count] = std::move(fresh);
    d.Scale = 1.0;
    d.MaxCount = header->ReadMaxCount;
    d.MultiplyFrom = 0;
    d.MultiplyFactor = 1.0;
    d.Offset = Round(state.Diffractograms[0]->MaxCount * 0.2 * count);
    d.SampleName = FirstCharacters(header->ReadName, MaxSampleName);
    d.PenColor = NewCurveColor(state.ColoredCurves, count);
    d.LBCorrected = false;

    ComputeFullMax(state, count + 1);

    w.ShowEveryPoint();

    // Shown by the repaint below, once the pattern is counted.
    if (ChooseFileRadiation(state, header->TLampIndex, header->Wavelength))
        ApplyRadiationUnpainted(state, host);

    ApplySmoothing(d, state.SmoothHalfWidth, w.PointCount);

    state.DiffractogramCount = count + 1;
    // The first pattern starts a work; more of them change it.
    if (count == 0)
        RememberWorkAsSaved(state);
    else
        RefreshWorkModified(state);
    UpdateTitle(state, host);
    UpdateMenus(state, host);
    WindowResize(state, host);
    host.FileOpened(dialog.FileName);
    return true;
}

void Close(TProgramState& state, TUiHost& host) {
    if (state.DiffractogramCount <= 1) {
        CloseAll(state, host);
        return;
    }
    const int closed = --state.DiffractogramCount;
    ForgetSimulatedCurvesFrom(state, closed);
    // Before the address can be reused by the next pattern opened.
    state.Undo.Forget(state.Diffractograms[closed].get());
    state.Diffractograms[closed].reset();
    UncheckWorkingArea(state, host);
    DeletePeakDescriptionsOf(state, closed + 1);
    RefreshWorkModified(state);
    UpdateTitle(state, host);
    ComputeFullMax(state, state.DiffractogramCount);
    UpdateMenus(state, host);
    Unzoom(state, host);
}

void CloseClick(TProgramState& state, TUiHost& host) {
    if (state.DiffractogramCount <= 1 && !MayDiscardWork(state, host)) return;
    Close(state, host);
}

void CloseAllClick(TProgramState& state, TUiHost& host) {
    if (MayDiscardWork(state, host)) CloseAll(state, host);
}

void CloseAll(TProgramState& state, TUiHost& host) {
    UncheckWorkingArea(state, host);
    state.WorkFileName.clear();
    state.Chart.PointCount = 0;
    RemoveAllDLinesAndPhases(state);
    state.Undo.Clear();
    ForgetSimulatedCurvesFrom(state, 0);
    for (int i = state.DiffractogramCount - 1; i >= 0; --i)
        state.Diffractograms[i].reset();
    state.DiffractogramCount = 0;
    FreeDescriptions(state);
    state.DescriptionCount = 0;
    state.SavedWork = 0;
    state.WorkModified = false;
    UpdateTitle(state, host);
    state.SmoothHalfWidth = 0;
    state.Interaction.CursorPoint = -1; // nothing to read out
    Stopmethod1Click(state, host);
    // The pointer may not move again before the next file is open: leave no stale read-out.
    host.SetStatusText(ReadOutPanel, EmptyReadOut);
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

std::vector<std::string> CommandLineFiles(const std::vector<std::string>& args) {
    const std::string joined = CommandLineFileName(args);
    std::error_code error;
    if (args.size() < 2 || std::filesystem::exists(joined, error)) return {joined};
    for (const std::string& a : args)
        if (!std::filesystem::is_regular_file(a, error)) return {joined};
    return args;
}

bool StartOpenDialogIn(TProgramState& state, const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_directory(name, error)) return false;
    state.OpenDiffractogram1.InitialDir = std::filesystem::absolute(name, error).string();
    return true;
}

bool OpenFromCommandLine(TProgramState& state, TUiHost& host, const std::string& fileName) {
    WindowResize(state, host);
    return OpenDiffractogramFile(state, host, fileName, TOpenWording::DoubleClick);
}

void WorkingAreaClick(TProgramState& state, TUiHost& host) {
    state.WorkingAreaChecked = !state.WorkingAreaChecked;
    host.SetCommandChecked(Command("Workingarea1"), state.WorkingAreaChecked);
    if (!state.WorkingAreaChecked) ComputeFullMax(state, state.DiffractogramCount);
    state.WorkingArea.Min2Theta = state.Chart.VisibleMin2Theta;
    state.WorkingArea.Max2Theta = state.Chart.VisibleMax2Theta;
    state.WorkingArea.MaxIntensity = state.Chart.VisibleMax;
}

void UndoClick(TProgramState& state, TUiHost& host) {
    if (!UndoEnabled(state.Undo, state.Interaction.SelectionArmed)) return;
    UndoEdit(state.Undo, state.Diffractograms, state.DiffractogramCount, state.SmoothHalfWidth,
             state.Chart.PointCount);
    WindowResize(state, host);
    UpdateMenus(state, host);
    host.AfterUndo();
}

void WavelengthClick(TProgramState&, TUiHost& host) {
    host.ShowWindow(RadiationWindowName);
    host.EnableMainWindow(false);
}

bool FontClick(TProgramState& state, TUiHost& host) {
    const bool chosen = host.ChooseFont(state.ChartFont);
    host.FullRepaint();
    return chosen;
}

void ColoredCurvesClick(TProgramState& state, TUiHost& host) {
    state.ColoredCurves = !state.ColoredCurves;
    host.SetCommandChecked(Command("ColouredCurves1"), state.ColoredCurves);
}

void IntensityScaleClick(TProgramState& state, TUiHost& host) {
    state.IntensityScaleChecked = !state.IntensityScaleChecked;
    host.SetCommandChecked(Command("Intensityscale1"), state.IntensityScaleChecked);
    host.FullRepaint();
}

void IntensityViewClick(TProgramState& state, TUiHost& host, TIntensityView view) {
    state.Chart.IntensityView = view;
    ShowIntensityView(state, host);
    host.FullRepaint();
}

TWindowSize EnforceMinimumSize(TWindowSize size) {
    size.Height = std::max(size.Height, MinimumWindowHeight);
    size.Width = std::max(size.Width, MinimumWindowWidth);
    return size;
}

} // namespace dorvane
