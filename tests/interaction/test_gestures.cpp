// The gesture machine: presses, moves and releases on the chart, the hit tests and the popup.

#include "InteractionFixture.h"

#include "interaction/ArmCommands.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/Descriptions.h"
#include "interaction/HitTests.h"

namespace dorvane {
namespace {

using test::AltKeys;
using test::CtrlKeys;
using test::Keys;
using test::ShiftKeys;

class Gestures : public test::InteractionTest {
  protected:
    void SetUp() override {
        InteractionTest::SetUp();
        AddPattern(Triangle(200, 100, 100, 10, 400));
    }
    TDescription& AddLabel(double twoTheta, int32_t textY, std::vector<std::string> lines,
                           uint8_t kind = okLabel) {
        auto d = NewDescription(state, kind);
        d->TextX = d->AnchorX = twoTheta;
        d->TextY = textY;
        d->Alignment = AlignRightOfX;
        d->Lines = std::move(lines);
        TDescription& ref = *d;
        AppendDescription(state, std::move(d));
        return ref;
    }
};

TEST_F(Gestures, WhatAPressStarts) {
    const struct {
        const char* What;
        void (*Arm)(TProgramState&, TUiHost&);
        TShiftState Keys;
        int Descriptions; // created by the press
        bool Zoom, Select;
    } cases[] = {
        {"plain press: zoom band", nullptr, Keys(), 0, true, false},
        {"Ctrl, nothing armed", nullptr, CtrlKeys, 0, false, false},
        {"Shift, nothing armed: a point description", nullptr, ShiftKeys, 1, false, false},
        {"Shift while armed", Peakparam1Click, ShiftKeys, 0, false, false},
        {"Ctrl+Shift", Peakparam1Click, Keys(true, true), 0, false, false},
        {"Ctrl double click", Peakparam1Click, Keys(true, false, false, true), 0, false, false},
        {"Alt on nothing", nullptr, AltKeys, 0, false, false},
        {"Ctrl in Peak param: selection band", Peakparam1Click, CtrlKeys, 0, false, true},
        {"Ctrl in Point param", Pointparam1Click, CtrlKeys, 1, false, false},
        {"Ctrl in Reference line", Referenceline1Click, CtrlKeys, 1, false, false},
        {"Ctrl in Label mode", Label1Click, CtrlKeys, 1, false, false},
        {"plain press in Label mode", Label1Click, Keys(), 0, true, false},
    };
    for (const auto& c : cases) {
        if (c.Arm) c.Arm(state, host);
        Press(c.Keys, X(60), Y(300));
        EXPECT_EQ(state.DescriptionCount, c.Descriptions) << c.What;
        EXPECT_EQ(state.Interaction.ZoomBandActive, c.Zoom) << c.What;
        EXPECT_EQ(state.Interaction.SelectionBandActive, c.Select) << c.What;
        Release(X(60), Y(300));
        Stopmethod1Click(state, host);
        FreeDescriptions(state);
    }
}

TEST_F(Gestures, ShiftClickDescribesAPointAtAnyTime) {
    state.Interaction.Options.kat = true;
    Press(ShiftKeys, X(100), Y(300));
    ASSERT_EQ(state.DescriptionCount, 1);
    const TDescription& d = Last();
    EXPECT_EQ(d.Kind, okPoint);
    EXPECT_TRUE(d.Moving);
    EXPECT_DOUBLE_EQ(d.AnchorX, 4.0);
    EXPECT_EQ(d.AnchorY, state.Chart.YToIntensity(Y(300)));
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"d: 22.09", "2th: 4.00"}));
    EXPECT_EQ(d.LineColor, clGreen);
    EXPECT_EQ(d.LineStyle, 1);
    EXPECT_EQ(d.DiffractogramNo, 1);
    // The text sits half a line above the pointer and flips side with the pointer.
    Move(X(130), Y(300));
    EXPECT_EQ(d.TextY, state.Chart.YToIntensity(Y(300) - 13 / 2));
    EXPECT_EQ(d.Alignment, AlignRightOfX);
    Move(X(101), Y(300));
    EXPECT_EQ(d.Alignment, AlignCentred);
    Release(X(101), Y(300));
    EXPECT_FALSE(d.Moving);
    EXPECT_EQ(state.DescriptionCount, 1);
    EXPECT_FALSE(state.Interaction.PlacingNewDescription);
}

