#include "simulation/MixedLayerParamsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dorvane {
namespace {

TMixedLayerParams Unusual() {
    TMixedLayerParams p;
    p.A = {MineralChlorite, 1, 14.25};
    p.B = {MineralTwoWaterSmectite, 1, 15.1};
    p.FractionA = 0.123456789;
    p.Reichweite = 1;
    p.JunctionBB = 0.25;
    p.Thickness = {TThicknessMode::Range, 7.5, 0.45, 3, 17};
    p.Unit = TLayerUnit::SplitInterlayer;
    p.Lp = TLpOption::Lp3;
    p.IrradiatedLength = true;
    p.Geometry = {18.5, 0.5, 2.5};
    p.Scale = 3.25e-5;
    p.Background = -12.5;
    return p;
}

TEST(MixedLayerParamsFile, WhatIsWrittenReadsBackTheSame) {
    const TMixedLayerParams p = Unusual();
    const TGrid grid{3.01, 0.015, 777, 1.79021};
    const std::string text = FormatMixedLayerParams(p, grid);
    EXPECT_EQ(text.rfind(MixedLayerParamsHeader, 0), 0u);
    const TParsedMixedLayerParams back = ParseMixedLayerParams(text);
    ASSERT_EQ(back.Error, "");
    // Written again, the same text: every field made the trip.
    EXPECT_EQ(FormatMixedLayerParams(back.Params, back.Grid), text);
    EXPECT_EQ(back.Params.FractionA, p.FractionA);
    EXPECT_EQ(back.Grid.PointCount, 777);
    const TParsedMixedLayerParams r2 = ParseMixedLayerParams("Reichweite = r2\nFractionA = 0.8\n");
    ASSERT_EQ(r2.Error, "");
    EXPECT_EQ(r2.Params.Reichweite, 2);
    const TParsedMixedLayerParams r3 = ParseMixedLayerParams("Reichweite = R3\nFractionA = 0.8\n");
    ASSERT_EQ(r3.Error, "");
    EXPECT_EQ(r3.Params.Reichweite, 3);
    EXPECT_NE(FormatMixedLayerParams(r3.Params, r3.Grid).find("Reichweite = R3\n"),
              std::string::npos);
}

TEST(MixedLayerParamsFile, KeysAreOptionalAndCaseFree) {
    const TParsedMixedLayerParams r =
        ParseMixedLayerParams("# comment\r\n\r\n  layerb = Illite \r\nFRACTIONA=0.25\n");
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Params.B.Mineral, MineralIllite);
    EXPECT_EQ(r.Params.FractionA, 0.25);
    EXPECT_EQ(r.Params.A.Mineral, TMixedLayerParams{}.A.Mineral);
}

TEST(MixedLayerParamsFile, RefusalsNameTheLine) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"FractionA = 0.5\nColour = red\n", "line 2: unknown key \"Colour\""},
        {"FractionA = half\n", "line 1: \"half\" is not a value of FractionA"},
        {"Reichweite = R4\n", "line 1: \"R4\" is not a value of Reichweite"},
        {"Reichweite = R3\nFractionA = 0.7\n",
         "R3 needs at least three A for every B: fraction of A from 0.75"},
        {"Reichweite = R2\nFractionA = 0.6\n",
         "R2 needs at least two A for every B: fraction of A from 0.6667"},
        {"LayerA = mica\n", "line 1: \"mica\" is not a value of LayerA"},
        {"Scale = 1\nscale = 2\n", "line 2: \"scale\" given twice"},
        {"\n\nFractionA 0.5\n", "line 3: expected key = value"},
        {"FractionA = 1.5\n", "Fraction of A must lie between 0 and 1"},
        {"Points = 0\n", "No pattern grid"},
        {"Points = 100000000\n", "Points must not exceed 100000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMixedLayerParams(c.Text).Error, c.Error) << c.Text;
}

