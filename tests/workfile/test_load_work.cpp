// Load work: the dialog, the reading rules on hand-written files, every failure and what it
// leaves behind.

#include "WorkFileHost.h"
#include "Workspace.h"

#include "app/ExportInput.h"
#include "core/OpenDiffractogram.h"
#include "core/Radiation.h"
#include "minerals/BuiltInMinerals.h"
#include "state/MenuState.h"
#include "workfile/WorkFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include <string>

namespace dorvane {
namespace {

using test::WorkFileHost;

std::string Fixture(const std::string& name) {
    return std::string(DORVANE_TEST_DATA) + "/" + name;
}

class LoadWork : public ::testing::Test {
  protected:
    LoadWork() { LoadBuiltInMinerals(state.Chart.MineralDatabase); }

    bool Load(const std::string& fixture) {
        host.OpenAnswer = Fixture(fixture);
        return Loadwork1Click(state, host);
    }
    void ExpectNothingOpen() {
        EXPECT_EQ(state.DiffractogramCount, 0);
        for (const auto& d : state.Diffractograms)
            EXPECT_EQ(d, nullptr);
        EXPECT_EQ(state.DescriptionCount, 0);
        EXPECT_EQ(state.Chart.DLines.Count, 0);
        EXPECT_EQ(state.Chart.Phases.Count, 0);
        EXPECT_EQ(state.WorkFileName, "");
        EXPECT_EQ(state.OpenDiffractogram1.Filter, MainWindowOpenFilter);
    }

