// The description list, typing into labels, Arrange line descr. and drawing descriptions.

#include "InteractionFixture.h"

#include "interaction/ArmCommands.h"
#include "interaction/DescriptionDrawing.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/DescriptionTips.h"
#include "interaction/Descriptions.h"

namespace dorvane {
namespace {

using test::CanvasOp;
using test::CtrlKeys;
using test::RecordingCanvas;

class Descriptions : public test::InteractionTest {
  protected:
    void SetUp() override {
        InteractionTest::SetUp();
        AddPattern(Triangle(200, 100, 100, 10, 400));
    }
    TDescription& Add(uint8_t kind, double textX = 3.0, int32_t textY = 300,
                      std::vector<std::string> lines = {"text"}) {
        auto d = NewDescription(state, kind);
        d->TextX = d->AnchorX = textX;
        d->TextY = textY;
        d->Alignment = AlignRightOfX;
        d->Lines = std::move(lines);
        TDescription& ref = *d;
        EXPECT_TRUE(AppendDescription(state, std::move(d)));
        return ref;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < state.DescriptionCount; ++i)
            names.push_back(Description(i).Lines.empty() ? "" : Description(i).Lines[0]);
        return names;
    }
    void Type(const std::string& keys) {
        for (char k : keys)
            WindowKeyPress(state, host, k);
    }
};

TEST_F(Descriptions, ListOperationsKeepTheOtherEntriesInPlace) {
    for (const char* n : {"a", "b", "c", "d"})
        Add(okLabel, 3.0, 300, {n});
    BringToTop(state, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "d", "c", "b"}));
    Add(okPeak, 3.0, 300, {"p"}).Hidden = true;
    Add(okOrderingMark, 3.0, 300, {"o"});
    Add(okMeringMark, 3.0, 300, {"m"});
    RemoveTemporaryDescriptions(state);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "d", "c", "b"}));

    Add(okPeak, 3.0, 300, {"p1"}).DiffractogramNo = 1;
    Add(okPeak, 3.0, 300, {"p2"}).DiffractogramNo = 2;
    Add(okPoint, 3.0, 300, {"pt2"}).DiffractogramNo = 2;
    Add(okPeak, 3.0, 300, {"q2"}).DiffractogramNo = 2;
    DeletePeakDescriptionsOf(state, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "d", "c", "b", "p1", "pt2"}));

    while (state.DescriptionCount < MaxDescriptions)
        Add(okLabel);
    EXPECT_FALSE(AppendDescription(state, NewDescription(state, okLabel)));
    EXPECT_EQ(state.DescriptionCount, MaxDescriptions);
}

TEST_F(Descriptions, LabelModeCtrlClickStartsALabelToTypeInto) {
    Label1Click(state, host);
    EXPECT_EQ(host.StatusText[HintPanel], "Ctrl - Click a position of the label");
    Press(CtrlKeys, X(100), Y(300));
    Release(X(100), Y(300));
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_EQ(Last().Kind, okLabel);
    EXPECT_EQ(Last().Alignment, AlignCentred);
    EXPECT_EQ(Last().TextY, state.Chart.YToIntensity(Y(300)));
    EXPECT_EQ(host.StatusText[HintPanel], "Type text and press Esc");
    EXPECT_TRUE(state.Interaction.LabelMode);

    Type("Illite");
    WindowKeyPress(state, host, KeyEnter);
    WindowKeyPress(state, host, "\u00C5"); // one character of two bytes
    Type("x\b");
    EXPECT_EQ(Last().Lines, (std::vector<std::string>{"Illite", "\u00C5"}));
    WindowKeyPress(state, host, KeyBackspace);
    WindowKeyPress(state, host, KeyBackspace); // the empty last line goes
    EXPECT_EQ(Last().Lines, (std::vector<std::string>{"Illite"}));

    // The caret stands after the last line while typing.
    const auto carets = host.Screen.OpsOfKind("LineTo");
    ASSERT_FALSE(carets.empty());
    WindowKeyPress(state, host, KeyEscape);
    EXPECT_FALSE(state.Interaction.LabelMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_EQ(state.DescriptionCount, 1);
}

TEST_F(Descriptions, TypingLimits) {
    Label1Click(state, host);
    Press(CtrlKeys, X(100), Y(300));
    Release(X(100), Y(300));
    Type(std::string(50, 'a'));
    Type("b");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0], (test::ShownMessage{"Up to 50 characters per line", "Caution"}));
    EXPECT_EQ(Last().Lines.back().size(), 50u);
    for (int i = 0; i < 7; ++i)
        Type("\rz");
    EXPECT_EQ(Last().Lines.size(), 8u);
    Type("\r");
    EXPECT_EQ(host.Messages.back(), (test::ShownMessage{"Up to 8 lines per label", "Caution"}));
    EXPECT_EQ(Last().Lines.size(), 8u);
    Type("y"); // the character limit is the last line's
    EXPECT_EQ(Last().Lines.back(), "zy");
}

