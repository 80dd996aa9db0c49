/*
 * Drives the model behind the mixed-layer window through its own handlers, with a fake host in
 * place of the screen. Patterns are made from known parameters and added to the host first,
 * because opening the model takes the current pattern and draws a curve over it; edits, fits, Keep
 * and parameter files come after. The handlers share the host's state, which holds the patterns
 * and the drawn curves, while the model holds the parameters, the edit texts and the problem line.
 * The tests therefore compare three things after an action: the model's values, the curves in the
 * state, and the messages and repaints the host has recorded.
 */
#include "FakeMixedLayerHost.h"

#include "app/MainWindowModel.h"
#include "simulation/MixedLayerParamsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

using test::FakeMixedLayerHost;

// The fit tests and the kept curve's name repeat these values as literals (0.65, 9.0, 120, and 35
// % for the rest of the fraction), so a change here must be made there too. Fields not set here
// keep the defaults of the parameters.
TMixedLayerParams Truth() {
    TMixedLayerParams p;
    p.FractionA = 0.65;
    p.Reichweite = 1;
    p.Thickness.MeanLayers = 9.0;
    p.Scale = 3e-4;
    p.Background = 120.0;
    return p;
}

TEST(MixedLayerModel, OpensOnlyOverAPattern) {
    FakeMixedLayerHost host;
    TMixedLayerModel model;
    EXPECT_FALSE(model.Open(host.State, host));
    EXPECT_FALSE(model.Visible);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0], (test::ShownMessage{NoDiffractogramForSimulation, "Sorry"}));
    // A refused opening must leave the picture alone: one message, no repaint, and the model still
    // hidden.
    EXPECT_EQ(host.Repaints, 0);
}

TEST(MixedLayerModel, CurveFollowsEveryValidChangeAndKeepsTheLastOtherwise) {
    FakeMixedLayerHost host;
    host.AddSimulated(Truth());
    host.AddSimulated(Truth());
    TMixedLayerModel model;
    ASSERT_TRUE(model.Open(host.State, host));
    EXPECT_TRUE(model.Visible);
    EXPECT_EQ(model.DiffractogramIndex, 1); // the current pattern
    EXPECT_EQ(host.State.SimulatedCurveOver, 1);
    // The curve has one value for each of the 1401 points of the pattern, so it can be compared
    // with the counts index by index.
    ASSERT_EQ(host.Shown().size(), 1401u);
    // The background starts at the lowest count of the view, the scale matched to the rest.
    EXPECT_EQ(model.Params.IrradiatedLength, false); // the pattern is LB-corrected
    const auto& counts = host.State.Diffractograms[1]->Counts;
    // The minimum is taken from point 100 to point 1400, because the view does not begin at the
    // pattern's first point; a lower count before point 100 must not set the background.
    EXPECT_EQ(model.Params.Background,
              *std::min_element(counts.begin() + 100, counts.begin() + 1401));
    EXPECT_EQ(model.EditText(TMixedLayerEdit::Background),
              std::to_string(int(model.Params.Background)));

    // The auto makes a copy, so the comparison after the edit is between the old curve and the new
    // one, not of one vector with itself.
    const auto before = host.Shown();
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.3");
    EXPECT_EQ(model.Problem, "");
    EXPECT_EQ(model.Params.FractionA, 0.3);
    EXPECT_NE(host.Shown(), before);

    const auto shown = host.Shown();
    struct Case {
        TMixedLayerEdit Edit;
        const char* Text;
        const char* Problem;
    };
    // One text for each way to be refused: a decimal comma is not a number, 1.5 is a number out of
    // range, 12.5 is in form a number but not a whole one, and 60 lies above the upper limit of
    // 50.
    const Case refused[] = {
        {TMixedLayerEdit::FractionA, "0,5", "Fraction of A must be a number"},
        {TMixedLayerEdit::FractionA, "1.5", "Fraction of A must lie between 0 and 1"},
        {TMixedLayerEdit::MaxLayers, "12.5", "Most layers must be a whole number"},
        {TMixedLayerEdit::D001B, "60", "Layer thickness d001 must lie between 5 and 50 A"},
    };
    for (const Case& c : refused) {
        // The curve could be redrawn with equal values and go unnoticed, so the repaints are
        // counted as well: a refused text must cause none.
        const int shows = host.Repaints;
        model.EditChange(host.State, host, c.Edit, c.Text);
        EXPECT_EQ(model.Problem, c.Problem);
        EXPECT_EQ(host.Repaints, shows);
        EXPECT_EQ(model.Params.FractionA, 0.3);
        // The edit is put back to its value from before the case. Otherwise its problem would
        // still stand in the next case, and the curve after the loop could not equal the one shown
        // before it.
        model.EditChange(host.State, host, c.Edit,
                         c.Edit == TMixedLayerEdit::FractionA   ? "0.3"
                         : c.Edit == TMixedLayerEdit::MaxLayers ? "50"
                                                                : "16.9");
    }
    EXPECT_EQ(model.Problem, "");
    EXPECT_EQ(host.Shown(), shown);

    // The false picks layer B. Choosing a mineral also replaces the layer thickness with that
    // mineral's own, in the parameter and in the edit text alike.
    model.LayerChange(host.State, host, false, MineralChlorite);
    EXPECT_EQ(model.EditText(TMixedLayerEdit::D001B), "14.2");
    EXPECT_EQ(model.Params.B.D001, 14.2);

    model.CloseBtnClick(host.State, host);
    EXPECT_FALSE(model.Visible);
    EXPECT_TRUE(host.Shown().empty());
}