TEST_F(Gestures, ReferenceLineIsOneShot) {
    Referenceline1Click(state, host);
    EXPECT_EQ(host.StatusText[HintPanel], "Ctrl + mouse to settle the description");
    Press(CtrlKeys, X(100), Y(300));
    EXPECT_EQ(Last().Kind, okRefLine);
    EXPECT_EQ(host.StatusText[HintPanel], "");
    Release(X(100), Y(300));
    EXPECT_FALSE(state.Interaction.ReferenceLineMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    Press(CtrlKeys, X(120), Y(300));
    Release(X(120), Y(300));
    EXPECT_EQ(state.DescriptionCount, 1);
}

TEST_F(Gestures, NoLeftPressInTheLowestTenPixelsOfThePlot) {
    const int bottom = state.OffscreenBitmap.Height - state.Chart.BottomBand;
    Press(ShiftKeys, X(100), bottom - 11);
    Release(X(100), bottom - 11);
    EXPECT_EQ(state.DescriptionCount, 1);
    Press(ShiftKeys, X(100), bottom - 10);
    Release(X(100), bottom - 10);
    EXPECT_EQ(state.DescriptionCount, 1);
}

TEST_F(Gestures, SelectionBandIsClampedToThePlot) {
    Peakparam1Click(state, host);
    const TChart& w = state.Chart;
    Press(CtrlKeys, X(100), Y(300));
    Move(w.LeftBand + w.PlotWidth + 50, 2);
    EXPECT_EQ(state.Interaction.BandEndX, w.LeftBand + w.PlotWidth - 1);
    EXPECT_EQ(state.Interaction.BandY, w.TopBand);
    Move(-20, 1000);
    EXPECT_EQ(state.Interaction.BandEndX, w.LeftBand);
    EXPECT_EQ(state.Interaction.BandY, w.TopBand + w.PlotHeight - 10);
    // The band's picture: two green dotted verticals.
    host.Overlay.Clear();
    DrawBand(state, host.Overlay);
    const auto lines = host.Overlay.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Pen.Color, clGreen);
    EXPECT_EQ(lines[0].Pen.Style, TPenStyle::psDot);
    EXPECT_EQ(lines[1].Points[0], (TPoint{w.LeftBand, w.TopBand + w.PlotHeight - 10}));
    Release(-20, 1000);
    EXPECT_EQ(state.Interaction.BandStartX, w.LeftBand); // ordered on release
    EXPECT_FALSE(state.Interaction.SelectionBandActive);
}

TEST_F(Gestures, DraggedOutOfThePlotIsDeleted) {
    Press(ShiftKeys, X(100), Y(300));
    Move(X(100), Y(300));
    EXPECT_FALSE(state.Interaction.DraggedOutside);
    Move(state.OffscreenBitmap.Width + 300, Y(300)); // the block lies right of the plot
    EXPECT_TRUE(state.Interaction.DraggedOutside);
    Release(state.OffscreenBitmap.Width + 300, Y(300));
    EXPECT_EQ(state.DescriptionCount, 0);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
}

// Alt + left drag, and the middle button alone for desktops whose window manager takes Alt.
struct DragGesture {
    const char* What;
    TShiftState Keys;
    TMouseButton Button;
};
const DragGesture MoveDrags[] = {
    {"Alt + left", AltKeys, TMouseButton::mbLeft},
    {"middle",
     [] {
         TShiftState s;
         s.Middle = true;
         return s;
     }(),
     TMouseButton::mbMiddle},
};

TEST_F(Gestures, DragMovesALabelAndBringsItOnTop) {
    for (const DragGesture& g : MoveDrags) {
        SCOPED_TRACE(g.What);
        while (state.DescriptionCount > 0)
            DeleteCurrentDescription(state);
        TDescription& a = AddLabel(3.0, 300, {"first"});
        AddLabel(5.0, 300, {"second"});
        const int x = state.Chart.AngleToX(3.0) + 3;
        const int y = Y(300) - 5;
        Press(g.Keys, x, y, g.Button);
        EXPECT_TRUE(state.Interaction.MovingDescription);
        EXPECT_EQ(&Last(), &a);
        EXPECT_TRUE(a.Moving);
        // While it moves, the chart painting leaves it out and the overlay shows its outline.
        const auto texts = host.Screen.Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "first"), 0);
        Move(X(150), Y(200));
        EXPECT_FALSE(host.Overlay.OpsOfKind("LineTo").empty());
        EXPECT_EQ(host.Overlay.OpsOfKind("LineTo").back().Pen.Color, clRed);
        Release(X(150), Y(200), g.Button);
        EXPECT_FALSE(a.Moving);
        EXPECT_DOUBLE_EQ(a.TextX, state.Chart.XToAngle(X(150)));
        EXPECT_EQ(a.TextY, state.Chart.YToIntensity(Y(200)));
        EXPECT_EQ(state.DescriptionCount, 2);
        EXPECT_FALSE(state.Interaction.SelectionArmed);
        EXPECT_EQ(host.StatusText[HintPanel], hint::MoveOrRemove);
    }
}

