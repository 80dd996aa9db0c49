// Ranges typed in: what the range window accepts, in 2θ and in d, and what its OK does for
// Zoom to range, Peak param over and Point param at. A pattern of 200 points from 2° by 0.02°
// (2 … 5.98°), a peak of 400 over a base of 100 at point 100 (4°).

#include "InteractionFixture.h"

#include "core/Radiation.h"
#include "interaction/ArmCommands.h"
#include "interaction/RangeModel.h"
#include "state/WindowNames.h"

#include <cmath>

namespace dorvane {
namespace {

class Ranges : public test::InteractionTest {
  protected:
    void SetUp() override {
        InteractionTest::SetUp();
        AddPattern(Triangle(200, 100, 100, 10, 400));
    }
    TTypedRange Read(TRangePurpose purpose, const std::string& from, const std::string& to,
                     TRangeUnit unit = TRangeUnit::TwoTheta) {
        return ReadTypedRange(state.Chart, purpose, from, to, unit);
    }
};

// The spacing of an angle for the Cu lamp, worked by Bragg's law here.
std::string SpacingOf(double twoTheta) {
    const double d = 1.5418 / (2 * std::sin(twoTheta / 2 * 3.14159265358979323846 / 180));
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", d);
    return text;
}

TEST_F(Ranges, TheEndsAreReadInEitherUnitAndKeptOnThePattern) {
    using enum TRangePurpose;
    struct Case {
        const char* what;
        TRangePurpose purpose;
        std::string from, to;
        TRangeUnit unit;
        double lo, hi; // expected, when no problem
        bool problem;
    };
    const Case cases[] = {
        {"a zoom in 2θ", Zoom, "3", "4.5", TRangeUnit::TwoTheta, 3.0, 4.5, false},
        {"ends the other way round", Zoom, "4.5", "3", TRangeUnit::TwoTheta, 3.0, 4.5, false},
        {"decimal comma and units", Zoom, "3,0 \u00B0", " 4,50\u00B0", TRangeUnit::TwoTheta, 3.0,
         4.5, false},
        {"snapped to the step from 0°", Zoom, "3.011", "4.499", TRangeUnit::TwoTheta, 3.02, 4.5,
         false},
        {"beyond the pattern: its ends", Zoom, "0", "90", TRangeUnit::TwoTheta, 2.0, 5.98, false},
        {"off the pattern", Zoom, "10", "20", TRangeUnit::TwoTheta, 0, 0, true},
        {"25 points do not zoom", Zoom, "3", "3.5", TRangeUnit::TwoTheta, 0, 0, true},
        {"26 do", Zoom, "3", "3.52", TRangeUnit::TwoTheta, 3.0, 3.52, false},
        {"no number", Zoom, "three", "4", TRangeUnit::TwoTheta, 0, 0, true},
        {"one end empty", Zoom, "3", "", TRangeUnit::TwoTheta, 0, 0, true},
        {"a zoom in d", Zoom, SpacingOf(3.0), SpacingOf(4.5), TRangeUnit::D, 3.0, 4.5, false},
        {"d below half the wavelength", Zoom, "0.7", "20", TRangeUnit::D, 0, 0, true},
        {"a band on grid points", PeakParam, "3.6", "4.419", TRangeUnit::TwoTheta, 3.6, 4.42,
         false},
        {"a band of one point", PeakParam, "4.0", "4.005", TRangeUnit::TwoTheta, 0, 0, true},
        {"a band past the end", PeakParam, "5", "6.5", TRangeUnit::TwoTheta, 0, 0, true},
        {"a position", PointParam, "4.011", "ignored", TRangeUnit::TwoTheta, 4.02, 4.02, false},
        {"a position in d", PointParam, SpacingOf(4.0), "", TRangeUnit::D, 4.0, 4.0, false},
        {"a position off the pattern", PointParam, "1", "", TRangeUnit::TwoTheta, 0, 0, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const TTypedRange r = Read(t.purpose, t.from, t.to, t.unit);
        EXPECT_EQ(r.Problem.has_value(), t.problem) << r.Problem.value_or("");
        if (r.Problem || t.problem) continue;
        EXPECT_NEAR(r.From2Theta, t.lo, 1e-9);
        EXPECT_NEAR(r.To2Theta, t.hi, 1e-9);
    }
}

TEST_F(Ranges, ZoomToRangeShowsTheRangeTypedWithTheTopAsItWas) {
    const int32_t top = state.Chart.VisibleMax;
    ZoomToRangeClick(state, host);
    EXPECT_TRUE(host.WindowVisible[RangeWindowName]);
    EXPECT_FALSE(host.MainWindowEnabled);
    EXPECT_EQ(state.Interaction.RangePurpose, TRangePurpose::Zoom);
    // It opens with the visible range.
    EXPECT_EQ(VisibleRangeTexts(state.Chart, TRangeUnit::TwoTheta),
              (std::pair<std::string, std::string>{"2.00", "5.98"}));

    // Refused: the window stays and says why.
    EXPECT_FALSE(RangeWindowOk(state, host, "3", "3.1", TRangeUnit::TwoTheta));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Title, "Sorry");
    EXPECT_TRUE(host.WindowVisible[RangeWindowName]);

    EXPECT_TRUE(RangeWindowOk(state, host, "3", "4.5", TRangeUnit::TwoTheta));
    const TChart& w = state.Chart;
    EXPECT_EQ(w.FirstPoint, 50);
    EXPECT_EQ(w.LastPoint, 125);
    EXPECT_EQ(w.VisibleMax, top);
    EXPECT_FALSE(host.WindowVisible[RangeWindowName]);
    EXPECT_TRUE(host.MainWindowEnabled);
}

// Peak param over a typed band measures it as a Ctrl drag over it would and puts its label down
// at once; the band need not be in view.
TEST_F(Ranges, PeakParamOverABandMeasuresAndPutsTheLabelDown) {
    state.Interaction.Options.area = true;
    state.Chart.ShowWindow(2.0, 3.0, state.Chart.VisibleMax); // the peak is out of view
    PeakParamOverClick(state, host);
    EXPECT_EQ(state.Interaction.RangePurpose, TRangePurpose::PeakParam);
    EXPECT_TRUE(RangeWindowOk(state, host, "3.6", "4.4", TRangeUnit::TwoTheta));
    const TPeakSelection& sel = state.Interaction.PeakSelection;
    EXPECT_EQ(sel.SelectionFirst, 80);
    EXPECT_EQ(sel.SelectionLast, 120);
    ASSERT_EQ(state.DescriptionCount, 1);
    const TDescription& d = Last();
    EXPECT_FALSE(d.Hidden);
    EXPECT_FALSE(d.Moving);
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"d: 22.09", "area: 80"}));
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_LE(state.Chart.FirstPoint, 80); // shown again to measure it
    EXPECT_GE(state.Chart.LastPoint, 120);

    // A band with nothing above its background says so and leaves nothing armed.
    PeakParamOverClick(state, host);
    EXPECT_TRUE(RangeWindowOk(state, host, "2.2", "3.0", TRangeUnit::TwoTheta));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "Nothing rises above the straight background from 2.20\u00B0 to 3.00\u00B0");
    EXPECT_EQ(state.DescriptionCount, 1);
    EXPECT_FALSE(state.Interaction.PeakParamMode);
    EXPECT_FALSE(state.Interaction.SelectionArmed);
}

TEST_F(Ranges, PointParamAtAPositionDescribesIt) {
    PointParamAtClick(state, host);
    EXPECT_FALSE(RangeQuestionOf(state.Interaction.RangePurpose).TwoEnds);
    EXPECT_TRUE(RangeWindowOk(state, host, SpacingOf(3.0), "", TRangeUnit::D));
    ASSERT_EQ(state.DescriptionCount, 1);
    const TDescription& d = Last();
    EXPECT_EQ(d.Kind, okPoint);
    EXPECT_DOUBLE_EQ(d.AnchorX, 3.0);
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"d: 29.45"}));
    EXPECT_NEAR(d.AnchorY, 100, 5);                        // on the curve
    EXPECT_EQ(state.Interaction.RangeUnit, TRangeUnit::D); // offered next time
}

TEST_F(Ranges, CancelGivesTheMainWindowBack) {
    PointParamAtClick(state, host);
    RangeWindowCancel(state, host);
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(host.WindowVisible[RangeWindowName]);
    EXPECT_EQ(state.DescriptionCount, 0);
}

} // namespace
} // namespace dorvane
