// "dorvane --info": the JSON object printed for a file.

#include "core/Diffractogram.h"
#include "core/InfoCommand.h"
#include "core/OpenDiffractogram.h"
#include "support/RecordingUiHost.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

TEST(DiffractogramInfo, JsonStringsEscapeQuotesBackslashesAndControlsAndKeepUtf8) {
    EXPECT_EQ(JsonString("plain"), "\"plain\"");
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(std::string_view("\t\n\x01\x1f\x7f\0", 6)),
              "\"\\u0009\\u000A\\u0001\\u001F\\u007F\\u0000\"");
    EXPECT_EQ(JsonString("gegl\xc3\xbcht \xe2\x80\x93"), "\"gegl\xc3\xbcht \xe2\x80\x93\"");
}

TEST(DiffractogramInfo, AReadFileGivesItsFieldsAndCounts) {
    TDiffractogramHeader header;
    header.FileExt = ".ex&";
    header.ReadName = "illite \"A\"";
    header.ReadStart = 2.0;
    header.ReadStep = 0.1 + 0.2; // needs all its digits to read back
    // The last index is inclusive, so three counts are printed and the fourth value, 99, must not
    // appear.
    header.LastIndex = 2;
    header.ReadMaxCount = 300;
    header.TLampIndex = 2;
    header.RangeCount = 3;
    // The header counts ranges from 0 and the output from 1, so this prints as "range": 2.
    header.Range = 1;
    const std::array<int32_t, 4> values = {-1, 300, 7, 99};
    EXPECT_EQ(DiffractogramInfoJson(header, values.data()),
              "{\"ok\": true, \"ext\": \".ex&\", \"ranges\": 3, \"range\": 2, \"name\": \"illite "
              "\\\"A\\\"\", \"start\": 2.0, "
              "\"step\": 0.30000000000000004, \"lastIndex\": 2, \"maxCount\": 300, \"lamp\": 2, "
              "\"wavelength\": 1.79021, \"radiation\": \"Co lamp\", \"counts\": [-1, 300, 7]}");
}

TEST(DiffractogramInfo, ARefusedFileGivesTheMessageBox) {
    EXPECT_EQ(RefusalJson("Wrong file format", "Sorry!"),
              "{\"ok\": false, \"message\": \"Wrong file format\", \"title\": \"Sorry!\"}");
}

TEST(DiffractogramInfo, CommandWithoutAFileIsAUsageError) {
    testing::internal::CaptureStderr();
    // argv is null here, so the number of arguments has to be checked before any of them is looked
    // at. Exit code 2 stands for wrong usage, 1 for a file that was refused.
    EXPECT_EQ(RunInfoCommand(0, nullptr), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage"), std::string::npos);
}

TEST(DiffractogramInfo, CommandJoinsItsWordsIntoOneFileName) {
    // "scan" and "2.int" name the file "scan 2.int", which does not exist: the menu's wording.
    char scan[] = "/nonexistent/scan";
    char rest[] = "2.int";
    char* argv[] = {scan, rest};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunInfoCommand(2, argv), 1);
    // The system's reason, with the file name, on stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dorvane: /nonexistent/scan 2.int: No such file or directory\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{\"ok\": false, \"message\": \"File unavailable, might be used by another "
              "application\", \"title\": \"Caution\"}\n");
}

TEST(DiffractogramInfo, RangeChoosesAmongTheFilesRanges) {
    std::string file = std::string(DORVANE_TEST_DATA) + "/ras/two_scans.ras";
    // Without --range the first range is taken. A number beyond the file's ranges is a refusal,
    // with exit code 1 and the message on stdout, unlike the malformed numbers below, which are
    // usage errors on stderr.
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
        // argv points into these strings, so they must outlive the call, and the copy is needed
        // because the case itself is const. The loop below takes them by reference for the same
        // reason.
        std::vector<std::string> words = c.words;
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunInfoCommand(static_cast<int>(argv.size()), argv.data()), c.exit);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.has), std::string::npos);
    }
    // Ranges count from 1, so 0 is as wrong as a word, and "2x" must not be read as 2.
    for (const char* bad : {"0", "x", "2x"}) {
        std::string words[] = {"--range", bad, file};
        char* argv[] = {words[0].data(), words[1].data(), words[2].data()};
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunInfoCommand(3, argv), 2) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--range"), std::string::npos);
    }
}

// What "--info" prints for a path is what File › Open makes of it, refusals included: files
// that are no files, files too large, and grids no chart can be drawn on.
class InfoAsOpen : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place with the name it made, so this has to be a writable
        // array.
        char name[] = "/tmp/dorvane-info-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        // Binary mode keeps the line ends as given. The temporary stream is closed at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path folder_;
};

