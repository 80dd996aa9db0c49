#include "chart/Chart.h"
#include "core/Numbers.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using test::CanvasOp;
using test::RecordingCanvas;

// Remembers the font each text height was asked in.
class FontNotingCanvas : public RecordingCanvas {
  public:
    using RecordingCanvas::RecordingCanvas;
    std::map<std::string, TFont> HeightFonts;
    int TextHeight(const std::string& text) override {
        HeightFonts[text] = Font;
        return RecordingCanvas::TextHeight(text);
    }
};

// The screen's margins.
constexpr TChartMargins ScreenMargins{.Top = 15, .Right = 15, .Bottom = 0, .Left = 5};

TChart ScreenChart() {
    TChart c;
    c.AxisTitle = DefaultAxisTitle;
    return c;
}

TEST(ChartLayout, BandsAndPlotFollowTheCanvasAndTheScale) {
    FontNotingCanvas canvas(800, 600);
    canvas.Heights[DefaultAxisTitle] = 16;
    canvas.Widths["100"] = 18;
    canvas.Font.Name = "Courier";
    canvas.Font.Size = 9;
    canvas.Font.Style.Italic = true;
    const TFont before = canvas.Font;
    TChart c = ScreenChart();

    c.ComputeLayout(canvas, ScreenMargins, /*bold=*/true, /*withAxisTitle=*/true,
                    /*withScale=*/false);
    EXPECT_EQ(c.LabelHeight, 13);
    EXPECT_EQ(c.LeftBand, 15);
    EXPECT_EQ(c.BottomBand, 20 + 16); // Round(19.5) to even, then the title's height
    EXPECT_EQ(c.PlotWidth, 800 - 15 - 15);
    EXPECT_EQ(c.PlotHeight, 600 - 15 - 36);
    EXPECT_EQ(c.PlotRect, Rect(15, 15, 15 + 770 - 1, 15 + 549 - 1));
    EXPECT_EQ(canvas.Font, before);
    const TFont& title = canvas.HeightFonts.at(DefaultAxisTitle);
    EXPECT_EQ(title.Name, "Courier");
    EXPECT_EQ(title.Size, 12);
    EXPECT_EQ(title.Style, (TFontStyles{.Bold = true}));

    const auto fills = canvas.OpsOfKind("FillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].R, Rect(15, 0, 800, 15));
    EXPECT_EQ(fills[1].R, Rect(785, 0, 800, 15 + 549));

    c.ComputeLayout(canvas, ScreenMargins, false, true, /*withScale=*/true);
    EXPECT_EQ(c.LeftBand, 18 + 5 + 6);
    EXPECT_EQ(canvas.HeightFonts.at(DefaultAxisTitle).Style, TFontStyles{});

    c.AxisTitle.clear(); // "Two-theta label" cleared: only the tick labels' band is left
    c.ComputeLayout(canvas, ScreenMargins, false, true, false);
    EXPECT_EQ(c.BottomBand, 20);
}

struct ScaleCase {
    int visibleMax;
    std::vector<std::string> labels;
    std::vector<int> rows;
};

TEST(ChartIntensityScale, TicksArePercentOfTheHighestMaximum) {
    // FullMax 1050 is 105 % of a maximum of 1000; plot rows 15..314.
    const ScaleCase cases[] = {
        {1050, {"20", "40", "60", "80", "100"}, {258, 201, 144, 86, 29}},
        {500, {"10", "20", "30", "40", "50"}, {255, 195, 135, 75, 15}},
    };
    for (const ScaleCase& t : cases) {
        RecordingCanvas canvas;
        TChart c;
        c.LeftBand = 29;
        c.TopBand = 15;
        c.PlotHeight = 300;
        c.LabelHeight = 13;
        c.FullMax = 1050;
        c.VisibleMax = t.visibleMax;
        c.DrawIntensityScale(canvas);

        const auto fills = canvas.OpsOfKind("FillRect");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].R, Rect(0, 0, 29, 315));
        EXPECT_EQ(canvas.Texts(), t.labels) << t.visibleMax;
        const auto lines = canvas.OpsOfKind("LineTo");
        const auto texts = canvas.OpsOfKind("TextOut");
        ASSERT_EQ(lines.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const int y = t.rows[i];
            EXPECT_EQ(lines[i].Points, (std::vector<TPoint>{{29, y}, {25, y}})) << i;
            const int w = 6 * static_cast<int>(t.labels[i].size());
            EXPECT_EQ(texts[i].Points.at(0), (TPoint{29 - w - 6, y - 6})) << i;
        }
    }
}

