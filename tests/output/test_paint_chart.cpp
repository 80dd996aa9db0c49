// Painting of the chart on the recording canvas: order, bands, pens, paper settings, overlay.

#include "output/PaintChart.h"
#include "state/Description.h"
#include "state/ProgramState.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace dorvane {
namespace {

using test::CanvasOp;
using test::RecordingCanvas;

class Painting : public ::testing::Test {
  protected:
    TProgramState state;
    RecordingCanvas canvas{544, 300};

    void Open(int count, TColor color = clBlack) {
        TChart& w = state.Chart;
        for (int k = 0; k < count; ++k) {
            auto d = std::make_unique<TDiffractogram>();
            for (int i = 0; i < 500; ++i)
                d->SmoothedCounts[i] = d->Counts[i] = 100 + (i % 50);
            d->Scale = d->MultiplyFactor = 1.0;
            d->MaxCount = 149;
            d->Offset = 30 * k;
            d->PenColor = color;
            state.Diffractograms[k] = std::move(d);
        }
        state.DiffractogramCount = count;
        w.PointCount = 500;
        w.Step = 0.02;
        w.Start2Theta = 2.0;
        w.End2Theta = 499 * 0.02 + 2.0;
        w.FullMax = 200;
        w.ShowWholeDiffractogram();
        state.OffscreenBitmap = {544, 300};
    }

    // Index of the first op of the kind, or -1.
    int IndexOf(const std::string& kind) const {
        for (size_t i = 0; i < canvas.Ops.size(); ++i)
            if (canvas.Ops[i].Kind == kind) return static_cast<int>(i);
        return -1;
    }
    bool HasText(const std::string& text) const {
        const auto texts = canvas.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(Painting, NothingOpenIsAWhiteChart) {
    PaintOffscreen(state, canvas);
    ASSERT_EQ(canvas.Ops.size(), 1u);
    EXPECT_EQ(canvas.Ops[0].Kind, "FillRect");
    EXPECT_EQ(canvas.Ops[0].R, Rect(0, 0, 544, 300));
    EXPECT_EQ(canvas.Ops[0].Brush.Color, clWhite);
}

TEST_F(Painting, OnePatternWithTheScaleCurveThenFrame) {
    Open(1, clRed);
    PaintOffscreen(state, canvas);
    const TChart& w = state.Chart;
    EXPECT_TRUE(HasText("100"));
    EXPECT_TRUE(HasText("20"));
    EXPECT_EQ(w.AxisTitle, DefaultAxisTitle);
    EXPECT_EQ(w.TopBand, 15);
    EXPECT_EQ(w.RightBand, 15);
    EXPECT_GT(w.LeftBand, 15);

    const int clip = IndexOf("SetClip");
    const int unclip = IndexOf("ClearClip");
    ASSERT_GE(clip, 0);
    ASSERT_GT(unclip, clip);
    EXPECT_EQ(canvas.Ops[clip].R, w.PlotRect);
    size_t curveVertices = 0;
    for (int i = clip; i < unclip; ++i)
        if (canvas.Ops[i].Pen.Color == clRed) curveVertices += canvas.Ops[i].Points.size();
    EXPECT_GT(curveVertices, 100u);

    // The frame comes last: a thick olive left and bottom, then the thin black frame.
    std::vector<CanvasOp> tail(canvas.Ops.begin() + unclip + 1, canvas.Ops.end());
    ASSERT_EQ(tail.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tail[i].Pen.Color, clOlive);
        EXPECT_EQ(tail[i].Pen.Width, 3);
    }
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(tail[i].Pen.Color, clBlack);
        EXPECT_EQ(tail[i].Pen.Width, 1);
    }
    EXPECT_EQ(tail[0].Points[0], (TPoint{w.PlotRect.Left, w.PlotRect.Top}));
}

TEST_F(Painting, UncheckedScaleWidensThePlot) {
    Open(1);
    state.IntensityScaleChecked = false;
    PaintOffscreen(state, canvas);
    EXPECT_FALSE(HasText("100"));
    EXPECT_EQ(state.Chart.LeftBand, 15);
}

TEST_F(Painting, TwoPatternsHaveNoScaleAndTheLaterCurveOnTop) {
    Open(2);
    state.Diffractograms[1]->PenColor = clBlue;
    PaintOffscreen(state, canvas);
    EXPECT_FALSE(HasText("100"));
    const TChart& w = state.Chart;
    const auto fills = canvas.OpsOfKind("FillRect");
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const CanvasOp& op) {
        return op.R == Rect(0, 0, w.LeftBand, w.TopBand + w.PlotHeight);
    }));
    int lastBlack = -1, firstBlue = -1;
    for (size_t i = 0; i < canvas.Ops.size(); ++i) {
        const CanvasOp& op = canvas.Ops[i];
        if (op.Kind != "LineTo" && op.Kind != "Polyline") continue;
        if (op.Pen.Color == clBlue && firstBlue < 0) firstBlue = static_cast<int>(i);
        if (op.Pen.Color == clBlack && op.Pen.Width == 1 && firstBlue < 0)
            lastBlack = static_cast<int>(i);
    }
    EXPECT_GT(firstBlue, lastBlack);
}