// The air-dried pattern beside the glycolated one: its own keys make the trip, the shared
// values stay the first pattern's, and a file without them is one of one pattern.
TEST(MixedLayerParamsFile, TheSecondPatternOfTheSampleReadsBack) {
    const TMixedLayerParams p = Unusual();
    TMixedLayerParams second = p;
    second.A.D001 = 14.3;
    second.B = {MineralOneWaterSmectite, 0, 12.45};
    second.Scale = 7.5e-6;
    second.Background = 40.25;
    second.IrradiatedLength = false;
    const TGrid grid{3.01, 0.015, 777, 1.79021};
    const std::string text = FormatMixedLayerParams(p, grid, &second);
    const TParsedMixedLayerParams back = ParseMixedLayerParams(text);
    ASSERT_EQ(back.Error, "");
    ASSERT_TRUE(back.Second.has_value());
    EXPECT_EQ(FormatMixedLayerParams(back.Params, back.Grid, &*back.Second), text);
    EXPECT_EQ(back.Second->B.Mineral, MineralOneWaterSmectite);
    EXPECT_EQ(back.Second->B.D001, 12.45);
    EXPECT_EQ(back.Second->FractionA, p.FractionA);
    EXPECT_EQ(back.Second->Thickness.MaxLayers, 17);
    EXPECT_FALSE(back.Second->IrradiatedLength);
    EXPECT_EQ(FormatMixedLayerParams(back.Params, back.Grid), FormatMixedLayerParams(p, grid));

    EXPECT_FALSE(ParseMixedLayerParams(FormatMixedLayerParams(p, grid)).Second.has_value());
    // Only the mineral given: its table d001, the rest the first pattern's.
    const TParsedMixedLayerParams brief =
        ParseMixedLayerParams("Background = 90\nSecondLayerB = 2-wat smectite\n");
    ASSERT_EQ(brief.Error, "");
    ASSERT_TRUE(brief.Second.has_value());
    EXPECT_EQ(brief.Second->B.Mineral, MineralTwoWaterSmectite);
    EXPECT_EQ(brief.Second->B.D001, MineralItems[MineralTwoWaterSmectite].D001);
    EXPECT_EQ(brief.Second->Background, 90.0);

    struct Case {
        const char* Text;
        const char* Error;
    };
    for (const Case& c :
         {Case{"SecondD001B = 70\n",
               "second pattern: Layer thickness d001 must lie between 5 and 50 A"},
          Case{"SecondLayerB = mica\n", "line 1: \"mica\" is not a value of SecondLayerB"},
          Case{"SecondColour = red\n", "line 1: unknown key \"SecondColour\""}})
        EXPECT_EQ(ParseMixedLayerParams(c.Text).Error, c.Error) << c.Text;
}

// Every key of the table: a value just outside its range is refused once the file is read, and
// the writer writes every key once, in the table's order.
TEST(MixedLayerParamsFile, EveryKeyIsWrittenOnceAndHeldToItsRange) {
    const TMixedLayerParams p = Unusual();
    const TGrid grid{3.01, 0.015, 777, 1.79021};
    const std::string text = FormatMixedLayerParams(p, grid, &p);
    size_t at = 0;
    for (const TMixedLayerParamsKey& key : MixedLayerParamsKeys()) {
        const size_t found = text.find("\n" + std::string(key.Name) + " = ", at);
        ASSERT_NE(found, std::string::npos) << key.Name;
        at = found + 1;
        EXPECT_EQ(text.find("\n" + std::string(key.Name) + " = ", at), std::string::npos);
    }
    for (const TMixedLayerParamsKey& key : MixedLayerParamsKeys()) {
        const TValueRange& range = key.Range;
        if (key.Value != TParamsValue::Real && key.Value != TParamsValue::Integer) continue;
        // The geometry counts only with the irradiated length.
        const std::string context = "IrradiatedLength = yes\n";
        for (const double outside :
             {range.Min - 1.0, range.Max + 1.0, range.OpenMin ? range.Min : -HUGE_VAL,
              range.OpenMax ? range.Max : -HUGE_VAL}) {
            if (!std::isfinite(outside)) continue;
            const std::string line =
                std::string(key.Name) + " = " +
                (key.Value == TParamsValue::Integer ? std::to_string(int(outside))
                                                    : std::to_string(outside));
            EXPECT_NE(ParseMixedLayerParams(context + line + "\n").Error, "") << line;
        }
        EXPECT_TRUE(range.Holds(key.Get(TMixedLayerParams{}, TGrid{0.0, 0.02, 1401}))) << key.Name;
    }
}

