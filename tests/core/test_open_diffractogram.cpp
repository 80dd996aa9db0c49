// The own readers' formats read from the fixture files through the dialog, as File › Open does.

#include "core/Diffractogram.h"
#include "core/OpenDiffractogram.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using test::RecordingUiHost;
using test::ShownMessage;

std::string Fixture(const std::string& relative) {
    return std::string(DORVANE_TEST_DATA) + "/" + relative;
}

struct Read {
    bool ok = false;
    TOpenDiffractogram dialog;
    TDiffractogramHeader header;
    std::array<int32_t, CountSlots> values{};
    RecordingUiHost host;
    std::vector<int32_t> Points() const {
        return {values.begin(), values.begin() + header.LastIndex + 1};
    }
};

void ReadFile(Read& r, const std::string& path, TOpenWording wording = TOpenWording::Dialog) {
    r.dialog.FileName = path;
    const auto header = r.dialog.ReadDiffractogram(r.values.data(), MaxPoints, wording, r.host);
    r.ok = header.has_value();
    if (header) r.header = *header;
}

struct GoodFile {
    const char* file;
    const char* ext;
    const char* name;
    double start;
    double step;
    int32_t maxCount;
    int32_t lamp;
    std::vector<int32_t> points;
};

const std::vector<int32_t> ExPoints = {120, 135, 150, 149, 130};

