#include "FakeMethodHosts.h"
#include "methods/MeringLines.h"
#include "methods/MeringModel.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace dorvane {
namespace {

TEST(MeringPercent, FromTheScrollBarPerOrdering) {
    struct Case {
        int Ordering;
        int Bar;
        int Percent;
    };
    const Case cases[] = {
        {0, 30, 30}, {1, 100, 50}, {2, 50, 25}, {3, 100, 25},
        {1, 50, 33}, {2, 100, 33}, {1, 60, 38}, // 37.5
        {3, 20, 12},                            // 12.5: halves go to the even neighbour
        {1, 0, 0},   {3, 0, 0},
    };
    for (const Case& c : cases) {
        TMeringModel w;
        w.R_RadioGroupClick(c.Ordering);
        w.proc_S_BarChange(c.Bar);
        EXPECT_EQ(w.SmectitePercent(), c.Percent) << "R" << c.Ordering << " at " << c.Bar;
    }
}

TEST(MeringPercent, LabelsNameTheUnits) {
    TMeringModel w;
    const char* units[] = {"S", "IS", "IIS", "IISI"};
    for (int r = 0; r < 4; ++r) {
        w.R_RadioGroupClick(r);
        w.proc_S_BarChange(100);
        EXPECT_EQ(w.Comp_A_Label, "0% I");
        EXPECT_EQ(w.Comp_B_Label, std::string("100% ") + units[r]);
    }
    w.R_RadioGroupClick(1);
    EXPECT_EQ(w.dLabel, "50");
    w.proc_S_BarChange(30);
    EXPECT_EQ(w.Comp_A_Label, "70% I");
    EXPECT_EQ(w.Comp_B_Label, "30% IS");
    EXPECT_EQ(w.dLabel, "23");
}

TEST(MeringScale, ReciprocalAndPercentToPixels) {
    TMeringModel w; // 361 x 313
    w.MarginHeight = 17;
    EXPECT_EQ(w.ReciprocalToX(0.0), 0);
    EXPECT_EQ(w.ReciprocalToX(MeringLargestReciprocal), 360);
    EXPECT_EQ(w.ReciprocalToX(0.1), 97); // 96.57
    EXPECT_EQ(w.PercentToY(0), 17);
    EXPECT_EQ(w.PercentToY(100), 296);
    w.BoxHeight = 311;                     // 277 pixels between the bands
    EXPECT_EQ(w.PercentToY(50), 138 + 17); // 138.5 rounds to even
}

TEST(MeringTables, LinesAsTabled) {
    const int counts[] = {6, 14, 10, 10};
    for (int r = 0; r < MeringOrderingCount; ++r) {
        int n = 0;
        while (n < MaxMeringSegments && MeringLines[r][n].x0 != 0.0f)
            ++n;
        EXPECT_EQ(n, counts[r]) << "R" << r;
    }
    // Single-precision l/P.
    const TMeringSegment& first = MeringLines[0][0];
    EXPECT_EQ(first.x0, 1.0f / 16.9f);
    EXPECT_EQ(first.x1, 1.0f / 16.9f);
    EXPECT_EQ(first.y0, 100);
    EXPECT_EQ(first.y1, 50);
    const TMeringSegment& r1 = MeringLines[1][13];
    EXPECT_EQ(r1.x0, 6.0f / 16.9f);
    EXPECT_EQ(r1.x1, 9.0f / 26.9f);
    EXPECT_EQ(r1.y1, 50);
    const TMeringSegment& r3 = MeringLines[3][8];
    EXPECT_EQ(r3.x0, 11.0f / 36.9f);
    EXPECT_EQ(r3.x1, 14.0f / 46.9f);
    EXPECT_EQ(r3.y0, 33);
    EXPECT_EQ(r3.y1, 25);
    EXPECT_EQ(MeringLines[2][9].x1, 3.0f / 10.0f);
    EXPECT_EQ(MeringLines[2][9].y1, 0);
}

struct MeringDiagram : ::testing::Test {
    void Paint(int ordering, int bar, std::vector<double> list = {}) {
        host.SetList(list);
        window.Open(host);
        window.R_RadioGroupClick(ordering);
        window.proc_S_BarChange(bar);
        canvas.Clear();
        window.MeringPaintBoxPaint(canvas, MeringBoxWidth, MeringBoxHeight, MeringList(host.State));
    }
    test::FakeMeringHost host;
    TMeringModel window;
    test::RecordingCanvas canvas{MeringBoxWidth, MeringBoxHeight};
};

TEST_F(MeringDiagram, R0MarksZeroAndHundredPercent) {
    Paint(0, 50);
    const int M = 13 + 4;
    EXPECT_EQ(window.MarginHeight, M);
    std::vector<TRect> expected;
    for (double v : {0.1, 0.2, 0.3}) {
        const int x = window.ReciprocalToX(v);
        expected.push_back(Rect(x - 3, M - 3, x + 3, M + 3));
    }
    const int bottom = window.PercentToY(100);
    for (int j = 1; j <= 6; ++j) {
        const int x = window.ReciprocalToX(j / 16.9);
        expected.push_back(Rect(x - 3, bottom - 3, x + 3, bottom + 3));
    }
    std::vector<TRect> drawn;
    for (const auto& op : canvas.OpsOfKind("Rectangle")) {
        EXPECT_EQ(op.Brush.Color, clYellow);
        EXPECT_EQ(op.Pen.Color, clBlack);
        drawn.push_back(op.R);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(MeringDiagram, EachOrderingDrawsItsLinesAndRows) {
    struct Case {
        int Ordering;
        size_t Lines;
        size_t Squares; // code 0: 3; 1: 17; 2: 13; 3: 10; 4: 6
    };
    const Case cases[] = {
        {0, 6, 3 + 6}, {1, 14, 3 + 10 + 6}, {2, 10, 3 + 13 + 10}, {3, 10, 3 + 17 + 13}};
    for (const Case& c : cases) {
        Paint(c.Ordering, 50);
        EXPECT_EQ(canvas.OpsOfKind("LineTo").size(), c.Lines) << "R" << c.Ordering;
        EXPECT_EQ(canvas.OpsOfKind("Rectangle").size(), c.Squares) << "R" << c.Ordering;
    }
    Paint(0, 50);
    const auto lines = canvas.OpsOfKind("LineTo");
    const int x = window.ReciprocalToX(1.0f / 16.9f);
    EXPECT_EQ(lines[0].Points,
              (std::vector<TPoint>{{x, window.PercentToY(100)}, {x, window.PercentToY(50)}}));
}

TEST_F(MeringDiagram, FrameAndAxisLabels) {
    Paint(0, 50);
    const int M = 17, W = MeringBoxWidth, H = MeringBoxHeight;
    const auto frame = canvas.OpsOfKind("Polyline");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].Points,
              (std::vector<TPoint>{{0, M}, {0, H - M}, {W - 1, H - M}, {W - 1, M}, {0, M}}));
    const auto texts = canvas.OpsOfKind("TextOut");
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0].Text, "I 001");
    EXPECT_EQ(texts[0].Points[0], (TPoint{window.ReciprocalToX(0.1) - 15, 0}));
    EXPECT_EQ(texts[3].Text, "S 001");
    EXPECT_EQ(texts[8].Text, "S 006");
    EXPECT_EQ(texts[8].Points[0], (TPoint{window.ReciprocalToX(6 / 16.9) - 15, H - M + 4}));
    EXPECT_EQ(texts[8].Brush.Color, clBtnFace);
}

