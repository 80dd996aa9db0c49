// Export data: the ".xy" and ".csv" texts, what the dialog's types write, and files read back.

#include "AppTestHost.h"
#include "DiffractogramFiles.h"

#include "app/MainWindowModel.h"
#include "core/OpenDiffractogram.h"
#include "output/DataExport.h"
#include "output/DiffractogramData.h"
#include "processing/Smoothing.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace dorvane {
namespace {

using test::AppTestHost;
using test::PatternFolder;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Answers the Export data dialog with a name and a type.
class DataDialog : public TPictureSaveDialog {
  public:
    std::string Answer;
    int Type = 1;
    std::string Proposed; // what the dialog was offered
    bool Execute(const std::string&, std::string& fileName, int& type) override {
        Proposed = fileName;
        if (Answer.empty()) return false;
        fileName = Answer;
        type = Type;
        return true;
    }
};

TEST(DataText, XyHasAHeaderThenOneExactLinePerPoint) {
    const std::vector<int32_t> values = {10, -3, 2147483647};
    TDataHeader header{"illite\nA", "Co", 1.79021, {"5-point moving average", "cut off"}};
    const auto lines = Lines(XyText({2.005, 0.1, 3}, header, values));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "# Dorvane data export");
    EXPECT_EQ(lines[1], "# sample: illite A"); // a name never breaks the header
    EXPECT_EQ(lines[2], "# wavelength: 1.79021 A (Co)");
    EXPECT_EQ(lines[3], "# processing: 5-point moving average, cut off");
    EXPECT_EQ(lines[4], "# 2theta counts");
    // The program's own angle of each point, written so that it reads back the same.
    EXPECT_EQ(lines[5], "2.005 10");
    EXPECT_EQ(std::stod(lines[6].substr(0, lines[6].find(' '))), 2.005 + 1 * 0.1);
    EXPECT_EQ(lines[6].substr(lines[6].find(' ')), " -3");
    EXPECT_EQ(lines[7], "2.205 2147483647");
}

TEST(DataText, CsvColumnsAreNamedBySampleAndKeptApart) {
    const std::vector<int32_t> a = {1, 2, 3}, b = {4, 5}, c = {7, 8, 9};
    const std::string text = CsvText({2.0, 0.02, 3}, {{"EG, 2 h", a}, {"EG, 2 h", b}, {"", c}});
    // The shortest pattern bounds the rows; equal names get a number; no name is "counts".
    EXPECT_EQ(text, "2theta,\"EG, 2 h\",\"EG, 2 h (2)\",counts\n2,1,4,7\n2.02,2,5,8\n");
}

