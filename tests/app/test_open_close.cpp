// Opening and closing diffractograms: the common grid, stacking, title, menus and messages.

#include "AppTestHost.h"
#include "DiffractogramFiles.h"

#include "app/MainWindowModel.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "interaction/ChartMouse.h"
#include "processing/ComputedDiffractogram.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dorvane {
namespace {

using test::AppTestHost;
using test::PatternFolder;
using test::ShownMessage;

class OpenClose : public ::testing::Test {
  protected:
    PatternFolder folder{"open"};
    TProgramState state;
    AppTestHost host;

    std::string Diffractogram(const std::string& name, int points, int max = 1000,
                              const std::string& start = "2.00") {
        return folder.WriteExDollar(name, start, "0.02", PatternFolder::PeakCounts(points, max));
    }
    bool OpenByDialog(const std::string& path) {
        host.FilesToChoose.push_back(path);
        return Open(state, host);
    }
};

TEST_F(OpenClose, FirstPatternSetsTheGridAndShowsEverything) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("illite A", 1000, 1234)));
    const TChart& w = state.Chart;
    EXPECT_EQ(state.DiffractogramCount, 1);
    EXPECT_EQ(w.PointCount, 1000);
    EXPECT_DOUBLE_EQ(w.Start2Theta, 2.0);
    EXPECT_DOUBLE_EQ(w.Step, 0.02);
    EXPECT_DOUBLE_EQ(w.End2Theta, 999 * 0.02 + 2.0);
    EXPECT_EQ(w.FullMax, 1296); // Round(1234 × 1.05) = Round(1295.7)
    EXPECT_EQ(w.VisibleMax, w.FullMax);
    EXPECT_EQ(w.FirstPoint, 0);
    EXPECT_EQ(w.LastPoint, 999);
    EXPECT_EQ(w.VisiblePoints, 1000);

    const TDiffractogram& d = *state.Diffractograms[0];
    EXPECT_EQ(d.SampleName, "illite A");
    EXPECT_EQ(d.MaxCount, 1234);
    EXPECT_EQ(d.Offset, 0);
    EXPECT_DOUBLE_EQ(d.Scale, 1.0);
    EXPECT_DOUBLE_EQ(d.MultiplyFactor, 1.0);
    EXPECT_EQ(d.SmoothedCounts[400], d.Counts[400]);

    EXPECT_EQ(host.Caption, "Dorvane - [illite A]");
    EXPECT_EQ(host.PanelWidth[ReadOutPanel], ReadOutWidth);
    EXPECT_TRUE(host.Enabled[Command("Close1")]);
    EXPECT_FALSE(host.Enabled[Command("Loadwork1")]);
    EXPECT_EQ(host.LastDialogFilter, MainWindowOpenFilter);
    EXPECT_GE(host.FullRepaints, 1);
    EXPECT_TRUE(host.Messages.empty());
}

// A strip detector's scan: every point is kept, in arrays of the pattern's own length; the own
// formats keep their limit of 4001 points and their 4001 slots.
TEST_F(OpenClose, LongScansOpenWholeAndOwnFormatsKeepTheirLimit) {
    std::vector<int> counts = PatternFolder::PeakCounts(17381, 900);
    counts.back() = 4321;
    ASSERT_TRUE(OpenByDialog(folder.WriteTwoColumns("LaB6", 4.6, 0.0025, counts)));
    const TChart& w = state.Chart;
    EXPECT_EQ(w.PointCount, 17381);
    EXPECT_EQ(w.LastPoint, 17380);
    EXPECT_NEAR(w.End2Theta, 4.6 + 17380 * 0.0025, 1e-9);
    const TDiffractogram& d = *state.Diffractograms[0];
    EXPECT_EQ(SlotCount(d), 17381);
    EXPECT_EQ(d.Counts[17380], 4321);
    EXPECT_EQ(d.SmoothedCounts[17380], 4321);
    EXPECT_TRUE(host.Messages.empty());

    TProgramState own;
    host.FilesToChoose.push_back(Diffractogram("own", 5000));
    ASSERT_TRUE(Open(own, host));
    EXPECT_EQ(own.Chart.PointCount, 4001);
    EXPECT_EQ(SlotCount(*own.Diffractograms[0]), CountSlots);
}

