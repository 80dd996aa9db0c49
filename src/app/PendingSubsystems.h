#pragma once
// Points where the main window's logic calls into the descriptions, the d-line series, the
// phases and the measurement of a selection. Until those subsystems land they do the least
// that keeps the state consistent.

#include "app/ProgramState.h"
#include "platform/Canvas.h"
#include "platform/UiHost.h"

namespace dorvane {

// Painting.
void DrawDLines(TProgramState& state, TCanvas& canvas, bool draggedOnly, bool printing);
void DrawPhases(TProgramState& state, TCanvas& canvas, bool printing, bool inColour,
                int printScale);
void DrawDescriptions(TProgramState& state, TCanvas& canvas, bool printing);
// The red outline of the last description while it moves (overlay repaint).
void DrawMovingDescription(TProgramState& state, TCanvas& canvas);

// Lists.
void DeletePeakDescriptionsOf(TProgramState& state, int patternNo);
void FreeDescriptions(TProgramState& state);
void RemoveAllDLinesAndPhases(TProgramState& state);
void RemoveTemporaryDescriptions(TProgramState& state);

// A released selection band; it ends the band.
void ProcessSelection(TProgramState& state, UiHost& host, int x1, int x2, int y);

} // namespace dorvane