TEST(MixedLayerModel, FitFromAwayFindsThePatternsParameters) {
    FakeMixedLayerHost host;
    host.AddSimulated(Truth());
    TMixedLayerModel model;
    // The ordering is set to the one the pattern was simulated with, before the opening draws the
    // first curve. The fit then starts from 0.5 and 6 layers and has to reach 0.65 and 9.
    model.Params.Reichweite = 1;
    ASSERT_TRUE(model.Open(host.State, host));
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.5");
    model.EditChange(host.State, host, TMixedLayerEdit::MeanLayers, "6");
    model.FitBtnClick(host.State, host);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_NEAR(model.Params.FractionA, 0.65, 0.005);
    EXPECT_NEAR(model.Params.Thickness.MeanLayers, 9.0, 0.1);
    EXPECT_NEAR(model.Params.Background, 120.0, 2.0);
    EXPECT_EQ(model.EditText(TMixedLayerEdit::FractionA).substr(0, 4), "0.65");
    ASSERT_EQ(model.ResultLines.size(), 6u);
    // A search backwards that may start only at position 0 finds the text there or nowhere, so a
    // result of 0 means that the line begins with it.
    EXPECT_EQ(model.ResultLines[0].rfind("Fraction of A: 0.65", 0), 0u) << model.ResultLines[0];
    EXPECT_EQ(model.ResultLines[4].rfind("R_wp: ", 0), 0u);
    // Each value to the place of its error's second digit (the scale's in scientific notation).
    for (const int k : {0, 1, 3}) {
        const std::string& line = model.ResultLines[k];
        const size_t pm = line.find(" ± ");
        ASSERT_NE(pm, std::string::npos) << line;
        const std::string value = line.substr(line.find(": ") + 2, pm - line.find(": ") - 2);
        // The separator is four bytes long in UTF-8: a space, two bytes for the sign and another
        // space. The error therefore starts at pm + 4, not pm + 3.
        const std::string error = line.substr(pm + 4);
        // Length less the position of the point is the number of decimals plus one. For 0.6503
        // with an error of 0.0012 both sides give 6 - 1 = 5; an error written as 0.001 would give
        // 4 and fail.
        EXPECT_EQ(value.size() - value.find('.'), error.size() - error.find('.')) << line;
    }
    EXPECT_NE(model.ResultLines[5].find("4.00 to 30.00°2θ"), std::string::npos)
        << model.ResultLines[5];
}

