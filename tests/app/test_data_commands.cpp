// dorvane --convert and --measure: their files and rows, their messages and exit codes.

#include "DiffractogramFiles.h"

#include "app/DataCommands.h"
#include "core/Numbers.h"
#include "core/Radiation.h"
#include "core/ReaderProcess.h"
#include "output/DataExport.h"
#include "state/ProgramState.h"
#include "support/RecordingUiHost.h"
#include "workfile/WorkFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dorvane {
namespace {

using test::PatternFolder;

// A stream whose text the test reads afterwards.
class Captured {
  public:
    Captured() : file_(open_memstream(&buffer_, &size_)) {}
    ~Captured() {
        std::fclose(file_);
        std::free(buffer_);
    }
    std::FILE* File() { return file_; }
    std::string Text() {
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

  private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : row) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else
            field += c;
    }
    fields.push_back(field);
    return fields;
}

// A pattern with a triangular peak of height 100 over a flat 10 at points 40..60 (peak at 50),
// on 2..3.98° in steps of 0.02.
std::vector<int> Triangle() {
    std::vector<int> c(100, 10);
    for (int i = 40; i <= 60; ++i)
        c[i] = 10 + 10 * (10 - std::abs(i - 50));
    return c;
}

class DataCommands : public ::testing::Test {
  protected:
    PatternFolder folder{"data-commands"};
    Captured out, err;

    int Convert(std::vector<std::string> args) {
        return RunConvertCommand(args, folder.Path("Extmin.txt"), err.File());
    }
    int Measure(std::vector<std::string> args) {
        return RunMeasureCommand(args, out.File(), err.File());
    }
};

// --measure over files read through the reader program keeps one reader for all of them.
TEST_F(DataCommands, MeasureReadsManyFilesWithOneReader) {
    // Two lines of words before the points: not plain columns, so xylib reads them.
    const std::vector<std::string> header = {"scan of the bench", "angle count"};
    std::vector<std::string> args = {"2.7", "3.3"};
    for (int i = 0; i < 5; ++i)
        args.push_back(
            folder.WriteTwoColumns("scan" + std::to_string(i), 2.0, 0.02, Triangle(), header));
    const int before = TReaderBatch::ProcessesStarted();
    EXPECT_EQ(Measure(args), 0) << err.Text();
    EXPECT_EQ(TReaderBatch::ProcessesStarted() - before, 1);
    EXPECT_EQ(Lines(out.Text()).size(), 6u) << out.Text();
}

