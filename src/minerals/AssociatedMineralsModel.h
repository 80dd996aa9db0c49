#pragma once
// What the Associated-minerals window does to the phases: while it is open the selected
// mineral is shown as a preview phase that follows the selection; Stick keeps the preview and
// starts a new one, up to four phases marked from the window.

#include "core/ReferenceMarks.h"

#include <cstdint>

namespace dorvane {

constexpr int MaxPreviewedPhases = 4;

class TAssociatedMineralsModel {
  public:
    // True while the window shows a preview; then Stick is enabled.
    bool Previewing = false;

    // The window is shown (and Stick runs this again): a preview of the selected row is added
    // while fewer than four phases exist.
    void Show(TPhases& phases, int32_t selectedRow);
    // Another row was chosen: the preview shows it instead.
    void RowClicked(TPhases& phases, int32_t row);
    void Stick(TPhases& phases, int32_t selectedRow) { Show(phases, selectedRow); }
    // The window is closed: the preview goes, the phases stuck stay.
    void Close(TPhases& phases);

    bool StickEnabled() const { return Previewing; }
};

} // namespace dorvane
