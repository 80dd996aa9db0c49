#include "app/SubsystemWiring.h"

namespace dorvane {

void RemoveAllDLinesAndPhases(TProgramState& state) {
    state.Chart.DLines.RemoveAll();
    state.Chart.Phases.RemoveAll();
}

} // namespace dorvane
