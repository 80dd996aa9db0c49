#pragma once
// Points where the main window's logic calls into the d-line series and the phases. Until
// that subsystem lands they do the least that keeps the state consistent.

#include "app/ProgramState.h"
#include "platform/Canvas.h"
#include "platform/UiHost.h"

namespace dorvane {

// Painting.
void DrawDLines(TProgramState& state, TCanvas& canvas, bool draggedOnly, bool printing);
void DrawPhases(TProgramState& state, TCanvas& canvas, bool printing, bool inColour,
                int printScale);

// Lists.
void RemoveAllDLinesAndPhases(TProgramState& state);

} // namespace dorvane
