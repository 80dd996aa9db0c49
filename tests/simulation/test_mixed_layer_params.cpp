/*
 * Checks that the key = value text of a simulation survives writing and reading, that bad text is
 * refused with an exact message, and that the simulate command turns such a text into a curve
 * file. Text from FormatMixedLayerParams goes through ParseMixedLayerParams and is written again,
 * so the two are tested against each other. An empty Error string means success, and tests check
 * it before they use parsed values. The later tests run RunSimulateCommand on real files in a
 * temporary folder and look at its return code, its message and what is left on the disk.
 */
#include "simulation/MixedLayerParamsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

// The long decimals and the tiny scale would show a writer that rounds. Reichweite 1 goes with the
// low fraction of A because R2 and R3 would refuse it: they need at least 0.6667 and 0.75.
TMixedLayerParams Unusual() {
    TMixedLayerParams p;
    p.A = {MineralChlorite, 1, 14.25};
    p.B = {MineralTwoWaterSmectite, 1, 15.1};
    p.FractionA = 0.123456789;
    p.Reichweite = 1;
    p.JunctionBB = 0.25;
    p.Thickness = {TThicknessMode::Range, 7.5, 0.45, 3, 17};
    p.Unit = TLayerUnit::SplitInterlayer;
    p.Faces = TStackFaces::WholeAbove;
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
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the text starts with the header.
    EXPECT_EQ(text.rfind(MixedLayerParamsHeader, 0), 0u);
    const TParsedMixedLayerParams back = ParseMixedLayerParams(text);
    ASSERT_EQ(back.Error, "");
    // Written again, the same text: every field made the trip.
    EXPECT_EQ(FormatMixedLayerParams(back.Params, back.Grid), text);
    // The text comparison alone would miss a loss in the first writing: a fraction rounded to
    // 0.1235 would give the same text twice. Comparing the double itself catches that.
    EXPECT_EQ(back.Params.FractionA, p.FractionA);
    EXPECT_EQ(back.Grid.PointCount, 777);
    // The Reichweite value is read in either case but written with a capital R. The fraction 0.8
    // is there because the default need not satisfy the R2 and R3 minimums.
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
    // One input covers a comment line, CRLF line ends, an empty line, blanks around key and value,
    // an equals sign without blanks, and keys in the wrong case.
    const TParsedMixedLayerParams r =
        ParseMixedLayerParams("# comment\r\n\r\n  layerb = Illite \r\nFRACTIONA=0.25\n");
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Params.B.Mineral, MineralIllite);
    EXPECT_EQ(r.Params.FractionA, 0.25);
    // LayerA is not in the text, so it must keep the value of a default-constructed parameter set.
    EXPECT_EQ(r.Params.A.Mineral, TMixedLayerParams{}.A.Mineral);
}