TEST(MixedLayerModel, KeepAddsTheCurveAsARedPatternOverTheOneSimulated) {
    FakeMixedLayerHost host;
    TDiffractogram& simulated = host.AddSimulated(Truth());
    // Offset and scale are set before Keep, which has to hand both on to the new pattern, or the
    // kept curve would be drawn away from the counts it was simulated for.
    simulated.Offset = 321;
    simulated.Scale = 1.5;
    TMixedLayerModel model;
    ASSERT_TRUE(model.Open(host.State, host));
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.7");
    model.KeepBtnClick(host.State, host);
    ASSERT_EQ(host.State.DiffractogramCount, 2);
    const TDiffractogram& kept = *host.State.Diffractograms[1];
    EXPECT_EQ(kept.Offset, 321); // drawn where the pattern simulated is
    EXPECT_EQ(kept.Scale, 1.5);
    EXPECT_EQ(kept.PenColor, clRed);
    // The name gives the share of layer B: with 0.7 of A it is 1 - 0.7, or 30 %. It says R0
    // although the pattern was made with R1, because the name describes the model's parameters and
    // this test leaves the ordering at its default.
    EXPECT_EQ(kept.SampleName, "Sim. 30% gly-smectite in illite R0");
    for (int i = 0; i < 1401; ++i)
        ASSERT_EQ(kept.Counts[i], host.Shown()[i]) << i;
    // The largest count is stored beside the counts, so Keep has to fill it from the curve as
    // well.
    EXPECT_EQ(kept.MaxCount, *std::max_element(host.Shown().begin(), host.Shown().end()));
}

TEST(MixedLayerModel, ParameterTextRoundTripsAndARefusedOneChangesNothing) {
    FakeMixedLayerHost host;
    host.AddSimulated(Truth());
    TMixedLayerModel model;
    ASSERT_TRUE(model.Open(host.State, host));
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.42");
    model.ReichweiteChange(host.State, host, 1);
    const std::string text = model.ParamsText(host.State);

    // A second model that has not seen the edits: 0.42 and R1 can reach it only through the text.
    TMixedLayerModel other;
    ASSERT_TRUE(other.Open(host.State, host));
    ASSERT_TRUE(other.LoadParamsText(host.State, host, text));
    EXPECT_EQ(other.Params.FractionA, 0.42);
    EXPECT_EQ(other.Params.Reichweite, 1);
    EXPECT_EQ(other.EditText(TMixedLayerEdit::FractionA), "0.42");

    // The fraction of 0.1 is valid and comes before the refused Beta2. That the model still holds
    // 0.42 afterwards shows that a text is taken whole or not at all, and not line by line up to
    // the mistake.
    EXPECT_FALSE(other.LoadParamsText(host.State, host, "FractionA = 0.1\nBeta2 = -1\n"));
    EXPECT_EQ(host.Messages.back().Text, "Beta^2 must lie between 0 and 5");
    EXPECT_EQ(other.Params.FractionA, 0.42);
}

