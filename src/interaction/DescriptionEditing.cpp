/*
 * Carries out label typing and the commands that change, remove, describe or arrange what is on
 * the chart. Changelabel1Click arms label typing, a Ctrl press on the chart then creates the
 * label, TypeIntoLabel fills it and EndLabelTyping closes it. The popup commands find their target
 * through the hit indexes in TInteractionState and check those against the present contents, since
 * a slot may have been emptied in the meantime. Linedescription1Click only prepares a hidden
 * legend, which the next press on the chart shows and places.
 */
#include "interaction/DescriptionEditing.h"

#include "core/Numbers.h"
#include "interaction/ChartMouse.h"
#include "interaction/DescriptionDrawing.h"
#include "interaction/Descriptions.h"
#include "state/AfterChange.h"

#include <vector>

namespace dorvane {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" has two
// bytes and counts as one.
int CharacterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Removes bytes from the end up to and including the one that starts the character, so "aé" loses
// two bytes and becomes "a". An empty text stays empty.
void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// The reference-line description of the last right press, if it still is one.
TDescription* HitRefLineDescription(TProgramState& state) {
    const int i = state.Interaction.HitRefLineIndex;
    // This index counts from 0, and -1 stands for no hit. The kind is checked as well, because
    // another description may have moved into the place.
    if (i < 0 || i >= state.DescriptionCount) return nullptr;
    TDescription* d = state.Descriptions[i].get();
    return d->Kind == okRefLine ? d : nullptr;
}

TDiffractogram* HitCurveDiffractogram(TProgramState& state) {
    const int k = state.Interaction.HitCurveIndex;
    // Curve indexes count from 1, unlike the description indexes, so 0 means no curve.
    return k >= 1 && k <= state.DiffractogramCount ? state.Diffractograms[k - 1].get() : nullptr;
}

} // namespace

void TypeIntoLabel(TProgramState& state, TUiHost& host, const std::string& key) {
    TDescription* d = CurrentDescription(state);
    // The branches below use Lines.back(), which needs at least one line.
    if (d && d->Lines.empty()) d->Lines.emplace_back();
    if (d && key == std::string(1, KeyEnter)) {
        if (static_cast<int>(d->Lines.size()) >= MaxLabelLines)
            host.MessageBox(TooManyLinesMessage, "Caution");
        else
            d->Lines.emplace_back();
    } else if (d && key == std::string(1, KeyBackspace)) {
        // Backspace on an empty line removes that line and typing goes on at the end of the one
        // above. The only remaining line is kept, so there is always a last line.
        if (!d->Lines.back().empty())
            DropLastCharacter(d->Lines.back());
        else if (d->Lines.size() > 1)
            d->Lines.pop_back();
    } else if (d && !key.empty()) {
        // The limit counts characters, not bytes, so accented letters do not shorten the line. A
        // key that comes when the line is full is dropped after the message.
        if (CharacterCount(d->Lines.back()) >= MaxLabelLineLength)
            host.MessageBox(TooLongLineMessage, "Caution");
        else
            d->Lines.back() += key;
    }
    host.FullRepaint();
}

void EndLabelTyping(TProgramState& state, TUiHost& host) {
    TInteractionState& s = state.Interaction;
    host.SetStatusText(HintPanel, "");
    s.LabelMode = s.SelectionArmed = false;
    UpdateMenus(state, host);
    const TDescription* d = CurrentDescription(state);
    // Drops a label in which nothing was typed. One with two empty lines does not match and stays.
    if (d && d->Lines.size() == 1 && d->Lines[0].empty()) DeleteCurrentDescription(state);
    host.FullRepaint();
}

void FormatFont1Click(TProgramState& state, TUiHost& host) {
    if (TDescription* d = CurrentDescription(state)) {
        // The dialog works on a copy, so the description keeps its font unless ChooseFont reports
        // success.
        TFont font = d->Font;
        if (host.ChooseFont(font)) d->Font = font;
    }
    host.FullRepaint();
}

void Changelabel1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    TInteractionState& s = state.Interaction;
    host.SetStatusText(HintPanel, TypeTextHint);
    // A Ctrl press starts a label only with both SelectionArmed and LabelMode set; with
    // SelectionArmed alone it would draw a selection band.
    s.SelectionArmed = true;
    UpdateMenus(state, host);
    s.LabelMode = true;
    host.FullRepaint();
}