// The square-root view keeps the five ticks, placed at their roots; the logarithmic one ticks
// the decades of the highest maximum (1000 counts) down to where the bottom would crowd them:
// log10(1 + v) / log10(1051) of the plot's 300 rows.
TEST(ChartIntensityScale, ViewsPlaceTheirTicksByTheView) {
    struct Case {
        TIntensityView view;
        int visibleMax;
        std::vector<std::string> labels;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {TIntensityView::SquareRoot,
         1050,
         {"20", "40", "60", "80", "100"},
         {315 - 131, 315 - 185, 315 - 227, 315 - 262, 315 - 293}},
        {TIntensityView::Logarithmic,
         1050,
         {"100", "10", "1", "0.1"},
         {315 - 298, 315 - 199, 315 - 103, 315 - 30}},
        // Zoomed to 300 counts: the top decade is 10 %.
        {TIntensityView::Logarithmic, 300, {"10", "1", "0.1"}, {315 - 243, 315 - 126, 315 - 36}},
    };
    for (const Case& t : cases) {
        RecordingCanvas canvas;
        TChart c;
        c.LeftBand = 29;
        c.TopBand = 15;
        c.PlotHeight = 300;
        c.LabelHeight = 13;
        c.FullMax = 1050;
        c.VisibleMax = t.visibleMax;
        c.IntensityView = t.view;
        c.DrawIntensityScale(canvas);
        EXPECT_EQ(canvas.Texts(), t.labels) << t.visibleMax;
        const auto lines = canvas.OpsOfKind("LineTo");
        ASSERT_EQ(lines.size(), t.rows.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].Points[0].Y, t.rows[i]) << t.labels[i];
    }
}

// 10° .. 12° on the grid 0.02 (101 points) over 500 columns.
TChart TenToTwelve() {
    TChart c;
    c.LeftBand = 15;
    c.TopBand = 15;
    c.PlotWidth = 500;
    c.PlotHeight = 300;
    c.LabelHeight = 13;
    c.Start2Theta = 10.0;
    c.Step = 0.02;
    c.FirstPoint = 0;
    c.VisiblePoints = 101;
    c.LastPoint = 100;
    c.VisibleMin2Theta = 10.0;
    c.VisibleMax2Theta = 12.0;
    return c;
}

TEST(ChartAngleTicks, WidestLabelDecidesTheStep) {
    struct Case {
        int w2, w1, w0;
        TAngleTicks expected;
    };
    const Case cases[] = {
        {31, 24, 14, {1, 0.5}}, // 0.05 spans 15, 0.1 spans 25 (not > 48), 0.5 spans 125
        {5, 5, 5, {2, 0.05}},   // 0.01 spans 2 columns at its own angle, 0.05 spans 12
        {7, 7, 7, {1, 0.1}},    // 0.05 spans 12, not more than 14
        {31, 11, 11, {1, 0.1}},
        {31, 70, 40, {0, 1.0}},
        {7000, 7000, 7000, {0, 100.0}}, // nothing leaves room: the widest step
    };
    for (const Case& t : cases) {
        RecordingCanvas canvas;
        canvas.Widths = {{"12.00", t.w2}, {"12.0", t.w1}, {"12", t.w0}};
        TChart c = TenToTwelve();
        const TAngleTicks got = c.ChooseAngleTicks(canvas);
        EXPECT_EQ(got.Decimals, t.expected.Decimals) << t.w2 << "/" << t.w1;
        EXPECT_DOUBLE_EQ(got.Step, t.expected.Step) << t.w2 << "/" << t.w1;
    }
}

TEST(ChartAngleAxis, TicksAndLabelsUnderThePlot) {
    RecordingCanvas canvas;
    canvas.Widths = {{"12.00", 31}, {"12.0", 24}, {"12", 14}};
    TChart c = TenToTwelve();
    c.BottomBand = 36;
    c.RightBand = 15;
    c.AxisTitle = DefaultAxisTitle;
    const TFont before = canvas.Font;
    c.DrawAngleAxis(canvas, /*bold=*/false);

    const auto fills = canvas.OpsOfKind("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].R, Rect(0, 315, 530, 351));
    const std::vector<std::string> labels = {"10.0", "10.5", "11.0",
                                             "11.5", "12.0", DefaultAxisTitle};
    EXPECT_EQ(canvas.Texts(), labels);
    const auto lines = canvas.OpsOfKind("LineTo");
    const auto texts = canvas.OpsOfKind("TextOut");
    ASSERT_EQ(lines.size(), 5u);
    const int columns[] = {15, 140, 265, 389, 514}; // points 0, 25, 50, 75, 100
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].Points, (std::vector<TPoint>{{columns[i], 315}, {columns[i], 319}}));
        EXPECT_EQ(texts[i].Points.at(0), (TPoint{columns[i] - 12, 321}));
    }
    // The title in 12-point regular type of the canvas's font, centred; the font comes back.
    const CanvasOp& title = texts.back();
    EXPECT_EQ(title.Points.at(0), (TPoint{15 + 250 - 9, 315 + 20}));
    EXPECT_EQ(title.Font.Size, 12);
    EXPECT_FALSE(title.Font.Style.Bold);
    EXPECT_EQ(canvas.Font, before);
}

