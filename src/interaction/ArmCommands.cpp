/*
 * Menu commands switch on mode flags in state.Interaction, which the whole group shares, together
 * with SelectionArmed. Commands that arm a mode do nothing while a gesture is in progress.
 * Ordering and Mering work in two steps: the first choice starts a collection, the second ends it
 * and opens a window. The details and reflection-order windows keep the main window disabled until
 * their OK or Cancel handler enables it again.
 */
#include "interaction/ArmCommands.h"

#include "interaction/ChartMouse.h"
#include "interaction/Descriptions.h"
#include "state/AfterChange.h"

namespace dorvane {

namespace {

// The pointer to member lets one routine serve the different modes. It sets only that flag and
// SelectionArmed, so a flag the caller set beforehand stays. UpdateMenus comes last because it is
// given the state with the new flags.
void Arm(TProgramState& state, TUiHost& host, bool TInteractionState::*mode,
         const std::string& text) {
    TInteractionState& s = state.Interaction;
    s.*mode = true;
    s.SelectionArmed = true;
    host.SetStatusText(HintPanel, text);
    UpdateMenus(state, host);
}

// The end of an I/S ordering or Méring collection.
void FinishCollection(TProgramState& state, TUiHost& host, bool TInteractionState::*mode) {
    host.SetStatusText(HintPanel, "");
    // Removed before the repaint is requested, so that the chart is drawn without them.
    RemoveTemporaryDescriptions(state);
    host.FullRepaint();
    state.Interaction.*mode = false;
    state.Interaction.SelectionArmed = false;
    UpdateMenus(state, host);
}

} // namespace

// Each waits while a band or a drag holds the mouse (a shortcut can arrive meanwhile): the
// drag's release would disarm without ending the new mode.

void Label1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    Arm(state, host, &TInteractionState::LabelMode, hint::Label);
}

void Pointparam1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    Arm(state, host, &TInteractionState::PointParamMode, hint::PointParam);
}

void Referenceline1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    Arm(state, host, &TInteractionState::ReferenceLineMode, hint::ReferenceLine);
}

void Peakparam1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    Arm(state, host, &TInteractionState::PeakParamMode, hint::PeakParam);
}

void SmectiteMCT1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    // Goes together with PeakParamMode rather than replacing it, and is set before Arm so that the
    // menu update there already has both flags.
    state.Interaction.SmectiteMctMode = true;
    Arm(state, host, &TInteractionState::PeakParamMode, hint::SmectiteMct);
}

void IlliteMCT1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    state.Interaction.IlliteMctMode = true;
    Arm(state, host, &TInteractionState::PeakParamMode, hint::IlliteMct);
}

void Cutoff1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    Arm(state, host, &TInteractionState::CutOffMode, hint::CutOff);
}

void BWAanalysis1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    Arm(state, host, &TInteractionState::BwaMode, hint::Bwa);
}

void SeriesClick(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    TInteractionState& s = state.Interaction;
    // Arm is not used here because the hint has to wait: SeriesOrderOk shows it once the order
    // window is done. The mode is already on while that window is open, so cancelling has to undo
    // it.
    s.SeriesMode = true;
    s.SelectionArmed = true;
    UpdateMenus(state, host);
    host.ShowWindow(SeriesOrderWindowName);
    host.EnableMainWindow(false);
}

void OrderingClick(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    if (state.Interaction.OrderingMode) {
        FinishCollection(state, host, &TInteractionState::OrderingMode);
        // Set before the window is shown, so that the choice is in place when it opens.
        state.Interaction.LpG2Opening = TLpG2Opening::Reichweite;
        host.ShowWindow(LpG2WindowName);
        return;
    }
    // A new collection starts counting from 0. FinishCollection does not reset the count itself;
    // the reset belongs to the start.
    state.Interaction.OrderingCount = 0;
    Arm(state, host, &TInteractionState::OrderingMode, hint::Ordering);
}

void Mering1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    // The flag itself tells the two choices apart: still set means a collection is running, and
    // this choice ends it.
    if (state.Interaction.MeringMode) {
        FinishCollection(state, host, &TInteractionState::MeringMode);
        host.ShowWindow(MeringWindowName);
        return;
    }
    state.Interaction.MeringCount = 0;
    Arm(state, host, &TInteractionState::MeringMode, hint::Mering);
}

// Arms nothing, hence no check for a gesture.
void Description1Click(TProgramState&, TUiHost& host) {
    host.ShowWindow(DetailsWindowName);
    host.EnableMainWindow(false);
}

void DetailsWindowOk(TProgramState& state, TUiHost& host, TDescriptionOptions o) {
    // The options form two groups, and each must keep one member on. With only area chosen, d_spac
    // is added and the second group stays as it is; with nothing chosen, both d_spac and d_spac2
    // come on. The corrected copy is what gets stored.
    if (!o.d_spac && !o.kat) o.d_spac = true;
    if (!o.d_spac2 && !o.area && !o.intensywn && !o.beta && !o.beta_i) o.d_spac2 = true;
    state.Interaction.Options = o;
    host.EnableMainWindow(true);
    host.HideWindow(DetailsWindowName);
}

void DetailsWindowCancel(TProgramState&, TUiHost& host) {
    host.EnableMainWindow(true);
    host.HideWindow(DetailsWindowName);
}

// Looks at the first character only: "3" gives 3 and "12" gives 1, while "", "0" and " 3" give 0.
int ReflectionOrderOf(const std::string& text) {
    return !text.empty() && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : 0;
}

void SeriesOrderOk(TProgramState&, TUiHost& host) {
    host.SetStatusText(HintPanel, hint::Series);
    host.EnableMainWindow(true);
    host.HideWindow(SeriesOrderWindowName);
}

void SeriesOrderCancel(TProgramState& state, TUiHost& host) {
    // SeriesClick armed the mode before the window opened, so closing the window alone would leave
    // it armed.
    Stopmethod1Click(state, host);
    host.EnableMainWindow(true);
    host.HideWindow(SeriesOrderWindowName);
}

} // namespace dorvane