    TProgramState state;
    WorkFileHost host;
};

TEST_F(LoadWork, RestoresPatternsGridAndViewAndShowsThem) {
    ASSERT_TRUE(Load("two_patterns.dvw"));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(host.OpenFilterShown, WorkFileFilter);
    EXPECT_EQ(state.OpenDiffractogram1.Filter, MainWindowOpenFilter);

    ASSERT_EQ(state.DiffractogramCount, 2);
    const TChart& w = state.Chart;
    EXPECT_EQ(w.PointCount, 5);
    EXPECT_EQ(w.Start2Theta, 2.0);
    EXPECT_EQ(w.End2Theta, 2.08);
    EXPECT_EQ(w.FullMax, 525);
    EXPECT_EQ(w.VisibleMax, 525);
    EXPECT_EQ(w.FirstPoint, 0);
    EXPECT_EQ(w.LastPoint, 4);
    const TDiffractogram& heated = *state.Diffractograms[1];
    EXPECT_EQ(heated.SampleName, "Heated");
    EXPECT_EQ(heated.Offset, 100);
    EXPECT_EQ(heated.PenColor, clRed);
    EXPECT_EQ(heated.Counts[1], 80);
    EXPECT_EQ(heated.Counts[4], 50);
    EXPECT_EQ(heated.SmoothedCounts[2], 400);

    EXPECT_EQ(host.Caption, "Dorvane - two_patterns.dvw - [EG; Heated]");
    EXPECT_EQ(host.StatusText[0], LampByIndex(LampCu).StatusText);
    EXPECT_EQ(host.Checked[Command("Workingarea1")], false);
    EXPECT_EQ(host.Checked[Command("Intensityscale1")], true);
    EXPECT_TRUE(host.Enabled[Command("Savework1")]);
    EXPECT_GE(host.FullRepaints, 1);
    EXPECT_EQ(state.WorkFileName, Fixture("two_patterns.dvw"));
}

TEST_F(LoadWork, ReadsFilesWithChangedHeaderLinesOrLfLineEndsTheSame) {
    ASSERT_TRUE(Load("two_patterns.dvw"));
    const std::string reference = test::WorkFileOf(state);
    for (const char* name : {"changed_header.dvw", "lf_line_ends.dvw"}) {
        SCOPED_TRACE(name);
        TProgramState other;
        WorkFileHost otherHost;
        otherHost.OpenAnswer = Fixture(name);
        ASSERT_TRUE(Loadwork1Click(other, otherHost));
        EXPECT_EQ(test::WorkFileOf(other), reference);
    }
}

TEST_F(LoadWork, DescriptionsKeepTheirRecordsAndOnlyLinesAndLegendsHaveLineStyles) {
    ASSERT_TRUE(Load("ref_line_and_label.dvw"));
    EXPECT_TRUE(host.Messages.empty());
    ASSERT_EQ(state.DescriptionCount, 2);
    const TDescription& line = *state.Descriptions[0];
    EXPECT_EQ(line.Kind, okRefLine);
    EXPECT_EQ(line.TextX, 2.04);
    EXPECT_EQ(line.Alignment, AlignCentred);
    EXPECT_EQ(line.Lines, std::vector<std::string>{"Quartz 3.34"});
    EXPECT_EQ(line.Font, (TFont{"Arial", 9, clBlue, {false, false, true, false}}));
    EXPECT_EQ(line.LineColor, clGray);
    EXPECT_EQ(line.LineStyle, 7);
    const TDescription& label = *state.Descriptions[1];
    EXPECT_EQ(label.Kind, okLabel);
    EXPECT_EQ(label.Alignment, AlignRightOfX);
    EXPECT_EQ(label.Lines, (std::vector<std::string>{"Smectite", "glycolated"}));
    EXPECT_EQ(label.LineColor, 0);
    EXPECT_FALSE(label.Hidden);

    // The series and phases after them are read in step, so nothing was taken out of place.
    ASSERT_EQ(state.Chart.DLines.Count, 1);
    EXPECT_EQ(state.Chart.DLines.BaseD[1], 17.0);
    EXPECT_EQ(state.Chart.DLines.Color[1], clMaroon);
    EXPECT_EQ(state.Chart.DLines.Style[1], 9);
    ASSERT_EQ(state.Chart.Phases.Count, 2);
    EXPECT_EQ(state.Chart.Phases.MineralNo[1],
              state.Chart.MineralDatabase.MineralNumberOf("Quartz"));
    // Mineral names match regardless of letter case.
    EXPECT_EQ(state.Chart.Phases.MineralNo[2],
              state.Chart.MineralDatabase.MineralNumberOf("Calcite"));
    EXPECT_EQ(state.Chart.Phases.Color[1], clLime);
    EXPECT_EQ(state.Chart.Phases.Style[2], 2);
}

TEST_F(LoadWork, AFileEndingAfterTheDescriptionsHasNoSeriesOrPhases) {
    ASSERT_TRUE(Load("ends_after_descriptions.dvw"));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(state.DescriptionCount, 1);
    EXPECT_EQ(state.Chart.DLines.Count, 0);
    EXPECT_EQ(state.Chart.Phases.Count, 0);
}

TEST_F(LoadWork, StyleLinesAddTheStyleTheyNameWhereverTheyStand) {
    ASSERT_TRUE(Load("italic_in_bold_position.dvw"));
    EXPECT_EQ(state.ChartFont, (TFont{"Liberation Serif", 12, clRed, {false, true, false, false}}));
}

TEST_F(LoadWork, APhaseMissingFromTheDatabaseIsReportedAndSkipped) {
    ASSERT_TRUE(Load("missing_phase.dvw"));
    EXPECT_EQ(host.Messages,
              (std::vector<test::ShownMessage>{{"No Nosuchite in the database", "Sorry!"}}));
    ASSERT_EQ(state.Chart.Phases.Count, 2);
    EXPECT_EQ(state.Chart.Phases.Color[2], clNavy);
    EXPECT_EQ(state.DiffractogramCount, 2);
}

TEST_F(LoadWork, Latin1NamesBecomeUtf8) {
    ASSERT_TRUE(Load("latin1_name.dvw"));
    EXPECT_EQ(state.Diffractograms[0]->SampleName, "Pr\u00F3bka \u00B0C");
}

TEST_F(LoadWork, DamagedFilesLeaveNothingOpen) {
    const struct {
        const char* file;
        const char* text;
        const char* title;
    } cases[] = {
        {"count_0.dvw", "Old file format", "Sorry!"},
        {"count_16.dvw", "Old file format", "Sorry!"},
        {"too_many_points.dvw", "Old file format", "Sorry!"},
        {"not_a_number.dvw", "Old file format", "Sorry!"},
        {"descriptions_101.dvw", "Old file format", "Sorry!"},
        {"bad_second_description.dvw", "Old file format", "Sorry!"},
        {"zero_step.dvw", "Out of memory", "Sorry"},
        {"no_such_file.dvw", "File unavailable, might be used by another application", "Caution"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        host.Messages.clear();
        EXPECT_FALSE(Load(c.file));
        ASSERT_EQ(host.Messages.size(), 1u);
        const std::string& text = host.Messages[0].Text;
        EXPECT_EQ(text.substr(0, text.find('\n')), c.text);
        EXPECT_EQ(host.Messages[0].Title, c.title);
        ExpectNothingOpen();
    }
    // A file the system cannot give says why under the designed message.
    EXPECT_TRUE(host.Messages[0].Text.ends_with("no_such_file.dvw: No such file or directory"))
        << host.Messages[0].Text;
    // A folder, a named pipe (which would wait for a writer for ever) and an endless device
    // are no files either; a file over the cap is refused from its size.
    test::TempFolder folder;
    const std::string pipe = (folder / "pipe.dvw").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = (folder / "huge.dvw").string();
    test::WriteBytes(huge, "");
    std::filesystem::resize_file(huge, MaxWorkFileBytes + 1);
    const struct {
        std::string path;
        const char* title;
    } notFiles[] = {{DORVANE_TEST_DATA, "Caution"},
                    {pipe, "Caution"},
                    {"/dev/zero", "Caution"},
                    {huge, "Sorry"}};
    for (const auto& c : notFiles) {
        SCOPED_TRACE(c.path);
        host.Messages.clear();
        host.OpenAnswer = c.path;
        EXPECT_FALSE(Loadwork1Click(state, host));
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Title, c.title);
        ExpectNothingOpen();
    }
    // Too large is said as such, not as a lack of memory.
    EXPECT_EQ(host.Messages[0].Text,
              "This work file is too large to load: work files are loaded up to 64 MiB");
}

TEST_F(LoadWork, AFailureKeepsTheSettingsAlreadyReadButAppliesNoLamp) {
    EXPECT_FALSE(Load("bad_second_description.dvw"));
    ExpectNothingOpen();
    EXPECT_EQ(state.SmoothHalfWidth, 3);
    EXPECT_TRUE(state.WorkingAreaChecked);
    EXPECT_TRUE(host.Checked[Command("Workingarea1")]);
    EXPECT_EQ(state.WorkingArea.MaxIntensity, 450);
    EXPECT_EQ(state.ChartFont.Name, "Liberation Serif");
    EXPECT_EQ(state.TLampIndex, LampCo);
    EXPECT_EQ(state.Chart.Wavelength, LampByIndex(LampCu).Wavelength);
    EXPECT_EQ(host.Caption, "");
    // Nothing is left to save or draw.
    EXPECT_EQ(state.Chart.PointCount, 0);
}

TEST_F(LoadWork, TheWorkingAreaIsTheViewAfterLoading) {
    test::TempFolder folder;
    std::string text = test::ReadBytes(Fixture("two_patterns.dvw"));
    const std::string off = "0.02\r\n0\r\nFALSE\r\n";
    text.replace(text.find(off), off.size(), "0.02\r\n0\r\nTRUE\r\n2.020\r\n2.060\r\n300\r\n");
    test::WriteBytes(folder / "area.dvw", text);
    host.OpenAnswer = (folder / "area.dvw").string();
    ASSERT_TRUE(Loadwork1Click(state, host));
    EXPECT_TRUE(host.Checked[Command("Workingarea1")]);
    EXPECT_EQ(state.Chart.VisibleMin2Theta, 2.02);
    EXPECT_EQ(state.Chart.VisibleMax2Theta, 2.06);
    EXPECT_EQ(state.Chart.VisibleMax, 300);
    EXPECT_EQ(state.Chart.FirstPoint, 1);
    EXPECT_EQ(state.Chart.LastPoint, 3);
}

// The lamp line: an index, and for the other wavelengths the wavelength after it. What this
// program cannot use is Cu, as an unknown index always was.
TEST_F(LoadWork, TheLampLineSetsLampAndWavelength) {
    const struct {
        const char* line;
        int lamp;
        double wavelength;
    } cases[] = {
        {"2", LampCo, 1.79021},       {"2 0.5", LampCo, 1.79021},      {"3", LampMo, 0.71073},
        {"4 9.9", LampCr, 2.291},     {"5 0.4133", LampOther, 0.4133}, {"5  1e-1", LampOther, 0.1},
        {"5", LampCu, 1.5418},        {"5 abc", LampCu, 1.5418},       {"5 0.001", LampCu, 1.5418},
        {"9 0.4133", LampCu, 1.5418}, {"-1", LampCu, 1.5418},
    };
    test::TempFolder folder;
    const std::string original = test::ReadBytes(Fixture("two_patterns.dvw"));
    const std::string data = "80  50  \r\n";
    const size_t lampLine = original.find(data) + data.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = original;
        text.replace(lampLine, 1, c.line);
        test::WriteBytes(folder / "lamp.dvw", text);
        TProgramState fresh;
        LoadBuiltInMinerals(fresh.Chart.MineralDatabase);
        WorkFileHost h;
        h.OpenAnswer = (folder / "lamp.dvw").string();
        ASSERT_TRUE(Loadwork1Click(fresh, h));
        EXPECT_EQ(fresh.TLampIndex, c.lamp);
        EXPECT_EQ(fresh.Chart.Wavelength, c.wavelength);
        EXPECT_EQ(fresh.ChartFont.Size, 10); // the rest of the file reads as before
    }
}

TEST_F(LoadWork, CancellingOrAnOpenWorkChangesNothing) {
    host.OpenAnswer.reset();
    EXPECT_FALSE(Loadwork1Click(state, host));
    EXPECT_EQ(host.OpenFilterShown, WorkFileFilter);
    ExpectNothingOpen();
    EXPECT_TRUE(host.Messages.empty());

    ASSERT_TRUE(Load("two_patterns.dvw"));
    host.OpenFilterShown.clear();
    EXPECT_FALSE(Load("ref_line_and_label.dvw"));
    EXPECT_EQ(host.OpenFilterShown, "");
    EXPECT_EQ(state.DescriptionCount, 0);
}

TEST_F(LoadWork, SeriesAndPhasesLeftFromClosedWorkAreNotKept) {
    state.Chart.DLines.AddDLine(10.0);
    state.Chart.Phases.AddPhase(3);
    ASSERT_TRUE(Load("ref_line_and_label.dvw"));
    EXPECT_EQ(state.Chart.DLines.Count, 1);
    EXPECT_EQ(state.Chart.DLines.BaseD[1], 17.0);
    EXPECT_EQ(state.Chart.Phases.Count, 2);
}

TEST(WorkFileName, OnlyDvwNamesAreWorkFiles) {
    EXPECT_TRUE(IsWorkFileName("/home/a/clay.dvw"));
    EXPECT_TRUE(IsWorkFileName("CLAY.DVW"));
    EXPECT_FALSE(IsWorkFileName("clay.dvw.uxd"));
    EXPECT_FALSE(IsWorkFileName("dvw"));
    EXPECT_FALSE(IsWorkFileName("clay.dv"));
}

TEST(LoadWorkForExport, FillsTheMineralDatabaseAndReportsFailures) {
    TProgramState state;
    std::string message, title;
    ASSERT_TRUE(LoadWorkFileForExport(state, Fixture("missing_phase.dvw"), message, title));
    EXPECT_EQ(state.Chart.MineralDatabase.Count(), BuiltInMineralCount);
    EXPECT_EQ(state.Chart.Phases.Count, 2);
    EXPECT_EQ(message, "No Nosuchite in the database");
    EXPECT_EQ(title, "Sorry!");

    TProgramState other;
    EXPECT_FALSE(LoadWorkFileForExport(other, Fixture("count_16.dvw"), message, title));
    EXPECT_EQ(message, "Old file format");
    EXPECT_EQ(title, "Sorry!");
    EXPECT_EQ(other.DiffractogramCount, 0);

    // The export's input: messages go to its host.
    TProgramState third;
    WorkFileHost host;
    EXPECT_TRUE(OpenInputForExport(third, host, Fixture("missing_phase.dvw")));
    EXPECT_EQ(host.Messages,
              (std::vector<test::ShownMessage>{{"No Nosuchite in the database", "Sorry!"}}));
    EXPECT_EQ(third.DiffractogramCount, 2);

    // A work file comes first: it does not load over open patterns.
    EXPECT_FALSE(LoadWorkFileForExport(state, Fixture("two_patterns.dvw"), message, title));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(state.Chart.Phases.Count, 2);
}

} // namespace
} // namespace dorvane
