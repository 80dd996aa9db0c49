#include "app/PendingSubsystems.h"

namespace dorvane {

void DrawDLines(TProgramState&, TCanvas&, bool, bool) {}

void DrawPhases(TProgramState&, TCanvas&, bool, bool, int) {}

void DrawDescriptions(TProgramState&, TCanvas&, bool) {}

void DrawMovingDescription(TProgramState&, TCanvas&) {}

void DeletePeakDescriptionsOf(TProgramState&, int) {}

void FreeDescriptions(TProgramState& state) {
    state.DescriptionCount = 0;
}

void RemoveAllDLinesAndPhases(TProgramState& state) {
    state.DLineCount = 0;
}

void RemoveTemporaryDescriptions(TProgramState&) {}

void ProcessSelection(TProgramState& state, UiHost& host, int, int, int) {
    state.Interaction.SelectionBandActive = false;
    host.FullRepaint();
}

} // namespace dorvane