TEST_F(Descriptions, EscDeletesALabelLeftEmpty) {
    Label1Click(state, host);
    Press(CtrlKeys, X(100), Y(300));
    Release(X(100), Y(300));
    Type("\b");
    EXPECT_EQ(Last().Lines, (std::vector<std::string>{""}));
    WindowKeyPress(state, host, KeyEscape);
    EXPECT_EQ(state.DescriptionCount, 0);
    // Outside label typing Esc unzooms.
    state.Chart.ZoomToBand(X(50), X(150), Y(500));
    WindowKeyPress(state, host, KeyEscape);
    EXPECT_EQ(state.Chart.VisiblePoints, 200);
}

TEST_F(Descriptions, PopupCommandsActOnTheHitObject) {
    TDescription& label = Add(okLabel, 3.0, 300, {"label"});
    TDescription& ref = Add(okRefLine, 5.0, 200, {"ref"});
    ref.AnchorY = 250;
    ref.LineColor = clGreen;
    ref.LineStyle = 1;

    // Format font on the label: the dialog starts from its font.
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(3.0) + 2, Y(300) - 2,
          TMouseButton::mbRight);
    TFont big = label.Font;
    big.Size = 20;
    host.FontAnswer = big;
    FormatFont1Click(state, host);
    EXPECT_EQ(label.Font.Size, 20);
    EXPECT_EQ(host.FontShown, state.ChartFont);
    Changelabel1Click(state, host);
    EXPECT_TRUE(state.Interaction.LabelMode);
    EXPECT_EQ(host.StatusText[HintPanel], "Type text and press Esc");
    WindowKeyPress(state, host, "!");
    EXPECT_EQ(label.Lines, (std::vector<std::string>{"label!"}));
    WindowKeyPress(state, host, KeyEscape);

    // Change color and Describe on the reference line.
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(5.0), Y(100), TMouseButton::mbRight);
    ASSERT_GE(state.Interaction.HitRefLineIndex, 0);
    host.ColorAnswer = clBlue;
    Changecolor1Click(state, host);
    EXPECT_EQ(host.ColorShown, clGreen);
    EXPECT_EQ(ref.LineColor, clBlue);
    Changestyle1Click(state, host);
    EXPECT_TRUE(host.WindowVisible[LineStyleWindowName]);
    EXPECT_EQ(state.Interaction.LineStyleTarget, &ref.LineStyle);
    Linedescription1Click(state, host);
    EXPECT_EQ(Last().Kind, okLegend);
    EXPECT_EQ(Last().Lines, (std::vector<std::string>{FormatFixed(state.Chart.AngleToD(5.0), 4, 2) +
                                                      "A ref. line"}));
    EXPECT_EQ(Last().LineColor, clBlue);
    Stopmethod1Click(state, host); // the hidden legend goes

    // Remove: the reference line.
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(5.0), Y(100), TMouseButton::mbRight);
    Remove1Click(state, host);
    EXPECT_EQ(Names(), (std::vector<std::string>{"label!"}));
    // Remove: the label, hit by its text.
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(3.0) + 2, Y(300) - 2,
          TMouseButton::mbRight);
    Remove1Click(state, host);
    EXPECT_EQ(state.DescriptionCount, 0);
}

