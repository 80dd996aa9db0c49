// The plain-drag zoom band, Esc, the working area and the cursor read-out.

#include "AppTestHost.h"

#include "app/MainWindowModel.h"
#include "core/Numbers.h"
#include "interaction/ChartMouse.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <utility>

namespace dorvane {
namespace {

using test::AppTestHost;

TShiftState Keys(bool ctrl = false, bool shift = false, bool alt = false, bool dbl = false) {
    TShiftState s;
    s.Left = true;
    s.Ctrl = ctrl;
    s.Shift = shift;
    s.Alt = alt;
    s.Double = dbl;
    return s;
}

// One pattern of `points` points from 2° in steps of `step`, on a chart laid out as the
// screen painting of a 544 × 300 chart leaves it.
class ChartGesture : public ::testing::Test {
  protected:
    TProgramState state;
    AppTestHost host;

    void OpenPattern(int points = 1000, double step = 0.02, int count = 1) {
        for (int k = 0; k < count; ++k) {
            auto d = std::make_unique<TDiffractogram>();
            d->Scale = d->MultiplyFactor = 1.0;
            d->MaxCount = 1000;
            state.Diffractograms[k] = std::move(d);
        }
        state.DiffractogramCount = count;
        TChart& w = state.Chart;
        w.PointCount = points;
        w.Step = step;
        w.Start2Theta = 2.0;
        w.End2Theta = (points - 1) * step + 2.0;
        w.FullMax = 1050;
        w.ShowWholeDiffractogram();
        state.OffscreenBitmap = {544, 300};
        w.LeftBand = 15;
        w.RightBand = 15;
        w.TopBand = 15;
        w.BottomBand = 30;
        w.PlotWidth = 544 - 30;
        w.PlotHeight = 300 - 45;
        w.PlotRect = Rect(15, 15, 15 + 514 - 1, 15 + 255 - 1);
    }

    // Two columns whose points lie exactly `points` apart (columns can skip points).
    std::pair<int, int> BandOver(int points) {
        const TChart& w = state.Chart;
        for (int x1 = 100; x1 < 300; ++x1)
            for (int x2 = x1; x2 < x1 + 2 * points; ++x2)
                if (w.XToPoint(x2) - w.XToPoint(x1) == points) return {x1, x2};
        ADD_FAILURE() << "no band over " << points << " points";
        return {0, 0};
    }

    void Drag(int x1, int x2, int y, TShiftState keys = Keys()) {
        ChartMouseDown(state, host, TMouseButton::mbLeft, keys, x1, y);
        ChartMouseMove(state, host, keys, x2, y);
        ChartMouseUp(state, host, TMouseButton::mbLeft, keys, x2, y);
    }
};

TEST_F(ChartGesture, BandOverMoreThanTwentyFivePointsZooms) {
    OpenPattern();
    const auto [x1, x2] = BandOver(26);
    const int firstPoint = state.Chart.XToPoint(x1);
    const int repaints = host.FullRepaints;
    Drag(x2, x1, 40); // dragged leftwards: the ends are ordered on release

    EXPECT_FALSE(state.Interaction.ZoomBandActive);
    EXPECT_EQ(state.Interaction.BandStartX, x1);
    EXPECT_EQ(state.Interaction.BandEndX, x2);
    EXPECT_EQ(state.Chart.FirstPoint, firstPoint);
    EXPECT_EQ(state.Chart.VisiblePoints, 27);
    EXPECT_LT(state.Chart.VisibleMax, 1050);
    EXPECT_EQ(host.FullRepaints, repaints + 1);
}

TEST_F(ChartGesture, BandOverTwentyFivePointsOnlyDisappears) {
    OpenPattern();
    const int repaints = host.FullRepaints;
    const auto [x1, x2] = BandOver(25);
    Drag(x1, x2, 40);
    EXPECT_EQ(state.Chart.FirstPoint, 0);
    EXPECT_EQ(state.Chart.VisiblePoints, 1000);
    EXPECT_EQ(host.FullRepaints, repaints + 1);
}

TEST_F(ChartGesture, OnlyAPlainPressStartsTheZoomBand) {
    OpenPattern();
    const struct {
        const char* What;
        TShiftState Keys;
        TMouseButton Button;
    } cases[] = {
        {"Ctrl+Shift", Keys(true, true), TMouseButton::mbLeft},
        {"double click", Keys(false, false, false, true), TMouseButton::mbLeft},
        {"Ctrl, nothing armed", Keys(true), TMouseButton::mbLeft},
        {"Shift", Keys(false, true), TMouseButton::mbLeft},
        {"Alt", Keys(false, false, true), TMouseButton::mbLeft},
        {"right button", TShiftState{.Right = true}, TMouseButton::mbRight},
    };
    for (const auto& c : cases) {
        ChartMouseDown(state, host, c.Button, c.Keys, 100, 40);
        EXPECT_FALSE(state.Interaction.ZoomBandActive) << c.What;
        EXPECT_FALSE(state.Interaction.SelectionBandActive) << c.What;
        ChartMouseUp(state, host, c.Button, c.Keys, 100, 40); // Shift placed a description
    }
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 100, 40);
    EXPECT_TRUE(state.Interaction.ZoomBandActive);
}

TEST_F(ChartGesture, NoZoomBandWithFewerThanThirtyVisiblePoints) {
    OpenPattern();
    state.Chart.ShowWindow(2.0, 2.0 + 28 * 0.02, 500); // 29 points
    ASSERT_EQ(state.Chart.VisiblePoints, 29);
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 100, 40);
    EXPECT_FALSE(state.Interaction.ZoomBandActive);