// The window refuses what --simulate refuses, with the same words: a curve beyond the counts a
// pattern holds is never drawn, kept or written.
TEST(MixedLayerModel, TheWindowAndTheCommandRefuseAlike) {
    FakeMixedLayerHost host;
    host.AddSimulated(Truth());
    TMixedLayerModel model;
    ASSERT_TRUE(model.Open(host.State, host));
    // mkdtemp writes the folder's final name over the six X's, so this must be an array that can
    // be changed, not a pointer to a literal.
    char name[] = "/tmp/dorvane-alike-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string params = std::string(name) + "/p.txt", out = std::string(name) + "/o.xy";
    // The counts are 32-bit integers, which end near 2.1e9, so all three values lead far beyond
    // them. 1e308 is also close to the largest double, about 1.8e308, so that multiplying it by 2
    // already gives infinity.
    const struct {
        TMixedLayerEdit edit;
        const char* key;
        const char* value;
    } cases[] = {
        {TMixedLayerEdit::Background, "Background", "1e60"},
        {TMixedLayerEdit::Scale, "Scale", "1e50"},
        {TMixedLayerEdit::Scale, "Scale", "1e308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<int32_t> shown = host.Shown();
        model.EditChange(host.State, host, c.edit, c.value);
        EXPECT_FALSE(model.Problem.empty());
        EXPECT_EQ(host.Shown(), shown);
        // The file's own key, with the window's value.
        std::ofstream(params) << "Points = 1401\n" << c.key << " = " << c.value << "\n";
        std::string error;
        // The unnamed stream that wrote the parameters is destroyed at the end of its statement,
        // so the file is complete and closed before the command reads it.
        EXPECT_EQ(RunSimulateCommand(params, out, error), 1);
        // The command puts the file's path in front; the rest must be the window's problem text
        // word for word.
        EXPECT_EQ(error, params + ": " + model.Problem);
        EXPECT_FALSE(std::filesystem::exists(out));
        // A valid value goes back in, so that the next case starts without a problem and its
        // message is its own.
        model.EditChange(host.State, host, c.edit,
                         c.edit == TMixedLayerEdit::Scale ? "3e-4" : "120");
        EXPECT_EQ(model.Problem, "");
    }
    std::filesystem::remove_all(name);
}

// Save and Load read and write parameter files as every other file: a named pipe is refused at
// once, a failed save keeps the earlier file, a folder that allows no new file asks first.
TEST(MixedLayerModel, SaveAndLoadGoThroughTheSafeFiles) {
    FakeMixedLayerHost host;
    host.AddSimulated(Truth());
    TMixedLayerModel model;
    ASSERT_TRUE(model.Open(host.State, host));
    char name[] = "/tmp/dorvane-params-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string folder = name, pipe = folder + "/pipe.txt", file = folder + "/p.txt";
    // An ordinary open of a pipe waits until something opens the other end, and nothing here does.
    // If Load or Save opened it that way, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    host.FileAnswer = pipe;
    model.LoadBtnClick(host.State, host);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0],
              (test::ShownMessage{"Cannot read " + pipe +
                                      ": it is not a regular file (a named pipe or a device)",
                                  "Sorry!"}));
    model.SaveBtnClick(host.State, host);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1],
              (test::ShownMessage{"Cannot write " + pipe +
                                      ": it is not a regular file (a named pipe or a device)",
                                  "Sorry!"}));
    // The refused save must not have replaced the pipe with a regular file, as writing a new file
    // and renaming it over the old name would do.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    host.FileAnswer = file;
    model.SaveBtnClick(host.State, host);
    // The count is still 2, so this save brought no message; the same check after the load below
    // shows that the file was accepted.
    EXPECT_EQ(host.Messages.size(), 2u);
    TMixedLayerModel other;
    ASSERT_TRUE(other.Open(host.State, host));
    other.LoadBtnClick(host.State, host);
    EXPECT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(other.Params.Thickness.MeanLayers, model.Params.Thickness.MeanLayers);
    std::filesystem::remove_all(folder);
}

// The air-dried pattern (opened first) beside the glycolated one (the current pattern).
struct TwoStates {
    // The order of the two additions fixes the indices the tests use: the air-dried pattern is 0,
    // and the glycolated one, added last, is 1 and current. Both share the fraction, the ordering
    // and the stack thickness of Truth and differ in layer B, scale and background.
    TwoStates() {
        air = Truth();
        air.B = {MineralTwoWaterSmectite, 0, 15.0};
        air.Scale = 2e-4;
        air.Background = 60.0;
        host.AddSimulated(air).SampleName = "IS air";
        host.AddSimulated(Truth()).SampleName = "IS EG";
        model.Params.Reichweite = 1;
    }
    FakeMixedLayerHost host;
    TMixedLayerParams air;
    TMixedLayerModel model;
};