// A label of five lines, dragged with the middle button until the pointer is just off the plot
// on each side, is removed when let go; just inside every edge it stays.
TEST_F(Gestures, ALabelLetGoOffThePlotOnAnySideIsRemoved) {
    const TChart& w = state.Chart;
    const int left = w.LeftBand, right = w.LeftBand + w.PlotWidth - 1;
    const int top = w.TopBand, bottom = w.TopBand + w.PlotHeight - 1;
    const int midX = X(100), midY = (top + bottom) / 2;
    struct Case {
        const char* side;
        int x, y;
        bool removed;
    };
    const Case cases[] = {
        {"left", left - 2, midY, true},          {"right", right + 2, midY, true},
        {"above", midX, top - 2, true},          {"below", midX, bottom + 2, true},
        {"far below", midX, bottom + 40, true},  {"inside, at the bottom", midX, bottom, false},
        {"inside, left", left + 8, midY, false}, {"inside, at the top", midX, top + 3, false},
    };
    const TShiftState middle = MoveDrags[1].Keys;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.side);
        while (state.DescriptionCount > 0)
            DeleteCurrentDescription(state);
        AddLabel(3.0, 300, {"one", "two", "three", "four", "five"});
        const int x = w.AngleToX(3.0) + 3;
        Press(middle, x, Y(300) - 5, TMouseButton::mbMiddle);
        ASSERT_TRUE(state.Interaction.MovingDescription);
        Move(t.x, t.y, middle);
        Release(t.x, t.y, TMouseButton::mbMiddle);
        EXPECT_EQ(state.DescriptionCount, t.removed ? 0 : 1);
    }
}

TEST_F(Gestures, MiddleButtonStartsNothingElse) {
    // No band, no description, and nothing while a command waits for the mouse.
    TDescription& a = AddLabel(3.0, 300, {"first"});
    const int x = state.Chart.AngleToX(3.0) + 3;
    const TShiftState middle = MoveDrags[1].Keys;
    Press(middle, X(100), Y(300), TMouseButton::mbMiddle);
    EXPECT_FALSE(GestureInProgress(state.Interaction));
    Release(X(100), Y(300), TMouseButton::mbMiddle);
    Peakparam1Click(state, host);
    Press(middle, x, Y(300) - 5, TMouseButton::mbMiddle);
    EXPECT_FALSE(a.Moving);
    EXPECT_FALSE(GestureInProgress(state.Interaction));
    EXPECT_EQ(state.DescriptionCount, 1);
}

TEST_F(Gestures, DragOfADLineSeriesFollowsThePointerAndDropsOutside) {
    for (const DragGesture& g : MoveDrags) {
        SCOPED_TRACE(g.What);
        const TChart& w = state.Chart;
        TDLines& lines = state.Chart.DLines;
        lines.RemoveAll();
        lines.AddDLine(w.AngleToD(w.XToAngle(200)) * 2); // its second order at column 200
        Press(g.Keys, 200, Y(300), g.Button);
        EXPECT_TRUE(state.Interaction.MovingDLines);
        EXPECT_TRUE(lines.Dragged[1]);
        EXPECT_EQ(state.Interaction.ReflectionOrder, 2);
        Move(X(100), Y(300));
        EXPECT_NEAR(lines.BaseD[1], w.AngleToD(4.0) * 2, 1e-9); // the hit line was the 2nd order
        EXPECT_TRUE(state.Interaction.DraggedOutside);          // 44 Å is beyond 30 Å
        Move(X(197), Y(300));                                   // 14.9 Å × 2
        EXPECT_FALSE(state.Interaction.DraggedOutside);
        Release(X(197), Y(300), g.Button);
        EXPECT_FALSE(lines.Dragged[1]);
        EXPECT_EQ(lines.Count, 1);

        Press(g.Keys, X(197), Y(300), g.Button);
        Move(w.LeftBand, Y(300)); // left of the plot: 40 Å
        EXPECT_DOUBLE_EQ(lines.BaseD[1], 40.0);
        Release(w.LeftBand, Y(300), g.Button);
        EXPECT_EQ(lines.Count, 0);
        EXPECT_TRUE(host.Enabled[Command("Series")]);
    }
}