// Every caption of the structure table names its layer; the vermiculite reads in its own
// spelling as well as the table's.
TEST(MixedLayerParamsFile, EveryLayerNameReadsAndVermiculiteInBothSpellings) {
    // The loop index doubles as the expected mineral, so the order of MineralItems must match the
    // mineral constants. Inserting an entry in one and not the other breaks this.
    for (int i = 0; i < MineralItemCount; ++i) {
        const TParsedMixedLayerParams r = ParseMixedLayerParams(
            std::string("LayerA = ") + MineralItems[i].Caption + "\nLayerB = illite\n");
        EXPECT_EQ(r.Error, "") << MineralItems[i].Caption;
        EXPECT_EQ(r.Params.A.Mineral, i) << MineralItems[i].Caption;
    }
    for (const char* spelling : {"Mg-vermiculite", "mg-VERMICULITE", "Mg-vermiculate"}) {
        const TParsedMixedLayerParams r =
            ParseMixedLayerParams(std::string("LayerB = ") + spelling + "\n");
        EXPECT_EQ(r.Error, "") << spelling;
        EXPECT_STREQ(MineralItems[r.Params.B.Mineral].Caption, "Mg-vermiculate") << spelling;
    }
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
    // Starting from a copy leaves the shared values equal; the assignments below touch only values
    // that the second pattern may hold for itself.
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
    // Error is empty for a file of one pattern too, so the has_value check above must come before
    // this dereference. The expression &*back.Second turns the optional into the pointer the
    // writer takes.
    EXPECT_EQ(FormatMixedLayerParams(back.Params, back.Grid, &*back.Second), text);
    EXPECT_EQ(back.Second->B.Mineral, MineralOneWaterSmectite);
    EXPECT_EQ(back.Second->B.D001, 12.45);
    EXPECT_EQ(back.Second->FractionA, p.FractionA);
    EXPECT_EQ(back.Second->Thickness.MaxLayers, 17);
    EXPECT_FALSE(back.Second->IrradiatedLength);
    // Reading the second pattern's keys must not leak into the first: written alone, the first
    // gives the same text as if there had been no second.
    EXPECT_EQ(FormatMixedLayerParams(back.Params, back.Grid), FormatMixedLayerParams(p, grid));

    EXPECT_FALSE(ParseMixedLayerParams(FormatMixedLayerParams(p, grid)).Second.has_value());
    // Only the mineral given: its table d001, the rest the first pattern's.
    const TParsedMixedLayerParams brief =
        ParseMixedLayerParams("Background = 90\nSecondLayerB = 2-wat smectite\n");
    // Background 90 belongs to the first pattern, and the second takes it over because the text
    // gives it no background of its own.
    ASSERT_EQ(brief.Error, "");
    ASSERT_TRUE(brief.Second.has_value());
    EXPECT_EQ(brief.Second->B.Mineral, MineralTwoWaterSmectite);
    EXPECT_EQ(brief.Second->B.D001, MineralItems[MineralTwoWaterSmectite].D001);
    EXPECT_EQ(brief.Second->Background, 90.0);

    struct Case {
        const char* Text;
        const char* Error;
    };
    // An out-of-range d001 of 70 is noticed only in the check after reading, so its message names
    // the second pattern instead of a line. A wrong name or key is refused at its line.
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
    // Passing the same set as the second pattern makes the writer put out the second pattern's
    // keys as well, which the loop below expects to find.
    const std::string text = FormatMixedLayerParams(p, grid, &p);
    size_t at = 0;
    for (const TMixedLayerParamsKey& key : MixedLayerParamsKeys()) {
        // The newline in front keeps LayerB from matching inside SecondLayerB. Searching from the
        // previous hit enforces the table's order, and moving one character past the new hit lets
        // the next search look for a repeated key.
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
        // The bounds themselves are tried only where the range is open there. Otherwise -HUGE_VAL
        // fills the slot and the isfinite check skips it, as it does for a side without a finite
        // bound.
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
        // The defaults, with an ordinary grid, must lie inside the ranges, or a file that leaves
        // keys out could be refused.
        EXPECT_TRUE(range.Holds(key.Get(TMixedLayerParams{}, TGrid{0.0, 0.02, 1401}))) << key.Name;
    }
}

// The counts read back as the same doubles, the small ones far from the peaks included, each in
// its shortest text (0.1 + 0.2 needs all seventeen digits, 3e-7 one); 2θ keeps its four
// decimals.
TEST(MixedLayerParamsFile, CurveTextReadsBackToTheSameCounts) {
    const TGrid grid{2.0, 0.02, 6, 1.5418};
    const std::vector<double> counts = {1234.5, 0.1 + 0.2, 3.0e-7, 1.0 / 3.0, 0.0, 6.02214076e23};
    const std::string xy = FormatXy(grid, counts);
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // the first two lines are compared as text.
    EXPECT_EQ(xy.substr(0, xy.find('\n', xy.find('\n') + 1)),
              "2.0000 1234.5\n2.0200 0.30000000000000004");
    std::istringstream in(xy);
    std::string twoTheta, text;
    for (double expected : counts) {
        ASSERT_TRUE(in >> twoTheta >> text);
        // The comparison is exact, without a tolerance: one lost digit in 0.30000000000000004
        // would give a different double.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), expected) << text;
    }
    EXPECT_EQ(FormatCsv(grid, {3.0e-7}), "2theta,counts\n2.0000,3e-07\n");
}