namespace {

// The cell (color or style) of the d-line series or phase the popup was opened on. False when
// it hit neither; true with a null cell when the slot it hit is no longer in use.
template <class T, class SeriesCells, class PhaseCells>
bool HitMarkCell(TProgramState& state, SeriesCells TDLines::*series, PhaseCells TPhases::*phase,
                 T*& cell) {
    // The member pointers choose the arrays, so the same search serves colors and styles. A series
    // hit is tested before a phase hit.
    const TInteractionState& s = state.Interaction;
    TDLines& lines = state.Chart.DLines;
    TPhases& phases = state.Chart.Phases;
    if (s.HitDLineIndex > 0) {
        // Has is asked before the cell is taken. The true result with a null cell also keeps the
        // callers from changing a curve or reference line instead.
        cell = lines.Has(s.HitDLineIndex) ? &(lines.*series)[s.HitDLineIndex] : nullptr;
        return true;
    }
    if (s.HitPhaseIndex > 0) {
        cell = phases.Has(s.HitPhaseIndex) ? &(phases.*phase)[s.HitPhaseIndex] : nullptr;
        return true;
    }
    return false;
}

} // namespace

void Changecolor1Click(TProgramState& state, TUiHost& host) {
    TColor* target = nullptr;
    // Only when neither a series nor a phase was hit does the curve get its turn, and the
    // reference line comes last.
    if (!HitMarkCell(state, &TDLines::Color, &TPhases::Color, target)) {
        if (TDiffractogram* curve = HitCurveDiffractogram(state))
            target = &curve->PenColor;
        else if (TDescription* line = HitRefLineDescription(state))
            target = &line->LineColor;
    }
    if (target) {
        TColor color = *target;
        if (host.ChooseColor(color)) *target = color;
    }
    host.FullRepaint();
}

void Changestyle1Click(TProgramState& state, TUiHost& host) {
    int32_t* target = nullptr;
    if (!HitMarkCell(state, &TDLines::Style, &TPhases::Style, target)) {
        if (TDescription* line = HitRefLineDescription(state)) target = &line->LineStyle;
    }
    if (!target) return;
    // The window gets a pointer to the cell itself, not a copy of the style, so the series, phase
    // or description holding it must stay in place as long as the pointer is used.
    state.Interaction.LineStyleTarget = target;
    host.ShowWindow(LineStyleWindowName);
}

void Remove1Click(TProgramState& state, TUiHost& host) {
    const TInteractionState& s = state.Interaction;
    if (s.HitDescriptionIndex >= 0) {
        // Deletes the current description rather than the one at the index, so the hit description
        // must already be the last in the list.
        DeleteCurrentDescription(state);
    } else if (s.HitPhaseIndex > 0) {
        state.Chart.Phases.RemovePhase(s.HitPhaseIndex);
    } else if (s.HitDLineIndex > 0) {
        state.Chart.DLines.RemoveDLine(s.HitDLineIndex);
        UpdateMenus(state, host);
    } else if (HitRefLineDescription(state)) {
        // DeleteCurrentDescription works on the current description, so the line has to be made
        // current first.
        BringToTop(state, s.HitRefLineIndex);
        DeleteCurrentDescription(state);
    }
    // Deleting or bringing to the top shifts positions in the list, so the old indexes could now
    // point to another description.
    state.Interaction.HitDescriptionIndex = -1;
    state.Interaction.HitRefLineIndex = -1;
    host.FullRepaint();
}