    state.Chart.ShowWindow(2.0, 2.0 + 29 * 0.02, 500); // 30 points
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 100, 40);
    EXPECT_TRUE(state.Interaction.ZoomBandActive);
}

TEST_F(ChartGesture, PressesOutsideTheLeftPressAreaStartNothing) {
    OpenPattern();
    // Left band, right band, above the plot, the lowest 10 rows of the plot.
    for (auto [x, y] : {std::pair{14, 100}, {530, 100}, {100, 14}, {100, 260}}) {
        ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), x, y);
        EXPECT_FALSE(state.Interaction.ZoomBandActive) << x << "," << y;
    }
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 529, 259);
    EXPECT_TRUE(state.Interaction.ZoomBandActive);
}

TEST_F(ChartGesture, BandEndIsClampedToThePlot) {
    OpenPattern();
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 200, 100);
    ChartMouseMove(state, host, Keys(), 1000, 5);
    EXPECT_EQ(state.Interaction.BandEndX, 15 + 514 - 1);
    EXPECT_EQ(state.Interaction.BandY, 15);
    ChartMouseMove(state, host, Keys(), -50, 265);
    EXPECT_EQ(state.Interaction.BandEndX, 15);
    EXPECT_EQ(state.Interaction.BandY, 15 + 255 - 10);
    // Each move erases the old band and draws the new one.
    EXPECT_EQ(host.OverlayRepaints % 2, 1);
}

// Released with the pointer under the plot (on the axis, below the window), the zoom takes the
// band's angles and keeps the top; just above the plot's last row it still takes the height.
TEST_F(ChartGesture, ReleasedBelowThePlotTheTopStays) {
    struct Case {
        int y;
        bool keepsTop;
    };
    for (const Case& t :
         {Case{15 + 255, true}, Case{290, true}, Case{2000, true}, Case{15 + 255 - 1, false}}) {
        OpenPattern();
        const int32_t top = state.Chart.VisibleMax;
        ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 100, 100);
        ChartMouseMove(state, host, Keys(), 400, t.y);
        ChartMouseUp(state, host, TMouseButton::mbLeft, Keys(), 400, t.y);
        const TChart& w = state.Chart;
        EXPECT_LT(w.VisiblePoints, 1000) << t.y; // zoomed to the band
        if (t.keepsTop) {
            EXPECT_EQ(w.VisibleMax, top) << t.y;
        } else {
            EXPECT_EQ(w.VisibleMax, Round(9.0 / 254 * top)) << t.y; // ten rows above the axis
        }
    }
}

TEST_F(ChartGesture, CtrlDragWhileArmedDrawsTheSelectionBand) {
    OpenPattern();
    state.Interaction.SelectionArmed = true;
    state.Interaction.PeakParamMode = true;
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(), 100, 40);
    EXPECT_TRUE(state.Interaction.ZoomBandActive); // a plain press still zooms
    ChartMouseUp(state, host, TMouseButton::mbLeft, Keys(), 100, 40);
    ChartMouseDown(state, host, TMouseButton::mbLeft, Keys(true), 100, 40);
    EXPECT_TRUE(state.Interaction.SelectionBandActive);
    ChartMouseUp(state, host, TMouseButton::mbLeft, Keys(true), 300, 40);
    EXPECT_FALSE(state.Interaction.SelectionBandActive);
    EXPECT_EQ(state.Chart.VisiblePoints, 1000); // a selection never zooms
}