// Counts below the smallest normal double (a scale of 5e-324) are written as 0: a reader takes
// "5e-324" as out of range, so the file would not read back.
TEST(MixedLayerParamsFile, CountsTooSmallToReadBackAreWrittenAsZero) {
    const TGrid grid{2.0, 0.02, 3, 1.5418};
    // The smallest normal double is about 2.225e-308, so 2.3e-308 is just large enough to be kept.
    // The negative value becomes a plain 0 without a sign.
    EXPECT_EQ(FormatXy(grid, {5e-324, -1e-310, 2.3e-308}), "2.0000 0\n2.0200 0\n2.0400 2.3e-308\n");
}

TEST(MixedLayerParamsFile, SimulateCommandWritesTheCurve) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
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
    // The expected curve is computed directly from the parameters in memory, so a match also shows
    // that they came through the file unchanged.
    sim.Simulate(p, grid, expected);
    double twoTheta = 0.0, counts = 0.0;
    int n = 0;
    while (in >> twoTheta >> counts) {
        // Stops the test before expected[n] could be read past its end if the file held too many
        // lines.
        ASSERT_LT(n, grid.PointCount);
        EXPECT_NEAR(twoTheta, 4.0 + n * 0.05, 1e-9);
        EXPECT_EQ(counts, expected[n]); // every digit that tells the double apart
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
    // This must come before the next Simulate call, which overwrites expected with the second
    // pattern's curve.
    EXPECT_EQ(counts, expected[0]);
    sim.Simulate(air, grid, expected);
    std::ifstream second(dir / "b.csv");
    std::string header, line;
    ASSERT_TRUE(std::getline(second, header) && std::getline(second, line));
    // The .csv output starts with a header line, while the .xy output above begins directly with
    // numbers.
    EXPECT_EQ(header, "2theta,counts");
    EXPECT_EQ(std::stod(line.substr(line.find(',') + 1)), expected[0]);

    EXPECT_EQ(RunSimulateCommand((dir / "missing.txt").string(), (dir / "o.xy").string(), error),
              1);
    EXPECT_EQ(error, "Cannot read " + (dir / "missing.txt").string());
    { std::ofstream(dir / "bad.txt") << "Lp = Lp7\n"; }
    EXPECT_EQ(RunSimulateCommand((dir / "bad.txt").string(), (dir / "o.xy").string(), error), 1);
    EXPECT_EQ(error, (dir / "bad.txt").string() + ": line 1: \"Lp7\" is not a value of Lp");
    // Neither failed run may leave an output behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.xy"));
    // The folder "no" does not exist, and the command reports that instead of creating it.
    EXPECT_EQ(RunSimulateCommand((dir / "p.txt").string(), (dir / "no" / "o.xy").string(), error),
              1);
    EXPECT_EQ(error,
              "Cannot write " + (dir / "no" / "o.xy").string() + ": No such file or directory");
    std::filesystem::remove_all(dir);
}

// Gives each test a new folder with a valid parameter file and an output file that already holds a
// known line, so a test can tell whether a refused run touched the earlier curve.
class SimulateFiles : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/dorvane-simulate-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        params = (dir / "p.txt").string();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a command reads it.
        std::ofstream(params) << FormatMixedLayerParams(TMixedLayerParams{}, {4.0, 0.05, 21});
        out = (dir / "out.xy").string();
        std::ofstream(out) << "the earlier curve\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Reads only the first line of the output. A missing or emptied file gives an empty string,
    // which also differs from the known line.
    std::string Earlier() const {
        std::ifstream in(out);
        std::string line;
        std::getline(in, line);
        return line;
    }
    std::filesystem::path dir;
    std::string params, out;
};

