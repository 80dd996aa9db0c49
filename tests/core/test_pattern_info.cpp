// "dorvane --info": the JSON object printed for a file.

#include "core/Dyfraktogram.h"
#include "core/OpenDiffractogram.h"
#include "core/PatternInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <array>

namespace dorvane {
namespace {

TEST(PatternInfo, JsonStringsEscapeQuotesBackslashesAndControlsAndKeepUtf8) {
    EXPECT_EQ(JsonString("plain"), "\"plain\"");
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(std::string_view("\t\n\x01\x1f\x7f\0", 6)),
              "\"\\u0009\\u000A\\u0001\\u001F\\u007F\\u0000\"");
    EXPECT_EQ(JsonString("gegl\xc3\xbcht \xe2\x80\x93"), "\"gegl\xc3\xbcht \xe2\x80\x93\"");
}

TEST(PatternInfo, AReadFileGivesItsFieldsAndCounts) {
    TOpenDiffractogram dialog;
    dialog.FileExt = ".ex&";
    dialog.ReadName = "illite \"A\"";
    dialog.ReadStart = 2.0;
    dialog.ReadStep = 0.1 + 0.2; // needs all its digits to read back
    dialog.LastIndex = 2;
    dialog.ReadMaxCount = 300;
    dialog.LampIndex = 2;
    dialog.RangeCount = 3;
    dialog.Range = 1;
    const std::array<int32_t, 4> values = {-1, 300, 7, 99};
    EXPECT_EQ(PatternInfoJson(dialog, values.data()),
              "{\"ok\": true, \"ext\": \".ex&\", \"ranges\": 3, \"range\": 2, \"name\": \"illite \\\"A\\\"\", \"start\": 2.0, "
              "\"step\": 0.30000000000000004, \"lastIndex\": 2, \"maxCount\": 300, \"lamp\": 2, "
              "\"counts\": [-1, 300, 7]}");
}

TEST(PatternInfo, ARefusedFileGivesTheMessageBox) {
    EXPECT_EQ(RefusalJson("Wrong file format", "Sorry!"),
              "{\"ok\": false, \"message\": \"Wrong file format\", \"title\": \"Sorry!\"}");
}

TEST(PatternInfo, CommandWithoutAFileIsAUsageError) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunInfoCommand(0, nullptr), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage"), std::string::npos);
}

TEST(PatternInfo, CommandJoinsItsWordsIntoOneFileName) {
    // "scan" and "2.int" name the file "scan 2.int", which does not exist: the menu's wording.
    char scan[] = "/nonexistent/scan";
    char rest[] = "2.int";
    char* argv[] = {scan, rest};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunInfoCommand(2, argv), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{\"ok\": false, \"message\": \"File unavailable, might be used by another "
              "application\", \"title\": \"Caution\"}\n");
}

TEST(PatternInfo, RangeChoosesAmongTheFilesRanges) {
    std::string file = std::string(DORVANE_TEST_DATA) + "/ras/two_scans.ras";
    const struct {
        std::vector<std::string> words;
        int exit;
        const char* has;
    } cases[] = {
        {{file}, 0, "\"ranges\": 2, \"range\": 1, "},
        {{"--range", "2", file}, 0, "\"range\": 2, \"name\": \"halloysite\", \"start\": 56.0"},
        {{"--range", "3", file}, 1, "there is no range 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front());
        std::vector<std::string> words = c.words;
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunInfoCommand(static_cast<int>(argv.size()), argv.data()), c.exit);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.has), std::string::npos);
    }
    for (const char* bad : {"0", "x", "2x"}) {
        std::string words[] = {"--range", bad, file};
        char* argv[] = {words[0].data(), words[1].data(), words[2].data()};
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunInfoCommand(3, argv), 2) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--range"), std::string::npos);
    }
}

} // namespace
} // namespace dorvane