// The mixed-layer simulation's curve: red over its pattern while that pattern is open, in black
// on a monochrome page; nothing once the pattern is closed.
TEST_F(Painting, SimulatedCurveIsDrawnRedOverItsPatternWhileItIsOpen) {
    Open(2);
    state.SimulatedCurve.assign(500, 120);
    state.SimulatedCurveOver = 0;
    const auto redCurves = [&] {
        int n = 0;
        for (const CanvasOp& op : canvas.Ops)
            if ((op.Kind == "Polyline" || op.Kind == "LineTo") && op.Pen.Color == clRed) ++n;
        return n;
    };
    PaintOffscreen(state, canvas);
    const int one = redCurves();
    EXPECT_GT(one, 0);
    // The second pattern of a joint fit gets its own curve.
    canvas.Ops.clear();
    state.SecondSimulatedCurve.assign(500, 80);
    state.SecondSimulatedCurveOver = 1;
    PaintOffscreen(state, canvas);
    EXPECT_EQ(redCurves(), 2 * one);

    canvas.Ops.clear();
    state.SimulatedCurveOver = 2; // a pattern no longer open
    state.SecondSimulatedCurveOver = 2;
    PaintOffscreen(state, canvas);
    EXPECT_EQ(redCurves(), 0);
}

TEST_F(Painting, BackgroundPreviewLiesOnTheCurrentPatternAndLeavesTheRestAsItWas) {
    Open(2);
    TDiffractogram& p = *state.Diffractograms[1];
    p.Offset = 60;
    p.Scale = 0.5;
    // A series whose orders stand on the current curve (d 22.09 Å: 4°, 8°, …).
    state.Chart.DLines.AddDLine(22.09);
    const auto seriesOps = [&] {
        std::vector<std::vector<TPoint>> lines;
        for (const CanvasOp& op : canvas.OpsOfKind("LineTo"))
            if (op.Pen.Color == state.Chart.DLines.Color[1]) lines.push_back(op.Points);
        return lines;
    };
    PaintOffscreen(state, canvas);
    const auto before = seriesOps();
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(HasText("100"));

    // Background removal's curve: a level of 40 counts everywhere, as Remove would subtract it.
    auto b = std::make_unique<TDiffractogram>();
    b->Offset = 40;
    b->PenColor = clFuchsia;
    state.Diffractograms[2] = std::move(b);
    state.DiffractogramCount = 3;
    state.BackgroundPreview = true;
    canvas.Clear();
    PaintOffscreen(state, canvas);

    // Seen on the current pattern: 60 + 0.5 × 40 = 80 counts.
    const int row = state.Chart.IntensityToY(80);
    size_t vertices = 0;
    for (const CanvasOp& op : canvas.Ops) {
        if (op.Pen.Color != clFuchsia) continue;
        for (const TPoint& v : op.Points) {
            EXPECT_EQ(v.Y, row);
            ++vertices;
        }
    }
    EXPECT_GT(vertices, 100u);
    EXPECT_EQ(seriesOps(), before);
}

TEST_F(Painting, PaperUsesThePrintSettings) {
    Open(1, clRed);
    state.Print.PrintScale = 2;
    state.Print.PrintScaleY = 3;
    state.Print.ThetaLabel = false;

    for (const bool colors : {false, true}) {
        for (const int resolution : {0, 1}) {
            canvas.Clear();
            state.Print.Colors = colors ? 0 : 1;
            state.Print.Resolution = resolution;
            const TChartLayout w = PaintChart(state, canvas, true).Layout;
            // The margins: Round(300 × 7 × 0.005 = 10.5), halves to even; Round(544 × 7 × 0.005).
            EXPECT_EQ(w.TopBand, 10);
            EXPECT_EQ(w.RightBand, 19);
            EXPECT_TRUE(w.AxisTitle.empty());

            const int clip = IndexOf("SetClip");
            const int unclip = IndexOf("ClearClip");
            const CanvasOp* curve = nullptr;
            for (int i = clip; i < unclip && !curve; ++i)
                if (canvas.Ops[i].Kind == "LineTo" || canvas.Ops[i].Kind == "Polyline")
                    curve = &canvas.Ops[i];
            ASSERT_NE(curve, nullptr);
            EXPECT_EQ(curve->Pen.Color, colors ? clRed : clBlack);
            EXPECT_EQ(curve->Pen.Width, resolution == 0 ? 2 : 6);

            // The frame: vertical sides by PrintScale, horizontal ones by PrintScaleY.
            std::vector<CanvasOp> tail(canvas.Ops.begin() + unclip + 1, canvas.Ops.end());
            ASSERT_EQ(tail.size(), 4u);
            EXPECT_EQ(tail[0].Pen.Width, 10);
            EXPECT_EQ(tail[1].Pen.Width, 15);
            EXPECT_EQ(tail[2].Pen.Width, 10);
            EXPECT_EQ(tail[3].Pen.Width, 15);
        }
    }
}