// The radiation a file names becomes the program's: a lamp of the list as that lamp, another
// wavelength as Other; a file that names none leaves the one in use.
TEST_F(OpenClose, TheRadiationAFileNamesBecomesTheProgramsOne) {
    const std::string ras = folder.Path("mo.ras");
    std::ofstream(ras, std::ios::binary)
        << "*RAS_DATA_START\r\n*RAS_HEADER_START\r\n*FILE_SAMPLE \"quartz\"\r\n"
           "*HW_XG_TARGET_NAME \"Mo\"\r\n*HW_XG_WAVE_LENGTH_ALPHA1 \"0.709300\"\r\n"
           "*MEAS_SCAN_START \"10.0\"\r\n*MEAS_SCAN_STEP \"0.01\"\r\n*RAS_HEADER_END\r\n"
           "*RAS_INT_START\r\n10.00 5 1\r\n10.01 9 1\r\n10.02 7 1\r\n*RAS_INT_END\r\n"
           "*RAS_DATA_END\r\n";
    const std::vector<int> counts = PatternFolder::PeakCounts(200, 900);
    const struct {
        std::string file;
        int lamp;
        double wavelength;
        const char* status;
    } cases[] = {
        {ras, LampMo, 0.71073, "Mo lamp"},
        {folder.WriteTwoColumns("LaB6", 1.0, 0.02, counts, {"# Wavelength: 4.133e-11"}), LampOther,
         0.4133, "\u03BB 0.4133 \u00C5"},
        {folder.WriteTwoColumns("plain", 1.0, 0.02, counts), LampFe, 1.93728, "Fe lamp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TProgramState fresh;
        AppTestHost h;
        fresh.TLampIndex = LampFe; // chosen before
        ApplyRadiation(fresh, h);
        h.FilesToChoose.push_back(c.file);
        ASSERT_TRUE(Open(fresh, h));
        EXPECT_EQ(fresh.TLampIndex, c.lamp);
        EXPECT_NEAR(fresh.Chart.Wavelength, c.wavelength, 1e-12);
        EXPECT_EQ(h.StatusText[LampPanel], c.status);
    }
}

TEST_F(OpenClose, CancelledDialogOpensNothing) {
    EXPECT_FALSE(Open(state, host));
    EXPECT_EQ(state.DiffractogramCount, 0);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(OpenClose, CommonPointCountIsTheShorterOneInEitherOrder) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("long", 1000)));
    ASSERT_TRUE(OpenByDialog(Diffractogram("short", 900)));
    EXPECT_EQ(state.Chart.PointCount, 900);
    EXPECT_DOUBLE_EQ(state.Chart.End2Theta, 899 * 0.02 + 2.0);
    EXPECT_EQ(state.Chart.LastPoint, 899);

    CloseAll(state, host);
    ASSERT_TRUE(OpenByDialog(Diffractogram("short", 900)));
    ASSERT_TRUE(OpenByDialog(Diffractogram("long", 1000)));
    EXPECT_EQ(state.Chart.PointCount, 900);
    EXPECT_EQ(host.Caption, "*Dorvane - [short; long]"); // changed since "short" opened
    EXPECT_EQ(host.PanelWidth[ReadOutPanel], ReadOutWidthSeveral);
}

