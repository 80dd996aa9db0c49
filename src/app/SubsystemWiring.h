#pragma once
// The main window's connections to the reference marks and the processing: the interaction's
// consumers set to the chart's phases and d-line series and to Cut off, and the reference lines
// the Used lines legend lists.

#include "minerals/UsedLinesLegend.h"
#include "platform/Canvas.h"
#include "state/ProgramState.h"

#include <vector>

namespace dorvane {

// Sets the consumers of the d-line series, the phases and Cut off.
void ConnectReferenceMarks(TInteractionConsumers& consumers);

// Close all: every series and every phase.
void RemoveAllDLinesAndPhases(TProgramState& state);

// The reference-line descriptions in list order, as the legend shows them.
std::vector<TRefLineMark> RefLineMarks(const TProgramState& state);

} // namespace dorvane