const GoodFile GoodFiles[] = {
    {"ex/sample.ex", ".ex", "illite sample 4", 2.0, 2.02 - 2.0, 150, -1, ExPoints},
    {"ex/lf_only.ex", ".ex", "illite sample 4", 2.0, 2.02 - 2.0, 150, -1, ExPoints},
    // The row read from the blank line and a genuine last 0 are both dropped.
    {"ex/trailing_blank_line.ex", ".ex", "illite sample 4", 2.0, 2.02 - 2.0, 150, -1, ExPoints},
    {"ex/last_zero.ex", ".ex", "illite sample 4", 2.0, 2.02 - 2.0, 150, -1, ExPoints},
    {"ex/name_empty.ex", ".ex", "", 2.0, 2.02 - 2.0, 150, -1, ExPoints},
    {"ex/latin1_name.ex", ".ex",
     "Tonmineral \xc3\xa9"
     "chantillon",
     2.0, 2.02 - 2.0, 150, -1, ExPoints},
    // Halves round to even; the 0 read at the final line end is dropped.
    {"ex_dollar/sample.ex$", ".ex$", "sample", 2.0, 0.05, 55, -1, {10, 20, 30, -2, 40, 55}},
    {"ex_dollar/line2_not_empty.ex$", ".ex$", "line2_not_empty", 2.0, 0.05, 9, -1, {7, 8, 9}},
    {"ex_dollar/last_zero_no_break.ex$", ".ex$", "last_zero_no_break", 2.0, 0.05, 6, -1, {5, 6}},
    {"ex_dollar/cr_only.ex$", ".ex$", "cr_only", 2.0, 0.05, 7, -1, {5, 6, 7}},
    {"ex_dollar/ctrl_z.ex$", ".ex$", "ctrl_z", 2.0, 0.05, 7, -1, {5, 6, 7}},
    // Missing rows repeat the one before them.
    {"ex_amp/gaps.ex&", ".ex&", "gaps", 10.0, 0.02, 300, 0, {100, 200, 200, 200, 300}},
    // No row at the start angle: slot 0 stays empty; a repeated angle replaces the count.
    {"ex_amp/late_first_row.ex&", ".ex&", "late_first_row", 10.0, 0.02, 70, 2, {-1, -1, 55, 70}},
    // Rows below the start angle have no slot; "Co" without its two blanks is Fe.
    {"ex_amp/below_start.ex&", ".ex&", "below_start", 10.0, 0.02, 6, 1, {5, 6}},
    {"int/sample.int", ".int", "sample", 5.0, 0.01, 4, -1, {1, 2, 3, 4}},
    {"mac/co.mac", ".mac", "co", 3.0, 0.05, 13, 2, {11, 12, 13}},
    {"mac/cu.mac", ".mac", "cu", 3.0, 0.05, 13, 0, {11, 12, 13}},
    {"mac/no_blanks.mac", ".mac", "no_blanks", 3.0, 0.05, 13, 1, {11, 12, 13}},
    {"dat/plain.dat",
     ".dat",
     "kaolinite KGa-1",
     4.0,
     0.02,
     100,
     -1,
     {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    {"dat/plain_lf.dat",
     ".dat",
     "kaolinite KGa-1",
     4.0,
     0.02,
     100,
     -1,
     {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    // Without a blank at the end of the line the name loses its last word.
    {"dat/plain_name_cut.dat",
     ".dat",
     "kaolinite",
     4.0,
     0.02,
     100,
     -1,
     {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    {"dat/zoned.dat",
     ".dat",
     "smectite EG",
     2.0,
     0.02,
     205,
     0,
     {100, 101, 102, 103, 104, 105, 0, 0, 0, 0, 200, 201, 202, 203, 204, 205}},
    {"val/co.val", ".val", "co", 5.0, 0.02, 8, 2, {5, 6, 8}},
    {"val/cu.val", ".val", "cu", 5.0, 0.02, 8, 0, {5, 6, 8}},
    {"udf/sample.udf", ".udf", "illite EG", 5.0, 0.02, 400, 1, {100, 200, 300, 400}},
    // " Co" with its blank is Cu; a last 0 stays.
    {"uxd/sample.uxd", ".uxd", "Ca-montmorillonite, EG", 2.0, 0.02, 300, 0, {100, 200, 300, 0}},
    // UTF-8 names stay; an empty line ends the data.
    {"uxd/co.uxd", ".uxd", "Probe 5 \xe2\x80\x93 gegl\xc3\xbcht", 2.0, 0.02, 20, 2, {10, 20}},
};

class GoodFileTest : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodFileTest, ReadsHeaderAndPoints) {
    const GoodFile& g = GetParam();
    Read r;
    ReadFile(r, Fixture(g.file));
    ASSERT_TRUE(r.ok) << (r.host.Messages.empty() ? "" : r.host.Messages[0].Text);
    EXPECT_TRUE(r.host.Messages.empty());
    EXPECT_EQ(r.header.FileExt, g.ext);
    EXPECT_EQ(r.header.ReadName, g.name);
    EXPECT_DOUBLE_EQ(r.header.ReadStart, g.start);
    EXPECT_DOUBLE_EQ(r.header.ReadStep, g.step);
    EXPECT_EQ(r.header.ReadMaxCount, g.maxCount);
    EXPECT_EQ(r.header.TLampIndex, g.lamp);
    EXPECT_EQ(r.Points(), g.points);
    EXPECT_EQ(r.dialog.InitialDir, std::filesystem::path(Fixture(g.file)).parent_path().string());
}

std::string CaseName(const testing::TestParamInfo<GoodFile>& info) {
    std::string s = info.param.file;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoodFileTest, testing::ValuesIn(GoodFiles), CaseName);

struct BadFile {
    const char* file;
    const char* message;
    const char* title;
};

const BadFile BadFiles[] = {
    {"ex/no_slash.ex", "Wrong file format", "Sorry!"},
    {"ex/two_words.ex", "Wrong file format", "Sorry!"},
    {"ex/decimal_count.ex", "Wrong file format", "Sorry!"},
    {"ex_dollar/bad_token.ex$", "Wrong file format", "Sorry!"},
    {"ex_amp/zero_step.ex&", "Wrong file format", "Sorry!"},
    {"ex_amp/decimal_count.ex&", "Wrong file format", "Sorry!"},
    {"int/bad.int", "Wrong file format", "Sorry!"},
    {"mac/bad.mac", "Wrong file format", "Sorry!"},
    {"dat/no_colon.dat", "Wrong file format", "Sorry!"},
    {"dat/bad_value.dat", "Wrong file format", "Sorry!"},
    {"dat/too_many_zones.dat", "Too many zones", "Sorry"},
    {"dat/mixed_steps.dat", "All zones must have same stepsize", "Sorry"},
    {"dat/zero_zones.dat", "Wrong file format", "Sorry!"},
    {"dat/zero_step.dat", "Wrong file format", "Sorry!"},
    {"val/bad.val", "Wrong file format", "Sorry!"},
    {"udf/trailing_comma.udf", "Wrong file format", "Sorry!"},
    {"udf/no_comma.udf", "Wrong file format", "Sorry!"},
    {"udf/decimal_field.udf", "Wrong file format", "Sorry!"},
    {"uxd/no_quote.uxd", "Wrong file format", "Sorry!"},
    {"uxd/bad_field.uxd", "Wrong file format", "Sorry!"},
};

TEST(OpenDiffractogram, MalformedFilesShowOneMessageAndKeepTheFolder) {
    for (const BadFile& b : BadFiles) {
        SCOPED_TRACE(b.file);
        Read r;
        r.dialog.InitialDir = "/before";
        ReadFile(r, Fixture(b.file));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.host.Messages, (std::vector<ShownMessage>{{b.message, b.title}}));
        EXPECT_EQ(r.dialog.InitialDir, "/before");
    }
}

TEST(OpenDiffractogram, ConstructionSetsTheWideFilter) {
    TOpenDiffractogram dialog;
    EXPECT_EQ(dialog.Filter,
              "Diffractogram files: *.ex; *.ex$; *.ex&; *.dat; *.mac; *.udf; *.uxd; *.val|*.ex; "
              "*.ex$; *.ex&; *.dat; *.mac; *.udf; *.uxd; *.val");
    // The own formats first, then those read through xylib, then both together.
    const std::string own = "*.ex; *.ex$; *.ex&; *.dat; *.mac; *.udf; *.uxd";
    const std::string other = "*.brml; *.ras; *.rasx; *.xrdml; *.raw; *.gsa; *.gsas; *.gss; *.xra; "
                              "*.fxye; *.fxy; *.rd; *.sd; *.cpi; *.cif; *.xdd; *.dbw; *.rit; "
                              "*.neu; *.chi; *.xy; *.xye; *.csv; *.tsv; *.txt";
    EXPECT_EQ(std::string(MainWindowOpenFilter), "Diffractogram files: " + own + "|" + own +
                                                     "|Other instrument files: " + other + "|" +
                                                     other + "|All pattern files: " + own + "; " +
                                                     other + "|" + own + "; " + other);
}

class OpenDiffractogramFile : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps runs of other checkouts at the same time apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("dorvane_readers_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string CopyAs(const std::string& fixture, const std::string& name) {
        const auto target = folder_ / name;
        std::filesystem::copy_file(Fixture(fixture), target);
        return target.string();
    }
    std::filesystem::path folder_;
};

TEST_F(OpenDiffractogramFile, ExtensionsAreComparedInLowerCase) {
    Read ex;
    ReadFile(ex, CopyAs("ex/sample.ex", "A.EX"));
    EXPECT_TRUE(ex.ok);
    EXPECT_EQ(ex.header.FileExt, ".ex");
    Read dollar;
    ReadFile(dollar, CopyAs("ex_dollar/sample.ex$", "DATA.Ex$"));
    EXPECT_TRUE(dollar.ok);
    EXPECT_EQ(dollar.header.FileExt, ".ex$");
    EXPECT_EQ(dollar.header.ReadName, "DATA");
}

// Other extensions go to xylib; this file's layout is none it reads.
TEST_F(OpenDiffractogramFile, UnknownExtensionIsRefused) {
    for (const char* name : {"sample.txt", "sample.ex1", "noextension", "sample.dat.bak"}) {
        SCOPED_TRACE(name);
        Read r;
        ReadFile(r, CopyAs("uxd/no_quote.uxd", name));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.host.Messages, (std::vector<ShownMessage>{{"Unknown file type", "Caution"}}));
    }
}

TEST_F(OpenDiffractogramFile, NameFromFileNameRunsToTheLastDot) {
    Read r;
    ReadFile(r, CopyAs("int/sample.int", "clay.sample 2.int"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.header.ReadName, "clay.sample 2");
}

TEST_F(OpenDiffractogramFile, FilesThatCannotBeOpenedNameTheWayTheyWereChosenAndTheReason) {
    const std::string missing = (folder_ / "missing.ex").string();
    Read menu;
    menu.dialog.InitialDir = "/before";
    ReadFile(menu, missing, TOpenWording::Dialog);
    EXPECT_FALSE(menu.ok);
    // The designed message, and under it the file and the system's reason.
    EXPECT_EQ(menu.host.Messages, (std::vector<ShownMessage>{
                                      {"File unavailable, might be used by another application\n" +
                                           missing + ": No such file or directory",
                                       "Caution"}}));
    EXPECT_EQ(menu.dialog.InitialDir, "/before");
    Read commandLine;
    ReadFile(commandLine, missing, TOpenWording::DoubleClick);
    EXPECT_EQ(commandLine.host.Messages,
              (std::vector<ShownMessage>{{"This file cannot be opened by double-click\n" + missing +
                                              ": No such file or directory",
                                          "Sorry!"}}));
    // A folder is no file, whatever its name.
    const std::string folderName = (folder_ / "folder.ex").string();
    std::filesystem::create_directories(folderName);
    Read folder;
    ReadFile(folder, folderName, TOpenWording::DoubleClick);
    EXPECT_EQ(folder.host.Messages,
              (std::vector<ShownMessage>{
                  {"This file cannot be opened by double-click\n" + folderName + ": Is a directory",
                   "Sorry!"}}));
}

} // namespace
} // namespace dorvane