TEST_F(Gestures, StopMethodDisarmsEverything) {
    const std::vector<void (*)(TProgramState&, TUiHost&)> arms = {
        Label1Click,     Pointparam1Click, Referenceline1Click, Peakparam1Click, SmectiteMCT1Click,
        IlliteMCT1Click, Cutoff1Click,     BWAanalysis1Click,   OrderingClick,   Mering1Click};
    for (auto arm : arms) {
        arm(state, host);
        EXPECT_TRUE(state.Interaction.SelectionArmed);
        EXPECT_TRUE(state.Menus.IsEnabled(Command("Stopmethod1")));
        EXPECT_FALSE(state.Menus.IsEnabled(Command("Open")));
        Stopmethod1Click(state, host);
        EXPECT_FALSE(state.Interaction.SelectionArmed);
        EXPECT_FALSE(state.Menus.IsEnabled(Command("Stopmethod1")));
        EXPECT_EQ(host.StatusText[HintPanel], "");
        // Nothing reaches any consumer now.
        Press(CtrlKeys, X(80), Y(300));
        Move(X(120), Y(300));
        Release(X(120), Y(300));
        EXPECT_EQ(state.DescriptionCount, 0);
        EXPECT_FALSE(state.Interaction.SelectionBandActive);
    }
}

TEST_F(Gestures, StopMethodRemovesTheMeasuredDescriptionNotYetPlaced) {
    Peakparam1Click(state, host);
    SelectPoints(80, 120);
    ASSERT_EQ(state.DescriptionCount, 1);
    Stopmethod1Click(state, host);
    EXPECT_EQ(state.DescriptionCount, 0);
    EXPECT_FALSE(state.Interaction.MeasuredAwaitingClick);
}

TEST_F(Gestures, StopMethodInMidDragLeavesTheDescriptionVisible) {
    Press(ShiftKeys, X(100), Y(300));
    Stopmethod1Click(state, host); // Ctrl+M with the button still down
    Release(X(100), Y(300));
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_FALSE(Last().Moving);
}

TEST_F(Gestures, ASecondButtonDuringADragStartsNothing) {
    AddLabel(3.0, 300, {"other"});
    Press(ShiftKeys, X(100), Y(300));
    const TDescription* placed = &Last();
    // A right press on the other label would bring it on top and leave the placed one moving.
    Press(TShiftState{.Shift = true, .Left = true, .Right = true}, state.Chart.AngleToX(3.0) + 2,
          Y(300) - 4, TMouseButton::mbRight);
    EXPECT_EQ(host.Popups, 0);
    EXPECT_EQ(&Last(), placed);
    Release(X(100), Y(300));
    EXPECT_FALSE(placed->Moving);
}