void Linedescription1Click(TProgramState& state, TUiHost& host) {
    if (GestureInProgress(state.Interaction)) return;
    TInteractionState& s = state.Interaction;
    const TChart& w = state.Chart;
    if (state.DescriptionCount >= MaxDescriptions) return;
    auto legend = NewDescription(state, okLegend);
    if (!legend) {
        host.MessageBox("Out of memory", "Sorry");
        return;
    }
    // The legend has no position yet. It stays hidden until ChartMouseDown gives it one at the
    // next press.
    legend->Hidden = true;
    const TDLines& lines = state.Chart.DLines;
    const TPhases& phases = state.Chart.Phases;
    if (s.HitDLineIndex > 0) {
        const int32_t i = s.HitDLineIndex;
        // If the slot has been emptied since the popup opened, the legend falls back to style 1,
        // black and a spacing of 0.
        const bool has = lines.Has(i);
        legend->LineStyle = has ? lines.Style[i] : 1;
        legend->LineColor = has ? lines.Color[i] : clBlack;
        legend->Lines = {FormatFixed(has ? lines.BaseD[i] : 0.0, 4, 2) + "A phase"};
    } else if (s.HitPhaseIndex > 0) {
        const int32_t p = s.HitPhaseIndex;
        const bool has = phases.Has(p);
        legend->LineStyle = has ? phases.Style[p] : 1;
        legend->LineColor = has ? phases.Color[p] : clBlack;
        const TMineralEntry* mineral =
            has ? state.Chart.MineralDatabase.MineralByNumber(phases.MineralNo[p]) : nullptr;
        // An empty slot or a mineral not found in the database gives an empty line, not a failure.
        legend->Lines = {mineral ? mineral->Name : std::string()};
    } else if (const TDiffractogram* curve = HitCurveDiffractogram(state)) {
        legend->LineStyle = 5;
        legend->LineColor = curve->PenColor;
        legend->Lines = {curve->SampleName};
    } else if (const TDescription* line = HitRefLineDescription(state)) {
        legend->LineStyle = line->LineStyle;
        legend->LineColor = line->LineColor;
        legend->Lines = {FormatFixed(w.AngleToD(line->AnchorX), 4, 2) + "A ref. line"};
    } else {
        // The legend has not been appended yet, so leaving here drops it and the list is
        // unchanged.
        return; // nothing was hit
    }
    AppendDescription(state, std::move(legend));
    host.SetStatusText(HintPanel, SettleLegendHint);
    s.LegendAwaitingClick = true;
    s.SelectionArmed = true;
    UpdateMenus(state, host);
}

void Arrangedescrlines1Click(TProgramState& state, TUiHost& host) {
    std::vector<TDescription*> stack;
    int qualifying = 0;
    // Each pass takes the highest legend strictly below the last one found, so the limit falls
    // every time and the loop ends. Legends at 900, 700, 700 and 300 give 900, 700 and 300: of two
    // at the same height, only the first in the list is taken.
    int32_t limit = state.Chart.FullMax;
    for (;;) {
        TDescription* highest = nullptr;
        for (int i = 0; i < state.DescriptionCount; ++i) {
            TDescription* d = state.Descriptions[i].get();
            if (d->Kind == okLegend && d->TextY > 0 && d->TextY < limit &&
                (!highest || d->TextY > highest->TextY))
                highest = d;
        }
        if (!highest) break;
        ++qualifying;
        // Legends beyond the maximum are still counted, for the message, but not arranged.
        if (static_cast<int>(stack.size()) < MaxArrangedLegends) stack.push_back(highest);
        limit = highest->TextY;
    }
    if (qualifying > MaxArrangedLegends) host.MessageBox(TooManyLegendsMessage, "Caution");

    if (stack.size() > 1) {
        const TDescription& first = *stack.front();
        TCanvas& canvas = host.MeasuringCanvas();
        canvas.Font = first.Font;
        const TChart& w = state.Chart;
        // The intensity one text line above the bottom of the plot, used as the step between
        // neighbouring legends.
        const int32_t dh = w.YToIntensity(w.PlotHeight + w.TopBand - LineHeightOf(canvas));
        for (size_t k = 1; k < stack.size(); ++k) {
            // With the first legend at 500 and a step of 40 the next ones go to 460 and 420. The
            // product is worked out in 64 bits so that a large step cannot overflow.
            const int64_t y = static_cast<int64_t>(first.TextY) - static_cast<int64_t>(k) * dh;
            // A legend that would end up at 10 or lower keeps its old height, but is still lined
            // up sideways below.
            if (y > 10) stack[k]->TextY = static_cast<int32_t>(y);
        }
        for (TDescription* d : stack)
            d->TextX = first.TextX;
    }
    host.FullRepaint();
}

} // namespace dorvane