TEST(MixedLayerModel, SecondPatternIsOffUntilAskedAndThenFitsWithTheFirst) {
    TwoStates t;
    FakeMixedLayerHost& host = t.host;
    TMixedLayerModel& model = t.model;
    ASSERT_TRUE(model.Open(host.State, host));
    EXPECT_FALSE(model.SecondOn);
    // The other open pattern is already picked as the second one, although nothing is simulated
    // for it until it is switched on.
    EXPECT_EQ(model.SecondDiffractogramIndex, 0);
    EXPECT_EQ(host.State.SecondSimulatedCurveOver, -1);
    EXPECT_EQ(model.ParamsText(host.State).find("Second"), std::string::npos);
    // Junk in the second pattern's edits is no problem while it is off.
    model.EditChange(host.State, host, TMixedLayerEdit::SecondBackground, "x");
    EXPECT_EQ(model.Problem, "");

    // Switching on succeeds even with a bad text in an edit. The junk typed earlier now counts and
    // shows up as a problem.
    ASSERT_TRUE(model.SecondDiffractogramChange(host.State, host, true));
    EXPECT_EQ(model.Problem, "Second pattern: background must be a number");
    model.EditChange(host.State, host, TMixedLayerEdit::SecondBackground, "50");
    EXPECT_EQ(model.Problem, "");
    // The glycolated smectite's other state, at its table d001.
    EXPECT_EQ(model.SecondParams.B.Mineral, MineralTwoWaterSmectite);
    EXPECT_EQ(model.EditText(TMixedLayerEdit::SecondD001B), "14.8");
    EXPECT_EQ(host.State.SecondSimulatedCurveOver, 0);
    EXPECT_EQ(host.State.SecondSimulatedCurve.size(), 1401u);
    EXPECT_EQ(host.State.SimulatedCurveOver, 1);

    // The air-dried pattern was simulated with a spacing of 15.0, not the table's 14.8, so the
    // right one is entered before the fit; the test does not ask the fit to find it.
    model.EditChange(host.State, host, TMixedLayerEdit::SecondD001B, "15");
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.5");
    model.EditChange(host.State, host, TMixedLayerEdit::MeanLayers, "6");
    model.FitBtnClick(host.State, host);
    // The text after the macro is evaluated only on failure, when there is a message, so
    // Messages[0] is not read from an empty list.
    ASSERT_TRUE(host.Messages.empty()) << host.Messages[0].Text;
    EXPECT_NEAR(model.Params.FractionA, 0.65, 0.005);
    EXPECT_NEAR(model.Params.Thickness.MeanLayers, 9.0, 0.1);
    EXPECT_NEAR(model.Params.Background, 120.0, 2.0);
    EXPECT_NEAR(model.SecondParams.Background, 60.0, 2.0);
    EXPECT_NEAR(model.SecondParams.Scale, 2e-4, 2e-6);
    // The fraction belongs to the sample, not to one state of it, so the full second parameters
    // must carry the first pattern's value.
    EXPECT_EQ(model.SecondFullParams().FractionA, model.Params.FractionA);
    const auto has = [&](const std::string& start) {
        return std::any_of(model.ResultLines.begin(), model.ResultLines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("Fraction of A: 0.65"));
    EXPECT_TRUE(has("P(BB): "));
    // Patterns are numbered from 1 for the user: index 1, the glycolated one, is Pattern 2, and
    // index 0 is Pattern 1.
    EXPECT_TRUE(has("Pattern 2 (IS EG), R_wp: "));
    EXPECT_TRUE(has("Pattern 1 (IS air), R_wp: "));
    EXPECT_TRUE(has("    Scale: "));
    EXPECT_TRUE(has("R_wp of both: "));

    // Kept: both curves, each where its pattern is.
    model.KeepBtnClick(host.State, host);
    // Two patterns and two kept curves make four. The first curve is added before the second, so
    // the second is at index 3.
    ASSERT_EQ(host.State.DiffractogramCount, 4);
    EXPECT_EQ(host.State.Diffractograms[3]->SampleName, "Sim. 35% 2-wat smectite in illite R1");
    EXPECT_EQ(host.State.Diffractograms[3]->Counts[500], host.State.SecondSimulatedCurve[500]);

    // The parameters of both patterns make the trip; a file of one turns the second off.
    const std::string two = model.ParamsText(host.State);
    TMixedLayerModel other;
    ASSERT_TRUE(other.Open(host.State, host));
    ASSERT_TRUE(other.LoadParamsText(host.State, host, two));
    EXPECT_TRUE(other.SecondOn);
    EXPECT_EQ(other.SecondParams.B.D001, model.SecondParams.B.D001);
    // Writing the loaded parameters out again must give the same text, which covers every key in
    // it and not just the few fields compared by hand.
    EXPECT_EQ(other.ParamsText(host.State), two);
    model.SecondDiffractogramChange(host.State, host, false);
    EXPECT_EQ(host.State.SecondSimulatedCurveOver, -1);
    ASSERT_TRUE(other.LoadParamsText(host.State, host, model.ParamsText(host.State)));
    EXPECT_FALSE(other.SecondOn);
}

// Keep with both curves when no room is left: one refusal, not one for each curve.
TEST(MixedLayerModel, KeepOfTwoCurvesWithoutRoomIsRefusedOnce) {
    TwoStates t;
    FakeMixedLayerHost& host = t.host;
    TMixedLayerModel& model = t.model;
    while (host.State.DiffractogramCount < MaxDiffractograms)
        host.AddSimulated(t.air);
    // The pattern simulated is the last one; its second the one opened before.
    ASSERT_TRUE(model.Open(host.State, host));
    ASSERT_TRUE(model.SecondDiffractogramChange(host.State, host, true));
    model.EditChange(host.State, host, TMixedLayerEdit::SecondBackground, "50");
    // Without this check, Keep could be refused for a bad parameter, and the single message would
    // say nothing about the missing room.
    ASSERT_EQ(model.Problem, "");
    host.Messages.clear();
    model.KeepBtnClick(host.State, host);
    EXPECT_EQ(host.State.DiffractogramCount, MaxDiffractograms);
    EXPECT_EQ(host.Messages.size(), 1u);
}

TEST(MixedLayerModel, SecondPatternNeedsAnotherPatternOpen) {
    FakeMixedLayerHost host;
    host.AddSimulated(Truth());
    TMixedLayerModel model;
    ASSERT_TRUE(model.Open(host.State, host));
    EXPECT_FALSE(model.SecondDiffractogramChange(host.State, host, true));
    EXPECT_FALSE(model.SecondOn);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, NoSecondDiffractogram);
    // With one pattern open there is no valid second choice, so the index has to stay at -1.
    model.SecondDiffractogramChoose(host.State, host, 0); // the first pattern itself: refused
    EXPECT_EQ(model.SecondDiffractogramIndex, -1);
}