TEST_F(MeringDiagram, MeasuredReflectionsOnTheChosenRow) {
    Paint(0, 30, {1 / 12.0, 1 / 5.2});
    const auto dots = canvas.OpsOfKind("Ellipse");
    ASSERT_EQ(dots.size(), 2u);
    const int y = window.PercentToY(30);
    const int x = window.ReciprocalToX(1 / 5.2);
    EXPECT_EQ(dots[1].R, Rect(x - 3, y - 3, x + 3, y + 3));
    EXPECT_EQ(dots[1].Brush.Color, clRed);
    EXPECT_EQ(window.dLabel, "30");

    // R3 moves the row to its own percentage.
    Paint(3, 100, {1 / 12.0});
    EXPECT_EQ(canvas.OpsOfKind("Ellipse")[0].R.Top, window.PercentToY(25) - 3);

    Paint(0, 50);
    EXPECT_TRUE(canvas.OpsOfKind("Ellipse").empty());
}

TEST_F(MeringDiagram, ShowResetsTheBarAndDisablesTheMainWindow) {
    Paint(2, 80);
    EXPECT_FALSE(host.MainWindowEnabled);
    window.OKBtnClick(host);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(window.Visible);
    window.Open(host);
    EXPECT_EQ(window.proc_S_Bar, 50);
    EXPECT_EQ(window.R_RadioGroup, 2); // the ordering keeps its choice
    EXPECT_EQ(window.dLabel, "25");
    EXPECT_FALSE(host.MainWindowEnabled);
}

} // namespace
} // namespace dorvane
