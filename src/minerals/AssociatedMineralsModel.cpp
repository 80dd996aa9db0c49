#include "minerals/AssociatedMineralsModel.h"

namespace dorvane {

void TAssociatedMineralsModel::Show(TPhases& phases, int32_t selectedRow) {
    Previewing = phases.Count < MaxPreviewedPhases && selectedRow >= 0;
    phases.PreviewSlot = 0; // a preview shown before is kept from now on
    if (Previewing && phases.AddPhase(selectedRow)) phases.PreviewSlot = phases.Count;
}

void TAssociatedMineralsModel::RowClicked(TPhases& phases, int32_t row) {
    if (!Previewing || row < 0) return;
    if (phases.PreviewSlot >= 1 && phases.PreviewSlot <= phases.Count)
        phases.MineralNo[phases.PreviewSlot] = row;
    else if (phases.AddPhase(row)) // the preview was removed from the chart meanwhile
        phases.PreviewSlot = phases.Count;
}

void TAssociatedMineralsModel::Close(TPhases& phases) {
    if (Previewing && phases.PreviewSlot >= 1) phases.RemovePhase(phases.PreviewSlot);
    phases.PreviewSlot = 0;
    Previewing = false;
}

} // namespace dorvane