TEST_F(OpenClose, AnotherGridIsRefused) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("first", 500, 1000, "2.000")));
    WorkingAreaClick(state, host);
    ASSERT_TRUE(state.WorkingAreaChecked);

    EXPECT_FALSE(OpenByDialog(Diffractogram("second", 500, 1000, "2.001")));
    EXPECT_EQ(state.DiffractogramCount, 1);
    EXPECT_EQ(host.Messages.back(),
              (ShownMessage{"The diffractogram have another parameters (min 2theta or step size)",
                            "Caution"}));
    EXPECT_FALSE(state.WorkingAreaChecked);
    EXPECT_EQ(host.Caption, "Dorvane - [first]");

    EXPECT_FALSE(OpenByDialog(
        folder.WriteExDollar("third", "2.000", "0.0201", PatternFolder::PeakCounts(500, 900))));
    EXPECT_EQ(state.DiffractogramCount, 1);
}

TEST_F(OpenClose, PatternsAreStackedByAFifthOfTheFirstMaximum) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(OpenByDialog(Diffractogram("p" + std::to_string(i), 300, i == 0 ? 1234 : 500)));
    EXPECT_EQ(state.Diffractograms[1]->Offset, 247); // Round(246.8)
    EXPECT_EQ(state.Diffractograms[2]->Offset, 494); // Round(493.6)
    EXPECT_EQ(state.Diffractograms[3]->Offset, 740); // Round(740.4)
    // The fourth curve tops at 500 + 740; 105 % of it is the top of the chart.
    EXPECT_EQ(state.Chart.FullMax, 1302); // Round(1240 × 1.05)
}

TEST_F(OpenClose, FifteenOpenDisablesOpenUntilOneCloses) {
    const std::string path = Diffractogram("same", 100);
    for (int i = 0; i < MaxDiffractograms; ++i)
        ASSERT_TRUE(OpenByDialog(path));
    EXPECT_FALSE(host.Enabled[Command("Open")]);
    Close(state, host);
    EXPECT_EQ(state.DiffractogramCount, 14);
    EXPECT_TRUE(host.Enabled[Command("Open")]);
}

// A simulated curve kept as a pattern: drawn where the pattern it was made for is, current, and
// refused when fifteen are open.
TEST_F(OpenClose, ComputedPatternJoinsWhereItsModelIsDrawn) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("a", 1000)));
    ASSERT_TRUE(OpenByDialog(Diffractogram("b", 1000)));
    const TDiffractogram& model = *state.Diffractograms[1];
    auto computed = std::make_unique<TDiffractogram>();
    computed->Counts[10] = 77;
    computed->SampleName = "Sim.";
    ASSERT_TRUE(AddComputedDiffractogram(state, host, std::move(computed), 1));
    ASSERT_EQ(state.DiffractogramCount, 3);
    const TDiffractogram& kept = *state.Diffractograms[2];
    EXPECT_EQ(kept.Offset, model.Offset);
    EXPECT_EQ(kept.Scale, model.Scale);
    EXPECT_EQ(kept.SmoothedCounts[10], 77);
    EXPECT_EQ(host.Caption, "*Dorvane - [a; b; Sim.]"); // a change not saved yet

    while (state.DiffractogramCount < MaxDiffractograms)
        ASSERT_TRUE(AddComputedDiffractogram(state, host, std::make_unique<TDiffractogram>(), 0));
    host.Messages.clear();
    EXPECT_FALSE(AddComputedDiffractogram(state, host, std::make_unique<TDiffractogram>(), 0));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "No room for another diffractogram (at most 15 are open)");
    EXPECT_EQ(state.DiffractogramCount, MaxDiffractograms);
}

TEST_F(OpenClose, CloseRemovesTheLastOneOnly) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("one", 400, 1000)));
    ASSERT_TRUE(OpenByDialog(Diffractogram("two", 400, 3000)));
    EXPECT_EQ(state.Chart.FullMax, Round((3000 + 200) * 1.05));
    state.Chart.ZoomToBand(100, 200, 50);
    WorkingAreaClick(state, host);

    Close(state, host);
    EXPECT_EQ(state.DiffractogramCount, 1);
    EXPECT_EQ(state.Diffractograms[1], nullptr);
    EXPECT_EQ(host.Caption, "*Dorvane - [one]"); // fewer points than "one" alone had
    EXPECT_EQ(state.Chart.FullMax, 1050);
    EXPECT_FALSE(state.WorkingAreaChecked);
    // Unzoomed to the whole pattern; the grid stays.
    EXPECT_EQ(state.Chart.FirstPoint, 0);
    EXPECT_EQ(state.Chart.VisibleMax, 1050);
    EXPECT_EQ(state.Chart.PointCount, 400);
}

