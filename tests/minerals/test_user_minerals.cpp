#include "core/MineralDatabase.h"
#include "minerals/BuiltInMinerals.h"
#include "minerals/UserMinerals.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace dorvane;

namespace {

const std::string DataDir = std::string(DORVANE_TEST_DATA) + "/extmin/";

std::string ReadFixture(const std::string& name) {
    std::ifstream in(DataDir + name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

const std::string Header = "free 1\r\nfree 2\r\nfree 3\r\nfree 4\r\nfree 5\r\n";

// One mineral with `lines` lines of d 1.0, 1.1, ... and intensities 1, 2, ...
std::string MineralText(const std::string& name, int lines) {
    std::string text = name + "\r\n";
    for (int k = 0; k < lines; ++k)
        text += std::to_string(1.0 + 0.1 * k) + "\r\n" + std::to_string(1 + k % 100) + "\r\n";
    return text;
}

// A user file of minerals named M1, M2, ...
std::string GeneratedFile(int minerals, int lines) {
    std::string text = Header;
    for (int m = 1; m <= minerals; ++m)
        text += MineralText("M" + std::to_string(m), lines);
    return text;
}

std::vector<std::string> UserNames(const TMineralDatabase& base, int firstUserSlot = 1) {
    std::vector<std::string> names;
    for (int i = firstUserSlot; i <= base.Count(); ++i)
        names.push_back(base.Items(i).Name);
    return names;
}

} // namespace

TEST(UserMinerals, ReadsTheExampleFile) {
    TMineralDatabase base;
    const TUserMineralsReport report = ReadUserMinerals(ReadFixture("example.txt"), base);
    EXPECT_EQ(report.Error, TUserMineralsError::None);
    EXPECT_EQ(report.Message, "");
    ASSERT_EQ(report.Stored, 1);
    ASSERT_EQ(base.Count(), 1);
    const TMineralEntry& m = base.Items(1);
    EXPECT_EQ(m.Name, "Example mineral");
    EXPECT_EQ(m.LineCount(), 2);
    EXPECT_EQ(m.Reflections[0].D, 3.00);
    EXPECT_EQ(m.Reflections[0].Intensity, 100);
    EXPECT_EQ(m.Reflections[1].D, 6.01);
    EXPECT_EQ(m.Reflections[1].Intensity, 80);
}

TEST(UserMinerals, UserMineralsFollowTheBuiltInOnesWithCrLfAndLfAlike) {
    const std::string crlf = ReadFixture("three_minerals.txt");
    for (const std::string& text : {crlf, WithoutCarriageReturns(crlf)}) {
        TMineralDatabase base;
        LoadBuiltInMinerals(base);
        const TUserMineralsReport report = ReadUserMinerals(text, base);
        EXPECT_EQ(report.Error, TUserMineralsError::None);
        EXPECT_EQ(report.Stored, 3);
        ASSERT_EQ(base.Count(), 44);
        EXPECT_EQ(UserNames(base, 42),
                  (std::vector<std::string>{"Hydrobiotite test phase", "Calcite",
                                            "A mineral name much longer than"}));
        EXPECT_EQ(base.MineralNumberOf("hydrobiotite TEST phase"), 41);
        EXPECT_EQ(base.MineralNumberOf("Calcite"), 11); // the built-in one wins
        EXPECT_EQ(base.Items(42).LineCount(), 3);
        EXPECT_EQ(base.Items(42).Reflections[2].D, 4.6);
        EXPECT_EQ(base.Items(42).Reflections[2].Intensity, 15);
        // d = 40 and intensity 100 are inside the range; so is a d too small for any angle.
        EXPECT_EQ(base.Items(44).Reflections[0].D, 40.0);
        EXPECT_EQ(base.Items(44).Reflections[0].Intensity, 100);
        EXPECT_EQ(base.Items(44).Reflections[1].D, 0.5);
    }
}

TEST(UserMinerals, ErrorsNameTheMineralAndKeepTheOnesStoredBefore) {
    struct Case {
        const char* File;
        TUserMineralsError Error;
        const char* Message;
        std::vector<std::string> Stored;
    };
    const Case cases[] = {
        {"d_above_40.txt",
         TUserMineralsError::DOutOfRange,
         "d is out of range (40-0 A) in Beta in the user database",
         {"Alpha"}},
        {"d_zero_after_intensity.txt",
         TUserMineralsError::DOutOfRange,
         "d is out of range (40-0 A) in Alpha in the user database",
         {}},
        {"d_negative.txt",
         TUserMineralsError::DOutOfRange,
         "d is out of range (40-0 A) in Alpha in the user database",
         {}},
        {"d_huge_exponent.txt",
         TUserMineralsError::DOutOfRange,
         "d is out of range (40-0 A) in Beta in the user database",
         {"Alpha"}},
        {"intensity_0.txt",
         TUserMineralsError::IntensityOutOfRange,
         "Intensity out of range (1-100) in Alpha in the user database",
         {}},
        {"intensity_101.txt",
         TUserMineralsError::IntensityOutOfRange,
         "Intensity out of range (1-100) in Beta in the user database",
         {"Alpha"}},
        {"intensity_356.txt",
         TUserMineralsError::IntensityOutOfRange,
         "Intensity out of range (1-100) in Alpha in the user database",
         {}},
        {"intensity_huge.txt",
         TUserMineralsError::IntensityOutOfRange,
         "Intensity out of range (1-100) in Alpha in the user database",
         {}},
        {"error_in_third.txt",
         TUserMineralsError::IntensityOutOfRange,
         "Intensity out of range (1-100) in Gamma in the user database",
         {"Alpha", "Beta"}},
        {"name_after_name.txt",
         TUserMineralsError::WrongFormat,
         "Wrong format of a 'Extmin.txt' file",
         {"Alpha"}},
        {"intensity_not_integer.txt",
         TUserMineralsError::WrongFormat,
         "Wrong format of a 'Extmin.txt' file",
         {}},
        {"ends_after_d.txt",
         TUserMineralsError::WrongFormat,
         "Wrong format of a 'Extmin.txt' file",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        TMineralDatabase base;
        const TUserMineralsReport report = ReadUserMinerals(ReadFixture(c.File), base);
        EXPECT_EQ(report.Error, c.Error);
        EXPECT_EQ(report.Message, c.Message);
        EXPECT_EQ(report.Stored, static_cast<int>(c.Stored.size()));
        EXPECT_EQ(UserNames(base), c.Stored);
    }
}

// The report names the line where reading stopped, so that a mistake in a long file can be
// found: the number that is wrong or missing, or the name line in its place.
TEST(UserMinerals, AnErrorReportsTheLineItWasFoundOn) {
    const struct {
        const char* File;
        int Line;
    } cases[] = {{"error_in_third.txt", 16},  // the intensity 101
                 {"name_after_name.txt", 10}, // a name where Beta's first d should be
                 {"intensity_not_integer.txt", 8},
                 {"ends_after_d.txt", 9},    // a d without its intensity
                 {"zero_ends_list.txt", 0}}; // no error
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TMineralDatabase base;
        EXPECT_EQ(ReadUserMinerals(ReadFixture(c.File), base).Line, c.Line);
    }
}

TEST(UserMinerals, ReadingRulesForNamesNumbersAndTheEnd) {
    struct Case {
        const char* File;
        std::vector<std::string> Stored;
    };
    const Case cases[] = {
        // A 0 right after a name ends the list; that name and all after it are not read.
        {"zero_ends_list.txt", {"Alpha"}},
        // Entries without lines are left out.
        {"header_only.txt", {}},
        {"first_name_without_lines.txt", {"Second"}},
        // Blanks around numbers; blank lines before the number after a name and the rest of
        // its line are skipped.
        {"blanks_and_rest_of_line.txt", {"Alpha", "Beta"}},
        // Names become UTF-8: Latin-1 bytes are converted, UTF-8 stays.
        {"latin1_name.txt", {"Montmorillonité (Ca)"}},
        {"utf8_name.txt", {"Łupek żółty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        TMineralDatabase base;
        const TUserMineralsReport report = ReadUserMinerals(ReadFixture(c.File), base);
        EXPECT_EQ(report.Error, TUserMineralsError::None) << report.Message;
        EXPECT_EQ(UserNames(base), c.Stored);
    }

    TMineralDatabase base;
    ReadUserMinerals(ReadFixture("blanks_and_rest_of_line.txt"), base);
    ASSERT_EQ(base.Count(), 2);
    EXPECT_EQ(base.Items(2).Reflections[0].D, 2.5);
    EXPECT_EQ(base.Items(2).Reflections[0].Intensity, 100);
}

TEST(UserMinerals, EmptyInputAndOddLineEndsAreSafe) {
    for (const std::string& text : {std::string(), std::string("\r"), std::string(5, '\n'),
                                    Header + "A\r3\r50\r", Header + "A\n\r\n3\n50"}) {
        TMineralDatabase base;
        const TUserMineralsReport report = ReadUserMinerals(text, base);
        EXPECT_EQ(report.Stored, base.Count());
    }
    TMineralDatabase base;
    EXPECT_EQ(ReadUserMinerals(Header + "A\r3\r50\r", base).Error, TUserMineralsError::None);
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Items(1).Name, "A");
}

TEST(UserMinerals, FiftyLinesAreAcceptedAndTheFiftyFirstIsRefused) {
    TMineralDatabase base;
    TUserMineralsReport report = ReadUserMinerals(GeneratedFile(1, 50), base);
    EXPECT_EQ(report.Error, TUserMineralsError::None);
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Items(1).LineCount(), 50);
    EXPECT_EQ(base.Items(1).Reflections[49].Intensity, 50);

    TMineralDatabase tooMany;
    report = ReadUserMinerals(GeneratedFile(2, 50) + MineralText("Long one", 51), tooMany);
    EXPECT_EQ(report.Error, TUserMineralsError::TooManyPeaks);
    EXPECT_EQ(report.Message, "Too many peaks for a Long one in the user database");
    EXPECT_EQ(UserNames(tooMany), (std::vector<std::string>{"M1", "M2"}));
}

TEST(UserMinerals, AThousandMineralsAreAcceptedAndTheThousandFirstIsRefused) {
    TMineralDatabase base;
    LoadBuiltInMinerals(base);
    TUserMineralsReport report = ReadUserMinerals(GeneratedFile(1000, 2), base);
    EXPECT_EQ(report.Error, TUserMineralsError::None);
    EXPECT_EQ(report.Stored, 1000);
    EXPECT_EQ(base.Count(), 1041);
    EXPECT_EQ(base.Items(1041).Name, "M1000");

    TMineralDatabase tooMany;
    report = ReadUserMinerals(GeneratedFile(1001, 2), tooMany);
    EXPECT_EQ(report.Error, TUserMineralsError::TooManyMinerals);
    EXPECT_EQ(report.Message, "Up to 1000 minerals in the user database");
    EXPECT_EQ(report.Stored, 1000);
    EXPECT_EQ(tooMany.Count(), 1000);
}

TEST(UserMinerals, TheFileWrapperReportsMissingAndUnreadableFiles) {
    test::RecordingUiHost ui;
    TMineralDatabase base;
    TUserMineralsReport report = LoadUserMineralFile(DataDir + "no_such_file.txt", base, ui);
    EXPECT_EQ(report.Error, TUserMineralsError::None);
    EXPECT_EQ(base.Count(), 0);
    EXPECT_TRUE(ui.Messages.empty());

    report = LoadUserMineralFile(DataDir + "error_in_third.txt", base, ui);
    EXPECT_EQ(base.Count(), 2);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0],
              (test::ShownMessage{"Intensity out of range (1-100) in Gamma in the user database",
                                  "Sorry!", "error_in_third.txt, line 16"}));