// A picture file or a page is painted with its own layout, and the chart keeps the screen's:
// the mouse goes on reading positions through it without a repaint.
TEST_F(Painting, PicturesAndPagesKeepTheScreensLayout) {
    Open(2);
    PaintOffscreen(state, canvas);
    const TChartLayout screen = state.Chart;
    const auto geometry = [](const RecordingCanvas& c) {
        std::vector<std::tuple<std::string, std::vector<TPoint>, TRect, std::string>> ops;
        for (const CanvasOp& op : c.Ops)
            ops.emplace_back(op.Kind, op.Points, op.R, op.Text);
        return ops;
    };

    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "page" : "picture");
        RecordingCanvas picture{800, 600};
        PaintPicture(state, picture, printing);
        EXPECT_TRUE(static_cast<const TChartLayout&>(state.Chart) == screen);

        // The same drawing as the chart's painting on that canvas, which only returns its layout,
        // and as the screen's, which keeps it.
        RecordingCanvas kept{800, 600};
        TRect keptPlot;
        if (printing) {
            keptPlot = PaintChart(state, kept, true).Layout.PlotRect;
            EXPECT_TRUE(static_cast<const TChartLayout&>(state.Chart) == screen);
        } else {
            PaintOffscreen(state, kept);
            keptPlot = state.Chart.PlotRect;
        }
        EXPECT_EQ(geometry(picture), geometry(kept));
        EXPECT_NE(keptPlot, screen.PlotRect);
        PaintOffscreen(state, canvas);
    }
}

// A moving description found off the plot: the screen's repaint counts it as dragged outside
// (so that its release removes it), a picture of the same state changes nothing.
TEST_F(Painting, OnlyTheScreensRepaintTakesAMovingDescriptionOffThePlot) {
    Open(1);
    auto d = std::make_unique<TDescription>(okLabel);
    d->Lines = {"far"};
    d->TextX = state.Chart.End2Theta + 5.0;
    d->TextY = 100;
    d->Moving = true;
    state.Descriptions[0] = std::move(d);
    state.DescriptionCount = 1;

    RecordingCanvas picture{800, 600};
    PaintPicture(state, picture, false);
    PaintPicture(state, picture, true);
    EXPECT_FALSE(state.Interaction.DraggedOutside);
    PaintOffscreen(state, canvas);
    EXPECT_TRUE(state.Interaction.DraggedOutside);
}

TEST_F(Painting, OverlayDrawsTheZoomBandInNotXor) {
    Open(1);
    PaintOffscreen(state, canvas);
    canvas.Clear();
    TInteractionState& s = state.Interaction;
    s.ZoomBandActive = true;
    s.BandStartX = 100;
    s.BandEndX = 200;
    s.BandY = 50;
    PaintOverlay(state, canvas);

    const int bottom = 300 - state.Chart.BottomBand - 3;
    const auto lines = canvas.OpsOfKind("LineTo");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Points, (std::vector<TPoint>{{100, bottom}, {100, 50}}));
    EXPECT_EQ(lines[1].Points, (std::vector<TPoint>{{100, 50}, {200, 50}}));
    EXPECT_EQ(lines[2].Points, (std::vector<TPoint>{{200, 50}, {200, bottom}}));
    for (const CanvasOp& op : lines) {
        EXPECT_EQ(op.Pen.Color, clRed);
        EXPECT_EQ(op.Pen.Style, TPenStyle::psDash);
        EXPECT_EQ(op.Pen.Mode, TPenMode::pmNotXor);
    }

    canvas.Clear();
    s.ZoomBandActive = false;
    s.SelectionBandActive = true;
    PaintOverlay(state, canvas);
    const auto verticals = canvas.OpsOfKind("LineTo");
    ASSERT_EQ(verticals.size(), 2u);
    EXPECT_EQ(verticals[1].Points, (std::vector<TPoint>{{200, 50}, {200, bottom}}));
    EXPECT_EQ(verticals[0].Pen.Color, clGreen);
    EXPECT_EQ(verticals[0].Pen.Style, TPenStyle::psDot);
}

} // namespace
} // namespace dorvane