TEST_F(Descriptions, CancelledDialogsChangeNothing) {
    TDescription& ref = Add(okRefLine, 5.0, 200, {"ref"});
    ref.LineColor = clGreen;
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(5.0), Y(100), TMouseButton::mbRight);
    Changecolor1Click(state, host);
    EXPECT_EQ(ref.LineColor, clGreen);
    Press(TShiftState{.Right = true}, state.Chart.AngleToX(5.0) + 2, Y(200) - 2,
          TMouseButton::mbRight);
    const TFont before = ref.Font;
    FormatFont1Click(state, host);
    EXPECT_EQ(ref.Font, before);
}

TEST_F(Descriptions, ArrangeStacksLegendsUnderTheHighest) {
    const int32_t full = state.Chart.FullMax; // 525
    // The counts one text line of 13 pixels spans.
    const int32_t dh = state.Chart.YToIntensity(state.Chart.PlotHeight + state.Chart.TopBand - 13);
    ASSERT_GT(dh, 15);
    const struct {
        const char* What;
        std::vector<int32_t> Heights;
        std::vector<int32_t> After;
        int Highest; // whose TextX the stacked ones take; -1: nothing moves
    } cases[] = {
        {"one legend", {300}, {300}, -1},
        {"all at one height", {300, 300, 300}, {300, 300, 300}, -1},
        {"stacked", {200, 400, 300}, {400 - 2 * dh, 400, 400 - dh}, 1},
        {"at or above FullMax and at or below 0 stay",
         {full, 400, 0, 350},
         {full, 400, 0, 400 - dh},
         1},
        {"a height of 10 or less is not taken", {dh + 11, 30, 20}, {dh + 11, 11, 20}, 0},
    };
    for (const auto& c : cases) {
        FreeDescriptions(state);
        for (size_t i = 0; i < c.Heights.size(); ++i)
            Add(okLegend, 3.0 + 0.2 * static_cast<double>(i), c.Heights[i], {"legend"});
        Arrangedescrlines1Click(state, host);
        for (size_t i = 0; i < c.After.size(); ++i) {
            const TDescription& d = Description(static_cast<int>(i));
            EXPECT_EQ(d.TextY, c.After[i]) << c.What << " " << i;
            const bool stacked = c.Highest >= 0 && c.Heights[i] > 0 && c.Heights[i] < full;
            EXPECT_DOUBLE_EQ(d.TextX, 3.0 + 0.2 * (stacked ? c.Highest : static_cast<double>(i)))
                << c.What << " " << i;
        }
    }
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Descriptions, ArrangeTakesTheTwentyHighestAndSaysSo) {
    for (int i = 0; i < 25; ++i)
        Add(okLegend, 3.0 + 0.1 * i, 100 + 10 * i, {"legend"});
    Arrangedescrlines1Click(state, host);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "Only the 20 highest line descriptions are arranged");
    EXPECT_EQ(host.Messages[0].Title, "Caution");
    for (int i = 0; i < 5; ++i) // the five lowest are left where they were
        EXPECT_DOUBLE_EQ(Description(i).TextX, 3.0 + 0.1 * i);
    EXPECT_DOUBLE_EQ(Description(5).TextX, 3.0 + 0.1 * 24);
}

