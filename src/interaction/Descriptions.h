#pragma once
// The list of descriptions: at most MaxDescriptions, drawn in list order; the last entry is
// the current one.

#include "platform/Canvas.h"
#include "platform/UiHost.h"
#include "state/Description.h"
#include "state/ProgramState.h"

#include <memory>

namespace dorvane {

// A new description with the chart font, or null when memory runs out.
std::unique_ptr<TDescription> NewDescription(const TProgramState& state, uint8_t kind);

// Appends d as the current description; false (d is freed) when the list is full.
bool AppendDescription(TProgramState& state, std::unique_ptr<TDescription> d);

// The last description, or null when there is none.
TDescription* CurrentDescription(TProgramState& state);
const TDescription* CurrentDescription(const TProgramState& state);

// Swaps entry i with the last entry.
void BringToTop(TProgramState& state, int i);
void DeleteCurrentDescription(TProgramState& state);

// Deletes the hidden descriptions and the ordering and Méring marks.
void RemoveTemporaryDescriptions(TProgramState& state);
// Deletes the peak descriptions measured on diffractogram patternNo (1-based).
void DeletePeakDescriptionsOf(TProgramState& state, int patternNo);
// Frees all descriptions, the last first.
void FreeDescriptions(TProgramState& state);

} // namespace dorvane