TEST_F(OpenClose, CloseWithOneOpenIsCloseAll) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("only", 400)));
    state.SmoothHalfWidth = 2;
    state.WorkFileName = "work.dvw";
    state.Interaction.SelectionArmed = true;
    host.StatusText[ReadOutPanel] = "2th: 12.54   d: 7.06   int: 2334"; // the pointer's last place
    const int repaints = host.FullRepaints;

    Close(state, host);
    EXPECT_EQ(state.DiffractogramCount, 0);
    EXPECT_EQ(state.Diffractograms[0], nullptr);
    EXPECT_EQ(state.Chart.PointCount, 0);
    EXPECT_EQ(host.Caption, "Dorvane");
    EXPECT_EQ(state.SmoothHalfWidth, 0);
    EXPECT_TRUE(state.WorkFileName.empty());
    EXPECT_FALSE(state.Interaction.SelectionArmed);
    EXPECT_EQ(host.StatusText[HintPanel], "");
    EXPECT_EQ(host.StatusText[ReadOutPanel], EmptyReadOut); // nothing is left to read out
    EXPECT_GT(host.FullRepaints, repaints);
    EXPECT_TRUE(host.Enabled[Command("Open")]);
    EXPECT_FALSE(host.Enabled[Command("Close1")]);
    EXPECT_FALSE(host.Enabled[Command("Stopmethod1")]);
}

TEST_F(OpenClose, CommandLineOpenHasNoDialogAndTheDoubleClickWording) {
    const std::string path = Diffractogram("my sample", 200);
    const std::string dir = path.substr(0, path.rfind('/'));
    const std::string joined = CommandLineFileName({dir + "/my", "sample.ex$"});
    EXPECT_EQ(joined, path);
    EXPECT_TRUE(OpenFromCommandLine(state, host, joined));
    EXPECT_TRUE(host.LastDialogFilter.empty()); // no dialog was shown
    EXPECT_EQ(host.Caption, "Dorvane - [my sample]");

    EXPECT_FALSE(OpenFromCommandLine(state, host, folder.Path("missing.ex$")));
    EXPECT_EQ(host.Messages.back(),
              (ShownMessage{"This file cannot be opened by double-click\n" +
                                folder.Path("missing.ex$") + ": No such file or directory",
                            "Sorry!"}));
    EXPECT_EQ(state.DiffractogramCount, 1);
}

TEST_F(OpenClose, AFolderOnTheCommandLineIsWhereTheOpenDialogStarts) {
    const std::string file = Diffractogram("in the folder", 200);
    const std::string dir = file.substr(0, file.rfind('/'));
    state.OpenDiffractogram1.InitialDir = "/home/someone";
    EXPECT_FALSE(StartOpenDialogIn(state, file));
    EXPECT_EQ(state.OpenDiffractogram1.InitialDir, "/home/someone");
    EXPECT_TRUE(StartOpenDialogIn(state, dir));
    EXPECT_EQ(state.OpenDiffractogram1.InitialDir, dir);
    EXPECT_EQ(state.DiffractogramCount, 0);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(OpenClose, CommandLineWordsNameOneFileUnlessEachIsAFile) {
    const std::string spaced = Diffractogram("my sample", 200);
    const std::string dir = spaced.substr(0, spaced.rfind('/'));
    const std::string a = Diffractogram("a", 200), b = Diffractogram("b", 200);
    const std::string missing = folder.Path("missing.ex$");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"one file", {a}, {a}},
        {"a name with a blank, unquoted", {dir + "/my", "sample.ex$"}, {spaced}},
        {"two files", {b, a}, {b, a}},
        {"a file and a missing one", {a, missing}, {a + " " + missing}},
        {"a file and a folder", {a, dir}, {a + " " + dir}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineFiles(c.args), c.files) << c.what;
}