// The pointer resting on a measured label names the lamp its d was worked out with, and says
// so when the lamp has been changed since; labels without a d have no tip.
TEST_F(Descriptions, TipsNameTheLampOfTheirD) {
    const TChart& w = state.Chart;
    Peakparam1Click(state, host);
    Drag(CtrlKeys, X(80), X(120), Y(0) - 40);
    Press(test::Keys(), X(150), Y(250)); // settles the peak's label there
    Release(X(150), Y(250));
    ASSERT_EQ(state.DescriptionCount, 1);
    EXPECT_EQ(Last().Wavelength, 1.5418);
    Press(test::ShiftKeys, X(40), Y(150)); // a point description
    Release(X(40), Y(150));
    ASSERT_EQ(state.DescriptionCount, 2);
    EXPECT_EQ(Last().Wavelength, 1.5418);
    TDescription& label = Add(okLabel, 6.0, 300, {"mine"});

    auto tipOn = [&](const TDescription& d) {
        const int x = w.AngleToX(d.TextX);
        const int y = w.IntensityToY(d.TextY) - 3;
        const int right = d.Alignment == AlignLeftOfX ? -3 : 3;
        return ChartTipAt(state, host.MeasuringCanvas(), x + right, y);
    };
    const std::string cu = "d measured with the Cu lamp (1.5418 \u00C5)";
    EXPECT_EQ(tipOn(Description(0)), cu);
    EXPECT_EQ(tipOn(Description(1)), cu);
    EXPECT_EQ(tipOn(label), "");
    EXPECT_EQ(ChartTipAt(state, host.MeasuringCanvas(), X(190), Y(20)), ""); // nothing there

    state.Chart.Wavelength = 1.79021; // Options › Wavelength: Co
    EXPECT_EQ(tipOn(Description(0)),
              cu + "; the chart now reads d for the Co lamp (1.79021 \u00C5)");
    state.Chart.Wavelength = 0.4133; // Other
    EXPECT_EQ(tipOn(Description(1)), cu + "; the chart now reads d for \u03BB 0.4133 \u00C5");
}

class DrawingDescriptions : public Descriptions {
  protected:
    RecordingCanvas canvas{544, 300};
    std::vector<CanvasOp> Draw(const TDescription& d, bool normal = true, bool printing = false) {
        canvas.Clear();
        // What the drawing finds counts, as in the screen's repaints.
        if (const auto outside = DrawDescription(state, state.Chart, d, canvas, normal, printing))
            state.Interaction.DraggedOutside = *outside;
        return canvas.Ops;
    }
};

TEST_F(DrawingDescriptions, MeasureAndTextLayout) {
    TDescription& d = Add(okLabel, 4.0, 300, {"ab", "abcd"});
    const TTextBox box = MeasureDescription(d, canvas);
    EXPECT_EQ(box.Width, 24);
    EXPECT_EQ(box.Height, 26);
    const struct {
        uint8_t Alignment;
        int Left;
    } cases[] = {{AlignLeftOfX, X(100) - 24}, {AlignCentred, X(100) - 12}, {AlignRightOfX, X(100)}};
    for (const auto& c : cases) {
        d.Alignment = c.Alignment;
        Draw(d);
        const auto texts = canvas.OpsOfKind("TextOut");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Points[0], (TPoint{c.Left, Y(300) - 26}));
        EXPECT_EQ(texts[1].Points[0], (TPoint{c.Left, Y(300) - 13}));
    }
    d.Hidden = true;
    EXPECT_TRUE(Draw(d).empty());
    EXPECT_EQ(MeasureDescription(d, canvas).Width, 0);
}

TEST_F(DrawingDescriptions, PeakBackgroundLineDottedOnScreenDashedOnPaper) {
    TDescription& d = Add(okPeak, 9.0, 300, {"d: 22.09"}); // text scrolled far right of the plot
    d.RangeFirst = 80;
    d.RangeLast = 120;
    d.DiffractogramNo = 1;
    for (bool printing : {false, true}) {
        state.Print.Colors = 0;
        const auto lines = [&] {
            Draw(d, true, printing);
            return canvas.OpsOfKind("LineTo");
        }();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Points[0], (TPoint{X(80), Y(100)}));
        EXPECT_EQ(lines[0].Points[1], (TPoint{X(120), Y(100)}));
        EXPECT_EQ(lines[0].Pen.Style, printing ? TPenStyle::psDash : TPenStyle::psDot);
        EXPECT_EQ(lines[0].Pen.Color, clGreen);
        EXPECT_TRUE(canvas.Texts().empty());
    }
    state.Print.Colors = 1;
    Draw(d, true, true);
    EXPECT_EQ(canvas.OpsOfKind("LineTo")[0].Pen.Color, clBlack);
}