std::string InfoOf(const std::string& path, std::string* err = nullptr) {
    std::string word = path;
    char* argv[] = {word.data()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunInfoCommand(1, argv);
    // Fetched even when the caller does not want it, because fetching ends the capture, and
    // googletest allows just one stderr capture at a time.
    const std::string errors = testing::internal::GetCapturedStderr();
    if (err) *err = errors;
    return testing::internal::GetCapturedStdout();
}

// Opens the path the way the dialog does and puts the outcome into the command's JSON, so that the
// two can be compared as text. The closing line end is added because the command prints one.
std::string OpenOf(const std::string& path) {
    TOpenDiffractogram dialog;
    dialog.FileName = path;
    std::vector<int32_t> values(CountSlots, 0);
    test::RecordingUiHost host;
    if (const auto header =
            dialog.ReadDiffractogram(values.data(), MaxPoints, TOpenWording::Dialog, host))
        return DiffractogramInfoJson(*header, values.data()) + "\n";
    // A refusal must show exactly one message. If none was recorded, at(0) below throws and the
    // test fails there.
    EXPECT_EQ(host.Messages.size(), 1u);
    // The window's first line is its designed message; the reason under it goes to stderr.
    const std::string& text = host.Messages.at(0).Text;
    // A message of one line has no line end to find. substr then gets npos and returns the whole
    // text.
    return RefusalJson(text.substr(0, text.find('\n')), host.Messages.at(0).Title) + "\n";
}

// The fixture XRDML with its first angle at -1e308.
std::string Far() {
    std::ifstream in(std::string(DORVANE_TEST_DATA) + "/xylib/intensities.xrdml");
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const std::string start = "<startPosition>4.0050</startPosition>";
    // If the fixture no longer holds this element, find gives npos and replace throws, so the test
    // cannot go on with an unchanged file.
    text.replace(text.find(start), start.size(), "<startPosition>-1e308</startPosition>");
    return text;
}

TEST_F(InfoAsOpen, EveryRefusalOfOpenIsTheAnswer) {
    // Rows "angle count" on the grid of the header's start and step.
    const auto ex = [&](const char* name, const char* start, const char* step, const char* rows) {
        // Start and step are passed as text, so a case can write values such as 1e308 exactly as a
        // file would hold them.
        return Put(name, std::string("Scan\r\nCu\r\n") + start + "\r\n" + step +
                             "\r\nAngle Counts\r\n" + rows);
    };
    // No process writes to this pipe, so an ordinary open for reading would wait without end. The
    // test finishes only if the kind of file is checked before that.
    const auto pipe = [&](const char* name) {
        const std::string path = (folder_ / name).string();
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    };
    // Growing an empty file sets its size without writing its contents. The default is 300 MiB,
    // over the limit of 256 MiB, and the ".cpi" case asks for 40 MiB against its limit of 32.
    const auto sparse = [&](const char* name, std::uintmax_t size = 300u << 20) {
        const std::string path = Put(name, "");
        std::filesystem::resize_file(path, size);
        return path;
    };
    // An empty answer means that the file must open. An empty reason means that nothing may be
    // written to stderr, which holds for good files and for refusals that come from the content or
    // the size. The unknown type is as large as the others but is refused for its type, so that is
    // decided before the size.
    struct Case {
        std::string path;
        std::string answer;
        std::string reason = {}; // what stderr says of the file after its name
    } const cases[] = {
        {ex("good.ex&", "10.00", "0.02", "10.00 1\r\n10.02 2\r\n10.04 3\r\n"), ""},
        {ex("zero_step.ex&", "10.00", "0", "10.00 1\r\n10.02 2\r\n"), "Wrong file format"},
        {ex("backwards.ex&", "1e308", "-1e308", "1e308 1\r\n0 2\r\n-1e308 3\r\n"),
         "Wrong file format"},
        {ex("endless.ex&", "1e308", "1e308", "1e308 1\r\n1.7e308 2\r\n"), "Wrong file format"},
        // Angles no diffractometer measures: once they opened with an empty chart.
        {Put("far.xrdml", Far()),
         "Wrong file format: its angles run from -1e+308\u00B0 to 0\u00B0 2\u03B8, beyond "
         "the -180\u00B0 to 180\u00B0 a diffractometer can measure"},
        {Put("beyond.xy", "179.96 1\n179.98 2\n180 3\n"),
         "Wrong file format: its angles run from 179.96\u00B0 to 180\u00B0 2\u03B8, beyond the "
         "-180\u00B0 to 180\u00B0 a diffractometer can measure"},
        {Put("within.xy", "-5 1\n-4.98 2\n-4.96 3\n"), ""},
        {pipe("pipe.uxd"), "File unavailable, might be used by another application",
         "Is a named pipe, not a file"},
        {pipe("pipe.xrdml"), "File unavailable, might be used by another application",
         "Is a named pipe, not a file"},
        {"/dev/zero", "File unavailable, might be used by another application",
         "Is a device, not a file"},
        {(folder_ / "missing.uxd").string(),
         "File unavailable, might be used by another application", "No such file or directory"},
        {folder_.string(), "File unavailable, might be used by another application",
         "Is a directory"},
        // Too large, and the limit: not a wrong or unknown type.
        {sparse("huge.uxd"), "This file is too large to read: files of this type are read up to "
                             "256 MiB"},
        {sparse("huge.xrdml"), "This file is too large to read: files of this type are read up "
                               "to 256 MiB"},
        {sparse("large.cpi", 40u << 20), "This file is too large to read: files of this type "
                                         "are read up to 32 MiB"},
        {sparse("huge.unknown"), "Unknown file type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string open = OpenOf(c.path);
        std::string err;
        // The whole output has to match, so for a file that opens this compares the header fields
        // and all the counts as well.
        EXPECT_EQ(InfoOf(c.path, &err), open);
        EXPECT_EQ(err, c.reason.empty() ? "" : "dorvane: " + c.path + ": " + c.reason + "\n");
        // rfind from position 0 can match just at the start, so this asks whether the text begins
        // with the ok object.
        if (c.answer.empty())
            EXPECT_EQ(open.rfind("{\"ok\": true", 0), 0u) << open;
        else
            EXPECT_NE(open.find("\"message\": \"" + c.answer + "\""), std::string::npos) << open;
    }
}

} // namespace
} // namespace dorvane