TEST_F(OpenClose, AMissingFileChosenInTheDialogIsUnavailable) {
    EXPECT_FALSE(OpenByDialog(folder.Path("missing.ex$")));
    EXPECT_EQ(host.Messages.back(),
              (ShownMessage{"File unavailable, might be used by another application\n" +
                                folder.Path("missing.ex$") + ": No such file or directory",
                            "Caution"}));
}

TEST_F(OpenClose, ALampNamedInTheFileBecomesTheProgramsLamp) {
    ASSERT_TRUE(OpenByDialog(Diffractogram("plain", 300)));
    ASSERT_TRUE(OpenByDialog(
        folder.WriteUxd("cobalt", "Co", 2.0, 0.02, PatternFolder::PeakCounts(300, 800))));
    EXPECT_EQ(state.TLampIndex, LampCo);
    EXPECT_DOUBLE_EQ(state.Chart.Wavelength, 1.79021);
    EXPECT_EQ(host.StatusText[LampPanel], "Co lamp");
    EXPECT_FALSE(host.WindowVisible[RadiationWindowName]);
}

TEST_F(OpenClose, RadiationOkAppliesTheSelectedLamp) {
    WavelengthClick(state, host);
    EXPECT_TRUE(host.WindowVisible[RadiationWindowName]);
    EXPECT_FALSE(host.MainWindowEnabled);
    state.TLampIndex = LampFe;
    ApplyRadiation(state, host);
    EXPECT_DOUBLE_EQ(state.Chart.Wavelength, 1.93728);
    EXPECT_EQ(host.StatusText[LampPanel], "Fe lamp");
    EXPECT_TRUE(host.MainWindowEnabled);
    EXPECT_FALSE(host.WindowVisible[RadiationWindowName]);
}

TEST_F(OpenClose, LongNamesAreCutToFortyCharacters) {
    const std::string name = "\u00e9" + std::string(45, 'x'); // a two-byte first character
    ASSERT_TRUE(OpenByDialog(Diffractogram(name, 100)));
    EXPECT_EQ(state.Diffractograms[0]->SampleName, "\u00e9" + std::string(39, 'x'));
}

TEST_F(OpenClose, APatternOfOnePointIsRefused) {
    EXPECT_FALSE(OpenByDialog(folder.WriteExDollar("single", "2.0", "0.02", {50})));
    EXPECT_EQ(state.DiffractogramCount, 0);
    EXPECT_EQ(host.Messages.back(), (ShownMessage{"Wrong file format", "Sorry!"}));
    EXPECT_FALSE(OpenByDialog(folder.WriteExDollar("flat", "2.0", "0", {50, 60, 70})));
    EXPECT_EQ(state.DiffractogramCount, 0);
}

TEST(Title, ListsTheSampleNamesInOrder) {
    TProgramState s;
    EXPECT_EQ(MainWindowCaption(s), "Dorvane");
    for (const char* name : {"illite A", "illite B"}) {
        s.Diffractograms[s.DiffractogramCount] = std::make_unique<TDiffractogram>();
        s.Diffractograms[s.DiffractogramCount++]->SampleName = name;
    }
    EXPECT_EQ(MainWindowCaption(s), "Dorvane - [illite A; illite B]");
}

TEST(WindowSize, SnapsBackToTheMinimum) {
    EXPECT_EQ(EnforceMinimumSize({300, 150}), (TWindowSize{400, 200}));
    EXPECT_EQ(EnforceMinimumSize({544, 150}), (TWindowSize{544, 200}));
    EXPECT_EQ(EnforceMinimumSize({544, 375}), (TWindowSize{544, 375}));
}

} // namespace
} // namespace dorvane
