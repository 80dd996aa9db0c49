#include "app/PendingSubsystems.h"

namespace dorvane {

void DrawDLines(TProgramState&, TCanvas&, bool, bool) {}

void DrawPhases(TProgramState&, TCanvas&, bool, bool, int) {}

void RemoveAllDLinesAndPhases(TProgramState& state) {
    state.DLineCount = 0;
}

} // namespace dorvane