TEST_F(DrawingDescriptions, VisibleWhileTheBlockOverlapsThePlotByAPixel) {
    const TChart& w = state.Chart;
    TDescription& d = Add(okLabel, w.End2Theta, 300, {"abcd"});
    d.Moving = true;
    // AlignRightOfX: the block starts at the last point's column, the plot's last column.
    ASSERT_EQ(w.AngleToX(d.TextX), w.LeftBand + w.PlotWidth - 1);
    Draw(d, false);
    EXPECT_FALSE(state.Interaction.DraggedOutside);
    EXPECT_EQ(canvas.OpsOfKind("LineTo").size(), 4u);
    d.TextX = w.End2Theta + w.Step; // one point further: off the plot
    Draw(d, false);
    EXPECT_TRUE(state.Interaction.DraggedOutside);
    EXPECT_TRUE(canvas.Ops.empty());
    // Found off the plot by the chart painting too.
    state.Interaction.DraggedOutside = false;
    Draw(d, true);
    EXPECT_TRUE(state.Interaction.DraggedOutside);
}

TEST_F(DrawingDescriptions, GraphicsOfEachKind) {
    TDescription& point = Add(okPoint, 4.4, 400, {"p"});
    point.AnchorX = 4.0;
    point.AnchorY = 250;
    Draw(point);
    auto lines = canvas.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 1u); // the tick, half a line high
    EXPECT_EQ(lines[0].Points[0], (TPoint{X(100), Y(250)}));
    EXPECT_EQ(lines[0].Points[1], (TPoint{X(100), Y(250) - 6}));
    EXPECT_EQ(lines[0].Pen.Color, clBlack);

    TDescription& legend = Add(okLegend, 4.4, 400, {"sample"});
    legend.LineColor = clRed;
    legend.LineStyle = 5; // solid: one segment
    Draw(legend);
    lines = canvas.OpsOfKind("LineTo");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().Points[0], (TPoint{X(120) - 6, Y(400) - 13 + 13 - 6}));
    EXPECT_EQ(lines.front().Pen.Color, clRed);
    EXPECT_EQ(lines.back().Points[1].X, X(120) - 40);

    TDescription& ref = Add(okRefLine, 4.4, 400, {"r"});
    ref.AnchorX = 4.0;
    ref.AnchorY = 300;
    ref.LineColor = clBlue;
    ref.LineStyle = 5;
    state.Print.Colors = 1;
    Draw(ref, true, true); // monochrome paper: black line and text
    lines = canvas.OpsOfKind("LineTo");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().Points[0].Y, Y(0));
    EXPECT_EQ(lines.back().Points[1].Y, Y(300));
    EXPECT_EQ(lines.front().Pen.Color, clBlack);
    EXPECT_EQ(canvas.OpsOfKind("TextOut")[0].Font.Color, clBlack);
}

TEST_F(DrawingDescriptions, OutlineWhileMovingAndNothingInTheChartPainting) {
    TDescription& d = Add(okLabel, 4.0, 300, {"abcd"});
    d.Moving = true;
    EXPECT_TRUE(Draw(d, true).empty());
    Draw(d, false);
    const auto lines = canvas.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 4u);
    const int left = X(100);
    const int top = Y(300) - 13;
    EXPECT_EQ(lines[0].Points, (std::vector<TPoint>{{left, top}, {left + 24, top}}));
    EXPECT_EQ(lines[2].Points, (std::vector<TPoint>{{left + 24, top + 13}, {left, top + 13}}));
    for (const CanvasOp& op : lines)
        EXPECT_EQ(op.Pen.Color, clRed);
    EXPECT_TRUE(canvas.Texts().empty());
}

} // namespace
} // namespace dorvane