TEST_F(Gestures, PopupItemsByWhatWasHit) {
    TChart& w = state.Chart;
    // A series with its third order at column 300, a phase with a line at column 310.
    w.DLines.AddDLine(w.AngleToD(w.XToAngle(300)) * 3);
    TMineralEntry& mineral = w.MineralDatabase.AddMineral();
    mineral.Reflections[0] = {w.AngleToD(w.XToAngle(310)), 100};
    w.Phases.AddPhase(0);
    AddLabel(3.0, 300, {"label"});
    TDescription& ref = AddLabel(5.0, 200, {"5.00"}, okRefLine);
    ref.AnchorY = 250;
    AddLabel(4.4, 400, {"point"}, okPoint);
    const int labelX = state.Chart.AngleToX(3.0) + 2;
    const int pointX = state.Chart.AngleToX(4.4) + 2;
    const int refX = state.Chart.AngleToX(5.0);

    const struct {
        const char* What;
        int X, Y;
        TPopupItems Items;
        bool Popup;
    } cases[] = {
        {"label", labelX, Y(300) - 3, {true, true, false, false, true, false}, true},
        {"point description: no Change label",
         pointX,
         Y(400) - 3,
         {true, false, false, false, true, false},
         true},
        {"d-line", 300, Y(50), {false, false, true, true, true, true}, true},
        {"phase line", 310, Y(50), {false, false, true, true, true, true}, true},
        {"reference line", refX + 1, Y(100), {false, false, true, true, true, true}, true},
        {"curve", X(20), Y(100), {false, false, true, false, false, true}, true},
        {"nothing", X(20), Y(300), {}, false},
    };
    for (const auto& k : cases) {
        const int popups = host.Popups;
        Press(TShiftState{.Right = true}, k.X, k.Y, TMouseButton::mbRight);
        EXPECT_EQ(state.Interaction.PopupItems, k.Items) << k.What;
        EXPECT_EQ(host.Popups - popups, k.Popup ? 1 : 0) << k.What;
        if (k.Popup) {
            EXPECT_EQ(host.PopupAt, (TPoint{k.X + 5, k.Y})) << k.What;
        }
        Release(k.X, k.Y, TMouseButton::mbRight);
    }
    EXPECT_EQ(state.Interaction.ReflectionOrder, 3); // the d-line hit's order
}

TEST_F(Gestures, RightPressOnADescriptionWhileTypingRedirectsTheTyping) {
    TDescription& first = AddLabel(3.0, 300, {"ab"});
    AddLabel(5.0, 300, {"cd"});
    Label1Click(state, host);
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(3.0) + 2, Y(300) - 3,
          TMouseButton::mbRight);
    EXPECT_EQ(&Last(), &first);
    EXPECT_FALSE(state.Menus.IsEnabled(Command("Remove1"))); // armed: the items are disabled
    WindowKeyPress(state, host, "x");
    EXPECT_EQ(first.Lines, (std::vector<std::string>{"abx"}));
}

TEST_F(Gestures, HiddenDescriptionsAreNeverHit) {
    TDescription& d = AddLabel(3.0, 300, {"hidden"});
    d.Hidden = true;
    const int x = state.Chart.AngleToX(3.0);
    EXPECT_EQ(HitDescription(state, host.Metrics, x, Y(300)), -1);
    d.Hidden = false;
    EXPECT_EQ(HitDescription(state, host.Metrics, x, Y(300)), 0);
    // The box's edges belong to it.
    EXPECT_EQ(HitDescription(state, host.Metrics, x + 36, Y(300) - 13), 0);
    EXPECT_EQ(HitDescription(state, host.Metrics, x + 37, Y(300)), -1);
}

TEST_F(Gestures, DescribeACurveCreatesALegendPlacedByTheNextPress) {
    Press(TShiftState{.Right = true}, X(20), Y(100), TMouseButton::mbRight);
    ASSERT_EQ(state.Interaction.HitCurveIndex, 1);
    Linedescription1Click(state, host);
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_TRUE(Last().Hidden);
    EXPECT_EQ(Last().Lines, (std::vector<std::string>{"sample"}));
    EXPECT_EQ(Last().LineStyle, 5);
    EXPECT_EQ(host.StatusText[HintPanel], "Click to settle the description");
    EXPECT_TRUE(state.Interaction.LegendAwaitingClick);
    EXPECT_TRUE(state.Interaction.SelectionArmed);

    Press(TShiftState{.Middle = true}, X(150), Y(400), TMouseButton::mbMiddle); // any button
    EXPECT_TRUE(state.Interaction.PlacingLegend);
    EXPECT_FALSE(Last().Hidden);
    EXPECT_EQ(Last().Alignment, AlignRightOfX);
    EXPECT_DOUBLE_EQ(Last().AnchorX, state.Chart.Start2Theta);
    Release(X(150), Y(400), TMouseButton::mbMiddle);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_EQ(state.DescriptionCount, 1);
}

TEST_F(Gestures, ReadOutFollowsThePointer) {
    Move(X(100), Y(200));
    EXPECT_EQ(host.StatusText[ReadOutPanel],
              "2th: 4.00   d: 22.09   int: " + std::to_string(state.Chart.YToIntensity(Y(200))) +
                  "   counts: 500");
    Move(2, 2);
    EXPECT_EQ(host.StatusText[ReadOutPanel], "2th:            d:");
}

} // namespace
} // namespace dorvane