    // A folder in the file's place cannot be opened as a file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "dorvane_minerals_test_folder";
    std::filesystem::create_directories(folder);
    report = LoadUserMineralFile(folder, base, ui);
    std::filesystem::remove(folder);
    EXPECT_EQ(report.Error, TUserMineralsError::CannotOpen);
    ASSERT_EQ(ui.Messages.size(), 2u);
    EXPECT_EQ(
        ui.Messages[1],
        (test::ShownMessage{
            "File 'Extmin.txt' cannot be opened (may be used by another application)", "Sorry!"}));

    // A named pipe is not waited on; a file over the limit is not read, and says so.
    const std::filesystem::path pipe = folder.string() + ".pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    report = ReadUserMineralFile(pipe, base);
    std::filesystem::remove(pipe);
    EXPECT_EQ(report.Error, TUserMineralsError::CannotOpen);
    const std::filesystem::path huge = folder.string() + ".huge";
    std::ofstream(huge).put('x');
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    report = ReadUserMineralFile(huge, base);
    std::filesystem::remove(huge);
    EXPECT_EQ(report.Error, TUserMineralsError::WrongFormat);
    EXPECT_EQ(report.Message, "Wrong format of a 'Extmin.txt' file: it is larger than 64 MiB, far "
                              "more than 1000 minerals take");
}

TEST(UserMinerals, TheExampleFileOfTheProgramIsValid) {
    TMineralDatabase base;
    const TUserMineralsReport report = ReadUserMineralFile(
        std::filesystem::path(DORVANE_TEST_DATA) / "../../data/Extmin.txt", base);
    EXPECT_EQ(report.Error, TUserMineralsError::None) << report.Message;
    EXPECT_GE(report.Stored, 2);
}