TEST(ChartAngleAxis, FirstTickToleratesRoundingAtTheEdge) {
    struct Case {
        double min2Theta;
        std::string first;
    };
    for (const Case& t : {Case{3.0, "3"}, Case{3.0004, "3"}, Case{2.9996, "3"}, Case{3.002, "4"}}) {
        RecordingCanvas canvas;
        canvas.Widths = {{"13.00", 200}, {"13.0", 200}, {"13", 20}};
        TChart c;
        c.LeftBand = 15;
        c.PlotWidth = 501;
        c.PlotHeight = 300;
        c.LabelHeight = 13;
        c.Start2Theta = 3.0;
        c.Step = 0.02;
        c.VisiblePoints = 501;
        c.LastPoint = 500;
        c.VisibleMin2Theta = t.min2Theta;
        c.VisibleMax2Theta = 12.9995; // the last tick still stands at 13
        c.DrawAngleAxis(canvas, false);
        const auto texts = canvas.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), t.first) << t.min2Theta;
        EXPECT_EQ(texts.back(), "13") << t.min2Theta;
    }
}

TEST(ChartAngleAxis, AbsurdViewEndsAfterBoundedTicks) {
    RecordingCanvas canvas;
    canvas.CharWidth = 0; // every step "fits": the tick loop alone must end
    TChart c = TenToTwelve();
    c.VisibleMin2Theta = -1e12;
    c.VisibleMax2Theta = 1e12;
    c.DrawAngleAxis(canvas, false);
    EXPECT_LE(canvas.OpsOfKind("TextOut").size(), 10000u);
}

// Ticks stand at their angle, not at the grid point nearest to it, whatever the step of the
// grid and the zoom; the read-out at a tick's column shows its label. Expected columns come
// from the plot's ends: the first visible point at the left column, the last at the right.
TEST(ChartAngleAxis, TicksStandAtTheirAnglesAndTheReadOutAgrees) {
    struct View {
        const char* name;
        double start, step;
        int first, visible, width;
        double min2Theta, max2Theta;
        int charWidth; // of the labels' digits: narrow ones get finer steps
    };
    const View views[] = {
        {"0.2 degree grid, 30-40, ticks every 0.5", 2.0, 0.2, 140, 51, 770, 30.0, 40.0, 3},
        {"0.2 degree grid, whole", 2.0, 0.2, 0, 341, 770, 2.0, 70.0, 6},
        {"clay data zoomed to 5.00-5.62", 2.0, 0.02, 150, 32, 770, 5.0, 5.62, 6},
        {"clay data, whole", 2.0, 0.02, 0, 3401, 750, 2.0, 70.0, 6},
        {"off the grid by a quarter step", 2.005, 0.02, 400, 101, 640, 10.0, 12.0, 6},
        {"0.01 grid zoomed to 30 points", 20.0, 0.01, 300, 30, 1200, 23.0, 23.29, 6},
    };
    for (const View& v : views) {
        RecordingCanvas canvas;
        canvas.CharWidth = v.charWidth;
        TChart c;
        c.LeftBand = 15;
        c.TopBand = 15;
        c.PlotWidth = v.width;
        c.PlotHeight = 300;
        c.LabelHeight = 13;
        c.Start2Theta = v.start;
        c.Step = v.step;
        c.FirstPoint = v.first;
        c.VisiblePoints = v.visible;
        c.LastPoint = v.first + v.visible - 1;
        c.VisibleMin2Theta = v.min2Theta;
        c.VisibleMax2Theta = v.max2Theta;
        c.DrawAngleAxis(canvas, false);

        const double leftAngle = v.start + v.first * v.step;
        const double rightAngle = v.start + (v.first + v.visible - 1) * v.step;
        const auto ticks = canvas.OpsOfKind("LineTo");
        const auto labels = canvas.Texts();
        ASSERT_GE(ticks.size(), 3u) << v.name;
        ASSERT_GE(labels.size(), ticks.size()) << v.name;
        std::vector<double> exact;
        for (size_t k = 0; k < ticks.size(); ++k) {
            const int x = ticks[k].Points.at(0).X;
            const double a = std::stod(labels[k]);
            const double at = 15 + (a - leftAngle) / (rightAngle - leftAngle) * (v.width - 1);
            exact.push_back(at);
            EXPECT_LE(std::abs(x - at), 0.5 + 1e-9) << v.name << ": tick " << labels[k];
            EXPECT_EQ(FormatFixed(c.ReadOutAngle(x), 4, 2), FormatFixed(a, 4, 2))
                << v.name << ": the pointer on tick " << labels[k];
        }
        // Evenly spaced to the pixel.
        for (size_t k = 2; k < ticks.size(); ++k) {
            const int d1 = ticks[k].Points[0].X - ticks[k - 1].Points[0].X;
            const int d0 = ticks[k - 1].Points[0].X - ticks[k - 2].Points[0].X;
            EXPECT_LE(std::abs(d1 - d0), 1) << v.name << " at " << labels[k];
        }
        // Anywhere else the read-out is an angle of the pointer's own column.
        const double perColumn = (rightAngle - leftAngle) / (v.width - 1);
        for (int x = 15; x < 15 + v.width; ++x) {
            const double centre = leftAngle + (x - 15) * perColumn;
            EXPECT_LE(std::abs(c.ReadOutAngle(x) - centre), perColumn / 2 + 1e-9)
                << v.name << " column " << x;
        }
    }
}

} // namespace
} // namespace dorvane