// Closing the pattern a curve is drawn over takes the curve with it: a pattern opened later in
// its place gets no old curve drawn over it, and Keep does not add the old curve.
TEST(MixedLayerModel, ClosingAPatternTakesItsCurveAway) {
    TwoStates t;
    FakeMixedLayerHost& host = t.host;
    TMixedLayerModel& model = t.model;
    ASSERT_TRUE(model.Open(host.State, host)); // over pattern 1, its second pattern 0
    ASSERT_TRUE(model.SecondDiffractogramChange(host.State, host, true));
    ASSERT_FALSE(host.Shown().empty());
    ASSERT_FALSE(host.State.SecondSimulatedCurve.empty());

    // Close removes the current pattern, index 1. The second curve goes as well, although its own
    // pattern 0 is still open, because it belongs to the simulation of the pattern that was
    // closed.
    Close(host.State, host); // the pattern simulated
    EXPECT_TRUE(host.Shown().empty());
    EXPECT_EQ(host.State.SimulatedCurveOver, -1);
    EXPECT_TRUE(host.State.SecondSimulatedCurve.empty()); // the same simulation's

    // The new pattern takes index 1 again. A model that remembered only the index would take it
    // for the old one and draw over it at the next edit.
    host.AddSimulated(Truth()).SampleName = "another sample";
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.5");
    EXPECT_TRUE(host.Shown().empty());
    host.Messages.clear();
    model.KeepBtnClick(host.State, host);
    EXPECT_EQ(host.State.DiffractogramCount, 2);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, SimulatedDiffractogramClosed);
    model.FitBtnClick(host.State, host);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1].Text, SimulatedDiffractogramClosed);

    // Open again: over the new pattern, as on a first opening.
    ASSERT_TRUE(model.Open(host.State, host));
    EXPECT_EQ(host.State.SimulatedCurveOver, 1);
    EXPECT_FALSE(host.Shown().empty());
}