TEST_F(ChartGesture, NestedZoomsThenEscShowTheWholePattern) {
    OpenPattern();
    Drag(100, 400, 40);
    const int firstZoom = state.Chart.VisiblePoints;
    Drag(100, 400, 40);
    EXPECT_LT(state.Chart.VisiblePoints, firstZoom);
    WindowKeyPress(state, host, KeyEscape);
    EXPECT_EQ(state.Chart.FirstPoint, 0);
    EXPECT_EQ(state.Chart.LastPoint, 999);
    EXPECT_EQ(state.Chart.VisibleMax, 1050);
}

TEST_F(ChartGesture, EscWithNothingOpenDoesNothing) {
    WindowKeyPress(state, host, KeyEscape);
    EXPECT_EQ(state.Chart.VisiblePoints, 0);
    EXPECT_EQ(host.FullRepaints, 0);
}

TEST_F(ChartGesture, UnzoomReturnsToTheWorkingAreaWhileChecked) {
    OpenPattern(1000, 0.02);
    TChart& w = state.Chart;
    w.ZoomToBand(w.AngleToX(5.0), w.AngleToX(15.0), 100);
    const int top = w.VisibleMax;
    WorkingAreaClick(state, host);
    EXPECT_TRUE(host.Checked[Command("Workingarea1")]);
    w.ZoomToBand(w.AngleToX(8.0), w.AngleToX(9.0), 50);
    ASSERT_NEAR(w.VisibleMin2Theta, 8.0, 0.03);

    Unzoom(state, host);
    EXPECT_NEAR(w.VisibleMin2Theta, 5.0, 1e-9);
    EXPECT_NEAR(w.VisibleMax2Theta, 15.0, 1e-9);
    EXPECT_EQ(w.VisibleMax, top);
    EXPECT_EQ(w.FirstPoint, 150);
    EXPECT_EQ(w.VisiblePoints, 501);

    // Clearing the mark recomputes FullMax from the current scales and offsets.
    state.Diffractograms[0]->Scale = 2.0;
    WorkingAreaClick(state, host);
    EXPECT_FALSE(host.Checked[Command("Workingarea1")]);
    Unzoom(state, host);
    EXPECT_EQ(w.FirstPoint, 0);
    EXPECT_EQ(w.VisibleMax, 2100);
}

// The pointer's 2θ, d and height, and the current pattern's own counts at the point under it.
TEST_F(ChartGesture, ReadOutShowsAngleSpacingIntensityAndCounts) {
    OpenPattern(514, 0.1); // 2° … 53.3°, one point per column
    state.Diffractograms[0]->SmoothedCounts[80] = 321;
    const TChart& w = state.Chart;
    const int bottomRow = w.TopBand + w.PlotHeight - 1;
    const int at10 = w.PointToX(80);  // 10°
    const int at50 = w.PointToX(480); // 50°
    ASSERT_EQ(w.XToPoint(at10), 80);
    ASSERT_EQ(w.XToPoint(at50), 480);

    EXPECT_EQ(ReadOutText(state, at10, bottomRow), "2th: 10.00   d: 8.85   int: 0   counts: 321");
    EXPECT_EQ(ReadOutText(state, at50, w.TopBand + 1),
              "2th: 50.00   d: 1.824   int: " + std::to_string(w.YToIntensity(w.TopBand + 1)) +
                  "   counts: 0");
    EXPECT_EQ(ReadOutText(state, at10, w.TopBand), EmptyReadOut); // the top row is outside
    EXPECT_EQ(ReadOutText(state, 544 - 15, 100), EmptyReadOut);

    ChartMouseMove(state, host, TShiftState{}, at10, bottomRow);
    EXPECT_EQ(host.StatusText[ReadOutPanel], "2th: 10.00   d: 8.85   int: 0   counts: 321");

    OpenPattern(514, 0.1, 2); // no height with two open; the counts are the last one's
    state.Diffractograms[1]->SmoothedCounts[80] = 77;
    EXPECT_EQ(ReadOutText(state, at10, bottomRow), "2th: 10.00   d: 8.85   counts: 77");
}

TEST(ChartGestureIdle, ReadOutIsEmptyWithNothingOpen) {
    TProgramState state;
    state.OffscreenBitmap = {544, 300};
    EXPECT_EQ(ReadOutText(state, 100, 100), EmptyReadOut);
}

} // namespace
} // namespace dorvane