TEST_F(DataCommands, ConvertWritesOnePatternOrAllAsColumns) {
    const std::string a = folder.WriteExDollar("a", "2.00", "0.02", Triangle());
    const std::string b = folder.WriteExDollar("b", "2.00", "0.02", {5, 6, 7, 8});
    EXPECT_EQ(Convert({folder.Path("a.xy"), a}), 0) << err.Text();
    const auto xy = Lines([&] {
        std::ifstream in(folder.Path("a.xy"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }());
    ASSERT_EQ(xy.size(), 105u);
    EXPECT_EQ(xy[1], "# sample: a");
    EXPECT_EQ(xy[55], "3 110"); // point 50 at 2 + 50 × 0.02

    EXPECT_EQ(Convert({folder.Path("ab.csv"), a, b}), 0) << err.Text();
    std::ifstream in(folder.Path("ab.csv"));
    std::string header, first;
    std::getline(in, header);
    std::getline(in, first);
    EXPECT_EQ(header, "2theta,a,b");
    EXPECT_EQ(first, "2,10,5");
}

// A work file of the inputs, which Load work opens as the patterns they were.
TEST_F(DataCommands, ConvertToAWorkFileKeepsThePatternsForLoadWork) {
    const std::string a = folder.WriteExDollar("a", "2.00", "0.02", Triangle());
    std::vector<int> doubled = Triangle();
    for (int& c : doubled)
        c *= 2;
    const std::string b = folder.WriteExDollar("b", "2.00", "0.02", doubled);
    ASSERT_EQ(Convert({folder.Path("ab.dvw"), a, b}), 0) << err.Text();
    TProgramState loaded;
    test::RecordingUiHost host;
    ASSERT_TRUE(LoadWorkFile(loaded, host, folder.Path("ab.dvw")));
    EXPECT_TRUE(host.Messages.empty());
    ASSERT_EQ(loaded.DiffractogramCount, 2);
    EXPECT_EQ(loaded.Diffractograms[0]->SampleName, "a");
    EXPECT_EQ(loaded.Diffractograms[1]->SampleName, "b");
    const std::vector<int> triangle = Triangle();
    EXPECT_EQ(loaded.Chart.PointCount, static_cast<int>(triangle.size()));
    EXPECT_TRUE(
        std::equal(triangle.begin(), triangle.end(), loaded.Diffractograms[0]->Counts.begin()));
    EXPECT_TRUE(
        std::equal(doubled.begin(), doubled.end(), loaded.Diffractograms[1]->Counts.begin()));
    // And back out as data, as from the patterns themselves.
    ASSERT_EQ(Convert({folder.Path("from-work.csv"), folder.Path("ab.dvw")}), 0) << err.Text();
    ASSERT_EQ(Convert({folder.Path("from-files.csv"), a, b}), 0) << err.Text();
    const auto read = [&](const char* name) {
        std::ifstream in(folder.Path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_EQ(read("from-work.csv"), read("from-files.csv"));
}

TEST_F(DataCommands, ConvertRefusesWhatItCannotDo) {
    const std::string a = folder.WriteExDollar("a", "2.00", "0.02", Triangle());
    const std::string shifted = folder.WriteExDollar("s", "2.01", "0.02", Triangle());
    struct Case {
        std::vector<std::string> Args;
        int Code;
        std::string Says;
    } cases[] = {
        {{}, 2, "no output file"},
        {{folder.Path("x.txt"), a}, 2, ".xy, .csv or .dvw"},
        {{folder.Path("x.xy")}, 2, "no input"},
        {{folder.Path("x.xy"), a, a}, 2, "one pattern"},
        // Of several inputs, the one refused is named.
        {{folder.Path("x.csv"), a, shifted},
         1,
         "dorvane: " + shifted + ": The diffractogram have another parameters"},
        {{folder.Path("x.csv"), folder.Path("missing.ex$")}, 1, "double-click"},
        {{folder.Path("no/x.csv"), a}, 1, "Cannot write"},
    };
    for (const Case& c : cases) {
        Captured e;
        EXPECT_EQ(RunConvertCommand(c.Args, folder.Path("Extmin.txt"), e.File()), c.Code);
        EXPECT_NE(e.Text().find(c.Says), std::string::npos) << e.Text();
    }
    EXPECT_FALSE(std::ifstream(folder.Path("x.csv")).good());
}

TEST_F(DataCommands, MeasureGivesPeakParamsNumbersForEveryFile) {
    const std::string a = folder.WriteExDollar("a", "2.00", "0.02", Triangle());
    EXPECT_EQ(Measure({"2.5", "3.5", a}), 0) << err.Text();
    const auto lines = Lines(out.Text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], MeasureHeader);
    const auto f = Fields(lines[1]);
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[0], a);
    EXPECT_EQ(f[1], "a");
    EXPECT_EQ(f[2], "1.5418");
    EXPECT_EQ(std::stod(f[3]), 2.0 + 50 * 0.02);
    EXPECT_EQ(std::stod(f[4]), AngleToD(2.0 + 50 * 0.02, 1.5418));
    EXPECT_EQ(f[5], "100");
    // Area: 100 × 10 points of counts above the line, times the step.
    EXPECT_EQ(f[6], std::to_string(Round(1000 * 0.02)));
    EXPECT_EQ(std::stod(f[7]), (55 - 45) * 0.02); // half height 60 first reached at 45 and 55
    EXPECT_EQ(std::stod(f[8]), 20.0 / 100);
    EXPECT_EQ(f[9], "");
}

TEST_F(DataCommands, MeasureSmoothsAndTakesTheLampAsTold) {
    const std::string co = folder.WriteUxd("co", "Co", 2.0, 0.02, Triangle());
    EXPECT_EQ(Measure({"3.5", "2.5", "--smooth", "5", co, "--lamp", "fe"}), 0) << err.Text();
    auto f = Fields(Lines(out.Text()).at(1));
    EXPECT_EQ(f[2], "1.93728"); // --lamp wins over the file's Co
    // A 5-point average flattens the tip: (90 + 100 + 110 + 100 + 90) / 5 = 98 above 10.
    EXPECT_EQ(f[5], "88");

    Captured o2;
    EXPECT_EQ(RunMeasureCommand({"2.5", "3.5", co}, o2.File(), err.File()), 0);
    f = Fields(Lines(o2.Text()).at(1));
    EXPECT_EQ(f[2], "1.79021"); // the file's lamp
    EXPECT_EQ(f[5], "100");
}

TEST_F(DataCommands, MeasureReadsLongScansAndTakesAWavelength) {
    // 5000 points, longer than the own formats hold, with the triangle near the end.
    std::vector<int32_t> counts(5000, 10);
    for (int i = 4490; i <= 4510; ++i)
        counts[i] = 10 + 10 * (10 - std::abs(i - 4500));
    std::ofstream(folder.Path("long.xy"))
        << XyText({2.0, 0.02, 5000}, {"long", "Cu", 1.5418, {}}, counts);
    EXPECT_EQ(Measure({"91.5", "92.5", "--lamp", "0.4133", folder.Path("long.xy")}), 0)
        << err.Text();
    const auto f = Fields(Lines(out.Text()).at(1));
    EXPECT_EQ(f[2], "0.4133");
    EXPECT_EQ(std::stod(f[3]), 2.0 + 4500 * 0.02);
    EXPECT_EQ(f[5], "100");
    EXPECT_EQ(std::stod(f[4]), AngleToD(2.0 + 4500 * 0.02, 0.4133));
}

TEST_F(DataCommands, FilesThatFailGetARowWithTheirMessage) {
    const std::string a = folder.WriteExDollar("a", "2.00", "0.02", Triangle());
    const std::string flat = folder.WriteExDollar("flat", "2.00", "0.02", std::vector<int>(100, 7));
    std::ofstream(folder.Path("junk.ex$")) << "not a pattern\n";
    EXPECT_EQ(Measure({"2.5", "3.5", a, folder.Path("junk.ex$"), flat, folder.Path("gone.dat")}),
              1);
    const auto lines = Lines(out.Text());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Fields(lines[1])[9], "");
    EXPECT_EQ(Fields(lines[2])[9], "Wrong file format");
    EXPECT_EQ(Fields(lines[3])[9], "no peak above the background between 2theta 2.5 to 3.5");
    EXPECT_EQ(Fields(lines[3])[5], "");
    EXPECT_FALSE(Fields(lines[4])[9].empty());
    EXPECT_NE(err.Text().find("3 of 4 files"), std::string::npos);

    Captured o2;
    EXPECT_EQ(RunMeasureCommand({"1", "3.5", a}, o2.File(), err.File()), 1);
    EXPECT_EQ(Fields(Lines(o2.Text()).at(1))[9],
              "2theta 1 to 3.5 lies outside the pattern (2 to 3.98)");
}

TEST_F(DataCommands, MeasureUsageErrors) {
    const std::string a = folder.WriteExDollar("a", "2.00", "0.02", Triangle());
    const std::vector<std::string> cases[] = {
        {},
        {"2.5", a},
        {"2.5", "3,5", a},
        {"2.5", "2.5", a},
        {"2.5", "3"},
        {"2", "3", "--smooth", "4", a},
        {"2", "3", "--smooth", "0", a}, // not among the points --help lists
        {"2", "3", "--smooth", "+3", a},
        {"-1e308", "3", a}, // no diffractometer measures there
        {"2", "180", a},
        {"2", "3", "--lamp", "Ag", a},
        {"2", "3", "--lamp"},
        {"2", "3", "--width", a},
    };
    for (const auto& args : cases) {
        Captured o, e;
        EXPECT_EQ(RunMeasureCommand(args, o.File(), e.File()), 2) << e.Text();
        EXPECT_EQ(o.Text(), "");
        EXPECT_NE(e.Text().find("usage: dorvane --measure"), std::string::npos);
    }
}

} // namespace
} // namespace dorvane