TEST(MixedLayerModel, ClosingTheSecondPatternTakesOnlyTheSecondCurve) {
    TwoStates t;
    FakeMixedLayerHost& host = t.host;
    TMixedLayerModel& model = t.model;
    ASSERT_TRUE(model.Open(host.State, host)); // over pattern 1
    // The added pattern becomes current at index 2, but the model stays with pattern 1, over which
    // it was opened. Closing the current pattern later therefore hits only the second curve.
    host.AddSimulated(t.air).SampleName = "IS air again";
    ASSERT_TRUE(model.SecondDiffractogramChange(host.State, host, true));
    model.SecondDiffractogramChoose(host.State, host, 2);
    ASSERT_EQ(host.State.SecondSimulatedCurveOver, 2);

    Close(host.State, host); // pattern 2, the second one
    EXPECT_TRUE(host.State.SecondSimulatedCurve.empty());
    EXPECT_EQ(host.State.SimulatedCurveOver, 1);

    host.AddSimulated(Truth()).SampleName = "another sample";
    model.EditChange(host.State, host, TMixedLayerEdit::FractionA, "0.6");
    EXPECT_FALSE(host.Shown().empty());
    EXPECT_TRUE(host.State.SecondSimulatedCurve.empty());
    model.KeepBtnClick(host.State, host);
    // Three patterns are open before Keep, so one kept curve makes four; a second curve still held
    // from the closed pattern would make five.
    EXPECT_EQ(host.State.DiffractogramCount, 4); // the first curve only
}