TEST(DataText, CsvFieldsAreQuotedAndNeverFormulas) {
    const std::pair<std::string, std::string> cases[] = {
        {"illite", "illite"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-glycol", "'-glycol"},
        {"@sum", "'@sum"},
        {"", ""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

TEST(DataText, FormatFollowsTheExtensionInAnyCase) {
    TDataFormat f = TDataFormat::Csv;
    EXPECT_TRUE(DataFormatOfFileName("a.XY", f));
    EXPECT_EQ(f, TDataFormat::Xy);
    EXPECT_TRUE(DataFormatOfFileName("a.Csv", f));
    EXPECT_EQ(f, TDataFormat::Csv);
    EXPECT_FALSE(DataFormatOfFileName("a.xyz", f));
    EXPECT_FALSE(DataFormatOfFileName("xy", f));
    EXPECT_EQ(WithDataExtension("run", TDataFormat::Xy), "run.xy");
    EXPECT_EQ(WithDataExtension("run.XY", TDataFormat::Xy), "run.XY");
    EXPECT_EQ(WithDataExtension("run.xy", TDataFormat::Csv), "run.xy.csv");
}

class ExportData : public ::testing::Test {
  protected:
    PatternFolder folder{"export-data"};
    TProgramState state;
    AppTestHost host;
    DataDialog dialog;

    void OpenPattern(const std::string& name, int points, int max) {
        host.FilesToChoose.push_back(
            folder.WriteExDollar(name, "2.00", "0.02", PatternFolder::PeakCounts(points, max)));
        ASSERT_TRUE(Open(state, host));
    }
    // Reads a written file back as File › Open would.
    std::vector<int32_t> ReadBack(const std::string& path, TDiffractogramHeader& header) {
        std::vector<int32_t> values(CountSlots, 0);
        TOpenDiffractogram reader;
        reader.FileName = path;
        test::RecordingUiHost quiet;
        const auto read =
            reader.ReadDiffractogram(values.data(), MaxPoints, TOpenWording::Dialog, quiet);
        EXPECT_TRUE(read) << path;
        if (!read) return {};
        header = *read;
        values.resize(header.LastIndex + 1);
        return values;
    }
    std::vector<int32_t> Smoothed(int i) const {
        const auto& s = state.Diffractograms[i]->SmoothedCounts;
        return {s.begin(), s.begin() + state.Chart.PointCount};
    }
};

TEST_F(ExportData, EachTypeWritesWhatItSaysAndReadsBackTheSame) {
    OpenPattern("illite A", 900, 1000);
    OpenPattern("illite B", 800, 3000);
    state.SmoothHalfWidth = 2;
    for (int i = 0; i < 2; ++i)
        ApplySmoothing(*state.Diffractograms[i], 2, state.Chart.PointCount);
    state.Diffractograms[1]->LBCorrected = true;
    state.Diffractograms[1]->Offset = 700; // stacking is not part of the data

    struct Case {
        int Type;
        std::string Answer, Written;
    } cases[] = {{1, "b", "b.xy"}, {2, "b.CSV", "b.CSV"}, {3, "all", "all.csv"}};
    for (const Case& c : cases) {
        dialog.Answer = folder.Path(c.Answer);
        dialog.Type = c.Type;
        ASSERT_TRUE(ExportDataClick(state, host, dialog)) << c.Type;
        const std::string written = folder.Path(c.Written);
        EXPECT_EQ(state.DataFileName, written);
        TDiffractogramHeader header;
        // The reader takes the first column of counts: the current pattern, or the first one.
        EXPECT_EQ(ReadBack(written, header), Smoothed(c.Type == 3 ? 0 : 1)) << c.Written;
        EXPECT_EQ(header.ReadStart, state.Chart.Start2Theta);
        EXPECT_EQ(header.ReadStep, state.Chart.Step);
        // The .xy header's wavelength comes back as the file's lamp.
        if (c.Type == 1) {
            EXPECT_EQ(header.Wavelength, state.Chart.Wavelength);
        }
        const auto lines = Lines(ReadAll(written));
        const std::string expected[] = {"# processing: 5-point moving average, LB-corrected",
                                        "2theta,illite B", "2theta,illite A,illite B"};
        EXPECT_EQ(lines[c.Type == 1 ? 3 : 0], expected[c.Type - 1]);
        EXPECT_EQ(lines.size(), (c.Type == 1 ? 5u : 1u) + 800u); // the common points
    }
    EXPECT_TRUE(host.Messages.empty());
}

// Found by fuzzing: a name holding a simulation log's banner kept the export from reading back.
TEST_F(ExportData, AnyNameReadsBack) {
    OpenPattern("LAMMPS (run 2)", 300, 900);
    dialog.Answer = folder.Path("banner");
    dialog.Type = 1;
    ASSERT_TRUE(ExportDataClick(state, host, dialog));
    TDiffractogramHeader header;
    EXPECT_EQ(ReadBack(folder.Path("banner.xy"), header), Smoothed(0));
}

TEST_F(ExportData, TheDialogOffersTheSampleInTheLastFolder) {
    OpenPattern("glycol", 100, 500);
    state.Diffractograms[0]->SampleName = "a/b: glycol";
    dialog.Answer = "";
    EXPECT_FALSE(ExportDataClick(state, host, dialog));
    EXPECT_EQ(dialog.Proposed, folder.Path("a_b: glycol")); // where the pattern came from
    state.OpenDiffractogram1.InitialDir.clear();
    ExportDataClick(state, host, dialog);
    EXPECT_EQ(dialog.Proposed, "a_b: glycol");
    state.DataFileName = "/elsewhere/earlier.xy";
    ExportDataClick(state, host, dialog);
    EXPECT_EQ(dialog.Proposed, "/elsewhere/a_b: glycol");
}

TEST_F(ExportData, AFailedWriteSaysSoAndKeepsTheOldFile) {
    OpenPattern("illite", 100, 500);
    dialog.Answer = folder.Path("no such folder/x.xy");
    EXPECT_FALSE(ExportDataClick(state, host, dialog));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Title, "Sorry!");
    EXPECT_NE(host.Messages[0].Text.find("no such folder/x.xy"), std::string::npos);
    EXPECT_TRUE(state.DataFileName.empty());
}

TEST_F(ExportData, NothingOpenOrAnArmedCommandExportsNothing) {
    dialog.Answer = folder.Path("x.xy");
    EXPECT_FALSE(ExportDataClick(state, host, dialog));
    OpenPattern("illite", 100, 500);
    state.Interaction.SelectionArmed = true;
    EXPECT_FALSE(ExportDataClick(state, host, dialog));
    EXPECT_TRUE(dialog.Proposed.empty());
}

} // namespace
} // namespace dorvane