// Each of these once wrote stack memory, "-nan" or "inf" into the curve and exited 0.
TEST_F(SimulateFiles, ParametersNoCurveCanHoldAreRefusedAndNothingIsWritten) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"Background = 1e60", "Background must lie between -2147483647 and 2147483647"},
        {"Scale = 1e50", "The simulated counts exceed the 2147483647 a pattern holds: lower the "
                         "scale or the background"},
        {"Scale = 1e308", "The simulated counts exceed the 2147483647 a pattern holds: lower the "
                          "scale or the background"},
        {"Wavelength = 5e-324", "Wavelength must lie between 0.01 and 10 A"},
        {"Wavelength = 1e300", "Wavelength must lie between 0.01 and 10 A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Opening the stream truncates the file, so nothing of the previous case remains. The
        // message checked below carries the path but no line number, since these values are
        // readable numbers and fail later checks.
        std::ofstream(params) << "Points = 21\n" << c.line << "\n";
        std::string error;
        EXPECT_EQ(RunSimulateCommand(params, out, error), 1);
        EXPECT_EQ(error, params + ": " + c.message);
        EXPECT_EQ(Earlier(), "the earlier curve");
    }
    // At the limits, every count written is a finite number.
    std::ofstream(params) << "Points = 21\nBackground = 2147483647\nScale = 0\n";
    std::string error;
    ASSERT_EQ(RunSimulateCommand(params, out, error), 0) << error;
    std::ifstream in(out);
    double angle = 0, counts = 0;
    int n = 0;
    while (in >> angle >> counts) {
        // With a scale of 0 only the background is left, so the curve is flat at exactly the
        // largest background allowed.
        EXPECT_EQ(counts, 2147483647.0);
        ++n;
    }
    // Text such as "inf" or "-nan" would stop the extraction early, so the full count of 21 also
    // proves that the numbers were finite.
    EXPECT_EQ(n, 21);
}

// The parameter file is read and the curve written only as regular files, through the safe
// reading and the safe save: a named pipe once blocked for ever, a folder aborted the program,
// /dev/zero grew until memory ran out.
TEST_F(SimulateFiles, OnlyRegularFilesAreReadAndWritten) {
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.txt").string();
    // One byte over the limit, and a single comment line, so only the size can be the reason for
    // the refusal.
    std::ofstream(huge) << std::string(MaxParamsFileBytes + 1, '#');
    const struct {
        std::string path;
        std::string error;
    } reads[] = {
        {pipe, "Cannot read " + pipe + ": it is not a regular file (a named pipe or a device)"},
        {dir.string(),
         "Cannot read " + dir.string() + ": it is not a regular file (a named pipe or a device)"},
        {"/dev/zero", "Cannot read /dev/zero: it is not a regular file (a named pipe or a device)"},
        {huge, huge + " is not a parameter file: it is larger than 64 KiB"},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(RunSimulateCommand(c.path, out, error), 1);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Earlier(), "the earlier curve");
    }
    const std::string loop = (dir / "loop.xy").string();
    // The link points to itself, so following it never reaches a file.
    std::filesystem::create_symlink(loop, loop);
    const struct {
        std::string path;
        std::string reason;
    } writes[] = {
        {pipe, "it is not a regular file (a named pipe or a device)"},
        {dir.string(), "it is a folder"},
        {loop, "its symbolic links loop, so they name no file"},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(RunSimulateCommand(params, c.path, error), 1);
        EXPECT_EQ(error, "Cannot write " + c.path + ": " + c.reason);
    }
    // A save that simply renamed a new file over the path would have replaced the pipe or the
    // link; both must still be what they were.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
    // A good run replaces the earlier curve whole and leaves no temporary file.
    std::string error;
    // The parameter file is still the valid one from SetUp, because this test changes only other
    // paths.
    ASSERT_EQ(RunSimulateCommand(params, out, error), 0) << error;
    EXPECT_NE(Earlier(), "the earlier curve");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 5); // p.txt, out.xy, pipe, huge.txt, loop.xy and nothing else
}

} // namespace
} // namespace dorvane
