#pragma once
// The state of one run of the program: the user's work (open diffractograms, chart, view,
// lamp, smoothing, fonts, print settings) and the interaction state. The main window owns one;
// a test builds a fresh one with `TProgramState state;`.

#include "chart/Chart.h"
#include "core/Diffractogram.h"
#include "core/OpenDiffractogram.h"
#include "platform/Font.h"
#include "state/Description.h"
#include "state/InteractionState.h"
#include "state/MenuState.h"
#include "state/UndoHistory.h"
#include "state/WorkJournal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dorvane {

constexpr int MaxDescriptions = 100;

struct TWorkingArea {
    double Min2Theta = 0.0;
    double Max2Theta = 0.0;
    int32_t MaxIntensity = 0;
};

// What the painting reads from the print setup.
struct TPrintSettings {
    int32_t HorizontalMarginPct = 7;
    int32_t VerticalMarginPct = 7;
    int Colors = 1;     // 0 "Colours", 1 "Monochrome"
    int Resolution = 0; // 0 "High", 1 "Publication Quality"
    bool ThetaLabel = true;
    int32_t PrintScale = 1;
    int32_t PrintScaleY = 1;
};

// The size of the off-screen picture of the chart; it follows the chart's size.
struct TBitmapSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

struct TProgramState {
    TProgramState();

    // Opened diffractograms in opening order; one more slot for background removal.
    std::array<std::unique_ptr<TDiffractogram>, MaxDiffractograms + 1> Diffractograms;
    int32_t DiffractogramCount = 0;

    TChart Chart;
    TBitmapSize OffscreenBitmap;

    TWorkingArea WorkingArea;
    bool WorkingAreaChecked = false;   // Workingarea1's check mark
    bool IntensityScaleChecked = true; // Intensityscale1's check mark
    int32_t SmoothHalfWidth = 0;       // 0 raw, 1..4 moving averages of 3..9 points
    int TLampIndex = 0;                // RodzajLampy's selected item
    double OtherWavelength = 0.0;      // Å, the wavelength of "Other" (TLampIndex 5)
    TFont ChartFont;                   // FontDialog1's font: Arial 10 pt, 13 pixels
    TPrintSettings Print;

    TOpenDiffractogram OpenDiffractogram1;
    std::string WorkFileName; // SaveDialog1's file name; empty = Save work asks
    // The work as it was last opened, loaded or saved (a digest of what Save work would
    // write), and whether it differs now; the title shows the mark.
    uint64_t SavedWork = 0;
    bool WorkModified = false;
    std::string DataFileName;   // the last file Export data wrote; its folder is offered next
    bool ColoredCurves = false; // Options › Colored curves

    // While background removal shows its curve as the last list entry: the chart keeps
    // treating the entry before it as the current pattern.
    bool BackgroundPreview = false;

    // The descriptions in drawing order; the list owns them. Slots 0..MaxDescriptions.
    std::array<std::unique_ptr<TDescription>, MaxDescriptions + 1> Descriptions;
    int32_t DescriptionCount = 0;

    TInteractionState Interaction;
    TMenuState Menus; // as last shown

    // The last edits of Counts that can be taken back.
    TUndoHistory Undo;
    // Every change of the work, for Undo and Redo, where the window keeps it.
    TWorkJournal Journal;
    // The mixed-layer simulation's curve, drawn over pattern SimulatedCurveOver (0-based) as
    // that pattern is drawn; none while it is empty or that pattern is closed. Not saved.
    std::vector<int32_t> SimulatedCurve;
    int SimulatedCurveOver = -1;
    // The curve of the second pattern of a joint fit, drawn the same way over its own pattern.
    std::vector<int32_t> SecondSimulatedCurve;
    int SecondSimulatedCurveOver = -1;
    // How often a close of patterns took the first (second) curve away, so that the window
    // simulating knows its patterns are gone even when their places are filled again.
    int SimulatedDiffractogramsClosed = 0;
    int SecondSimulatedDiffractogramsClosed = 0;
};

} // namespace dorvane