// What the window lets the user change follows the parameters: each rule switched on and off
// through the model's own handlers.
TEST(MixedLayerModel, ControlsAreEnabledByTheParametersTheyServe) {
    TwoStates t;
    FakeMixedLayerHost& host = t.host;
    TMixedLayerModel& model = t.model;
    // The fixture sets R1; starting from R0 shows the P(BB) edit off first, then on at R1 and off
    // again at R3.
    model.Params.Reichweite = 0;
    ASSERT_TRUE(model.Open(host.State, host));
    using E = TMixedLayerEdit;
    const auto enabled = [&](std::initializer_list<E> edits) {
        std::vector<bool> v;
        for (E e : edits)
            v.push_back(model.EditEnabled(e));
        return v;
    };
    EXPECT_TRUE(model.EditEnabled(E::FractionA));
    EXPECT_FALSE(model.EditEnabled(E::JunctionBB));
    model.ReichweiteChange(host.State, host, 1);
    EXPECT_TRUE(model.EditEnabled(E::JunctionBB));
    model.ReichweiteChange(host.State, host, 3);
    EXPECT_FALSE(model.EditEnabled(E::JunctionBB));
    EXPECT_FALSE(model.ActionsEnabled()); // 0.65 of A is too little for R3
    model.ReichweiteChange(host.State, host, 0);
    EXPECT_TRUE(model.ActionsEnabled());

    EXPECT_EQ(enabled({E::MeanLayers, E::Beta2, E::MinLayers}), (std::vector{true, true, true}));
    model.ThicknessModeChange(host.State, host, TThicknessMode::Range);
    // A plain range of thicknesses has no mean or width to set, so only its limits stay open to
    // the user.
    EXPECT_EQ(enabled({E::MeanLayers, E::Beta2, E::MinLayers}), (std::vector{false, false, true}));

    // With auto, the braces give an initializer_list, which is what the lambda takes; its elements
    // live as long as this variable.
    const auto geometry = {E::GoniometerRadius, E::Slit, E::SampleLength};
    EXPECT_EQ(enabled(geometry), (std::vector{false, false, false})); // LB-corrected pattern
    model.IrradiatedLengthChange(host.State, host, true);
    EXPECT_EQ(enabled(geometry), (std::vector{true, true, true}));

    const auto second = {E::SecondD001A, E::SecondD001B, E::SecondScale, E::SecondBackground};
    EXPECT_EQ(enabled(second), (std::vector{false, false, false, false}));
    EXPECT_FALSE(model.SheetEnabled(TMixedLayerSheet::SecondB));
    ASSERT_TRUE(model.SecondDiffractogramChange(host.State, host, true));
    EXPECT_EQ(enabled(second), (std::vector{true, true, true, true}));
    EXPECT_TRUE(model.SheetEnabled(TMixedLayerSheet::SecondB)); // 2-water smectite has both

    // A sheet is chosen only for a mineral with both; otherwise the mineral's own is shown.
    const struct {
        // Sheet is what the test asks for and Shown what must appear. The first two rows ask for
        // the sheet the mineral lacks: illite asked for 1 still shows 0, and talc asked for 0
        // still shows 1.
        int Mineral, Sheet;
        bool Enabled;
        int Shown;
    } sheets[] = {
        {MineralIllite, 1, false, 0}, // dioctahedral only
        {3, 0, false, 1},             // talc: trioctahedral only
        {MineralChlorite, 1, true, 1},
        {MineralGlySmectite, 0, true, 0},
    };
    for (const auto& c : sheets) {
        model.LayerChange(host.State, host, false, c.Mineral);
        model.SheetChange(host.State, host, false, c.Sheet);
        EXPECT_EQ(model.SheetEnabled(TMixedLayerSheet::B), c.Enabled) << c.Mineral;
        EXPECT_EQ(model.SheetShown(TMixedLayerSheet::B), c.Shown) << c.Mineral;
    }
    EXPECT_FALSE(model.SheetEnabled(TMixedLayerSheet::A)); // illite

    model.EditChange(host.State, host, E::Scale, "-1");
    EXPECT_FALSE(model.ActionsEnabled());
    model.EditChange(host.State, host, E::Scale, "1e-4");
    EXPECT_TRUE(model.ActionsEnabled());

    // The slider and the edit say the same fraction.
    model.EditChange(host.State, host, E::FractionA, TMixedLayerModel::FractionTextAt(815));
    // Position 815 gives the text 0.815, and that text gives 815 back, so moving the slider and
    // reading the edit do not drift apart. The top position is written as 1, without decimals.
    EXPECT_EQ(model.EditText(E::FractionA), "0.815");
    EXPECT_EQ(model.FractionPosition(), 815);
    EXPECT_EQ(TMixedLayerModel::FractionTextAt(FractionSteps), "1");

    // The faces of the stacks change the curve and go into the parameter file.
    const auto halves = host.Shown();
    model.FacesChange(host.State, host, TStackFaces::WholeAbove);
    EXPECT_NE(host.Shown(), halves);
    // The line breaks on both sides make sure that the key stands on a line of its own with
    // exactly this value.
    EXPECT_NE(model.ParamsText(host.State).find("\nFaces = whole-above\n"), std::string::npos);

    const auto choices = model.SecondChoices(host.State);
    // The pattern being simulated is left out of the choices. The number in the pair is the index
    // from 0, while the label counts from 1.
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (std::pair<int, std::string>{0, "1: IS air"}));
}

} // namespace
} // namespace dorvane