TEST(MixedLayerParamsFile, SimulateCommandWritesTheCurve) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("dorvane-simulate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const TGrid grid{4.0, 0.05, 21, 1.5418};
    TMixedLayerParams p;
    p.Scale = 1e-3;
    p.Background = 10;
    { std::ofstream(dir / "p.txt") << FormatMixedLayerParams(p, grid); }
    std::string error;
    ASSERT_EQ(RunSimulateCommand((dir / "p.txt").string(), (dir / "out.xy").string(), error), 0)
        << error;
    std::ifstream in(dir / "out.xy");
    std::vector<double> expected;
    TMixedLayerSimulator sim;
    sim.Simulate(p, grid, expected);
    double twoTheta = 0.0, counts = 0.0;
    int n = 0;
    while (in >> twoTheta >> counts) {
        ASSERT_LT(n, grid.PointCount);
        EXPECT_NEAR(twoTheta, 4.0 + n * 0.05, 1e-9);
        EXPECT_NEAR(counts, expected[n], 5e-4);
        ++n;
    }
    EXPECT_EQ(n, grid.PointCount);

    // The second pattern's curve to a second file, refused when the file has none.
    EXPECT_EQ(RunSimulateCommand((dir / "p.txt").string(), (dir / "a.xy").string(), error,
                                 (dir / "b.xy").string()),
              1);
    EXPECT_EQ(error, (dir / "p.txt").string() + ": no second pattern to write to " +
                         (dir / "b.xy").string());
    TMixedLayerParams air = p;
    air.B = {MineralTwoWaterSmectite, 0, 15.0};
    air.Background = 3;
    { std::ofstream(dir / "two.txt") << FormatMixedLayerParams(p, grid, &air); }
    ASSERT_EQ(RunSimulateCommand((dir / "two.txt").string(), (dir / "a.xy").string(), error,
                                 (dir / "b.csv").string()),
              0)
        << error;
    std::ifstream first(dir / "a.xy");
    ASSERT_TRUE(first >> twoTheta >> counts);
    EXPECT_NEAR(counts, expected[0], 5e-4);
    sim.Simulate(air, grid, expected);
    std::ifstream second(dir / "b.csv");
    std::string header, line;
    ASSERT_TRUE(std::getline(second, header) && std::getline(second, line));
    EXPECT_EQ(header, "2theta,counts");
    EXPECT_NEAR(std::stod(line.substr(line.find(',') + 1)), expected[0], 5e-4);

    EXPECT_EQ(RunSimulateCommand((dir / "missing.txt").string(), (dir / "o.xy").string(), error),
              1);
    EXPECT_EQ(error, "Cannot read " + (dir / "missing.txt").string());
    { std::ofstream(dir / "bad.txt") << "Lp = Lp7\n"; }
    EXPECT_EQ(RunSimulateCommand((dir / "bad.txt").string(), (dir / "o.xy").string(), error), 1);
    EXPECT_EQ(error, (dir / "bad.txt").string() + ": line 1: \"Lp7\" is not a value of Lp");
    EXPECT_FALSE(std::filesystem::exists(dir / "o.xy"));
    EXPECT_EQ(RunSimulateCommand((dir / "p.txt").string(), (dir / "no" / "o.xy").string(), error),
              1);
    EXPECT_EQ(error, "Cannot write " + (dir / "no" / "o.xy").string());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace dorvane
