#pragma once
// Ranges typed in rather than dragged: View › Zoom to range…, Description › Peak param over…
// and Point param at…. They open the range window (RangeWindowName), which asks for the ends
// (one position for Point param) in 2θ or in d; its OK and Cancel come back here.

#include "platform/UiHost.h"
#include "state/ProgramState.h"

#include <optional>
#include <string>

namespace dorvane {

void ZoomToRangeClick(TProgramState& state, TUiHost& host);
void PeakParamOverClick(TProgramState& state, TUiHost& host);
void PointParamAtClick(TProgramState& state, TUiHost& host);

// What the window shows for the purpose: its title, the captions of its edits, whether it asks
// for a second end.
struct TRangeQuestion {
    std::string Title;
    std::string FromCaption;
    std::string ToCaption;
    bool TwoEnds = true;
};
TRangeQuestion RangeQuestionOf(TRangePurpose purpose);

// The texts the window opens with for a range to zoom to: the visible range in the unit.
std::pair<std::string, std::string> VisibleRangeTexts(const TChartView& w, TRangeUnit unit);

// The typed ends as angles on the pattern's grid, lowest first, or what is wrong with them.
struct TTypedRange {
    std::optional<std::string> Problem; // the message when the range cannot be taken
    double From2Theta = 0.0;
    double To2Theta = 0.0;
};
TTypedRange ReadTypedRange(const TChartView& w, TRangePurpose purpose, const std::string& from,
                           const std::string& to, TRangeUnit unit);

// OK: the range zoomed to, measured or described; false (with a message) when it cannot be
// taken, and the window stays for another try.
bool RangeWindowOk(TProgramState& state, TUiHost& host, const std::string& from,
                   const std::string& to, TRangeUnit unit);
void RangeWindowCancel(TProgramState& state, TUiHost& host);

} // namespace dorvane
