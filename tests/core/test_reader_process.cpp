// Files of other instruments are read in the reader program: its protocol, how the window
// survives whatever the reader does (stand-in readers that hang, crash, babble or leave early),
// and the real reader on the files that used to crash, freeze or exhaust the window.

#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/Radiation.h"
#include "core/ReaderProcess.h"
#include "core/ReaderProtocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

bool IsUnsafeRead(const TReadResult& r) {
    return !r.Ok && r.Message.rfind(UnsafeReadMessage, 0) == 0 && r.Title == "Sorry!";
}

TReadResult Refusal(const char* message, const char* title) {
    TReadResult r;
    r.Message = message;
    r.Title = title;
    return r;
}

TEST(ReaderProtocol, RequestsAndAnswersComeBackAsTheyWent) {
    const std::string file("\0binary\xff", 8);
    const std::optional<TReaderRequest> request =
        DecodeReaderRequest(EncodeReaderRequest("/a/b.xrdml", file, 4000, 2));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Path, "/a/b.xrdml");
    EXPECT_EQ(request->Bytes, file);
    EXPECT_EQ(request->Limit, 4000);
    EXPECT_EQ(request->Range, 2);

    TReadResult read;
    read.Ok = true;
    read.LastIndex = 2;
    read.ReadMaxCount = 30;
    read.ReadStart = 4.005;
    read.ReadStep = 0.1 + 0.2;
    read.TLampIndex = 2;
    read.Wavelength = 1.78897;
    read.ReadName = "illite \xc3\xa9";
    read.Notice = "Points beyond 60° left out";
    read.Ranges = {{4.0, 0.02, 100}, {10.0, 0.05, 4}};
    read.Range = 1;
    const int32_t counts[] = {10, -20, 30};
    std::vector<int32_t> values(8, -7);
    std::string format;
    const std::optional<TReadResult> back =
        DecodeReaderAnswer(EncodeReaderAnswer(read, counts, "xrdml"), values.data(), 7, &format);
    ASSERT_TRUE(back && back->Ok);
    EXPECT_EQ(format, "xrdml");
    EXPECT_EQ(back->Wavelength, 1.78897);
    EXPECT_EQ(back->Notice, read.Notice);
    ASSERT_EQ(back->Ranges.size(), 2u);
    EXPECT_EQ(back->Ranges[1].Start, 10.0);
    EXPECT_EQ(back->Ranges[1].Step, 0.05);
    EXPECT_EQ(back->Ranges[1].Points, 4);
    EXPECT_EQ(back->Range, 1);
    EXPECT_EQ(back->LastIndex, 2);
    EXPECT_EQ(back->ReadMaxCount, 30);
    EXPECT_EQ(back->ReadStart, 4.005);
    EXPECT_EQ(back->ReadStep, 0.1 + 0.2);
    EXPECT_EQ(back->TLampIndex, 2);
    EXPECT_EQ(back->ReadName, read.ReadName);
    EXPECT_EQ(values, (std::vector<int32_t>{10, -20, 30, -7, -7, -7, -7, -7}));

    const std::optional<TReadResult> refused = DecodeReaderAnswer(
        EncodeReaderAnswer(Refusal("Unknown file type", "Caution"), nullptr), values.data(), 7);
    ASSERT_TRUE(refused && !refused->Ok);
    EXPECT_EQ(refused->Message, "Unknown file type");
    EXPECT_EQ(refused->Title, "Caution");
}

TEST(ReaderProtocol, NoBrokenMessageIsTrusted) {
    TReadResult read;
    read.Ok = true;
    read.LastIndex = 3;
    read.TLampIndex = 0;
    const int32_t counts[] = {1, 2, 3, 4};
    const std::string good = EncodeReaderAnswer(read, counts);
    std::vector<int32_t> values(4);
    ASSERT_TRUE(DecodeReaderAnswer(good, values.data(), 3));
    // Every answer cut short, one with a byte too many, and one beyond the window's slots.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(DecodeReaderAnswer(good.substr(0, n), values.data(), 3)) << n;
    EXPECT_FALSE(DecodeReaderAnswer(good + "x", values.data(), 3));
    EXPECT_FALSE(DecodeReaderAnswer(good, values.data(), 2));
    read.TLampIndex = FixedLampCount;
    EXPECT_FALSE(DecodeReaderAnswer(EncodeReaderAnswer(read, counts), values.data(), 3));
    read.TLampIndex = 0;
    read.Range = 1; // of a file of one range
    EXPECT_FALSE(DecodeReaderAnswer(EncodeReaderAnswer(read, counts), values.data(), 3));
    EXPECT_FALSE(
        DecodeReaderAnswer(EncodeReaderAnswer(Refusal("", ""), nullptr), values.data(), 3));
    std::string otherMagic = good;
    otherMagic[0] = 'X';
    EXPECT_FALSE(DecodeReaderAnswer(otherMagic, values.data(), 3));

    // A request claiming more than the caps is refused from its head, before any allocation.
    std::string huge = EncodeReaderRequest("p.xy", "", 10);
    const uint64_t claimed = MaxReaderFileBytes + 1;
    std::memcpy(huge.data() + ReaderRequestHeadBytes - sizeof claimed, &claimed, sizeof claimed);
    EXPECT_FALSE(ReaderRequestSize(huge));
    EXPECT_FALSE(DecodeReaderRequest(EncodeReaderRequest("p.xy", "abc", -1)));
    EXPECT_FALSE(DecodeReaderRequest(EncodeReaderRequest("p.xy", "abc", 10).substr(0, 30)));
}

// Stand-in reader programs: small shell scripts that misbehave in one way each.
class ReaderStandIn : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/dorvane-reader-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    TReadResult Run(const std::string& program, TReaderLimits limits = Quick(60000)) {
        values.assign(11, -7);
        return RunReader(program, limits, "5.0 1\n5.1 2\n", "scan.xy", values.data(), 10);
    }
    // One second of processor time; a minute in all, enough for a busy machine, except where
    // the wall-clock limit itself is tested.
    static TReaderLimits Quick(int wallMilliseconds = 60000) {
        TReaderLimits limits;
        limits.WallMilliseconds = wallMilliseconds;
        limits.CpuSeconds = 1;
        return limits;
    }
    std::vector<int32_t> values;
    fs::path folder_;
};

TEST_F(ReaderStandIn, EveryWayOfFailingEndsInAMessage) {
    const struct {
        const char* what;
        std::string body;
        std::string why;
    } cases[] = {
        {"hangs", "exec sleep 30", "reading it took longer than 1 second"},
        {"closes its end, then hangs", "exec >&-\nexec sleep 30",
         "reading it took longer than 1 second"},
        {"crashes", "kill -SEGV $$", "the reader crashed on it (Segmentation fault)"},
        {"runs out of memory", "exit 3", "reading it needs more than 1 GiB of memory"},
        {"babbles", "head -c 100 /dev/zero", "the reader gave no valid answer"},
        {"never stops answering", "exec cat /dev/zero", "the reader gave no valid answer"},
        {"leaves without a word", "exit 0", "the reader gave no valid answer"},
        {"spins", "while :; do :; done", "reading it took more than 1 second of processor time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool hangs = c.why.find("longer than") != std::string::npos;
        const TReadResult r = Run(Script("reader", c.body), Quick(hangs ? 500 : 60000));
        EXPECT_TRUE(IsUnsafeRead(r)) << r.Message;
        EXPECT_EQ(r.Message, UnsafeReadMessage + c.why);
        EXPECT_EQ(values, std::vector<int32_t>(11, -7));
    }
    const TReadResult missing = Run((folder_ / "no-such-reader").string());
    EXPECT_EQ(missing.Message,
              UnsafeReadMessage +
                  ("its reader program " + (folder_ / "no-such-reader").string() + " is missing"));
}

// The reader starts with nothing of ours open and its limits set before the file reaches it.
TEST_F(ReaderStandIn, TheReaderGetsOnlyItsSocketAndItsLimits) {
    const std::string marker = (folder_ / "marker").string();
    const int open = ::open(marker.c_str(), O_RDWR | O_CREAT, 0600); // inheritable on purpose
    ASSERT_GE(open, 0);
    // Exit 3 (the memory message) says all is as it should be; 5 names what is not.
    const std::string body =
        "head -c " + std::to_string(ReaderRequestHeadBytes) +
        " >/dev/null\n"
        "[ \"$(readlink /proc/$$/fd/" +
        std::to_string(open) + ")\" = \"" + marker +
        "\" ] && exit 5\n"
        "[ -e /proc/$$/fd/2 ] && [ \"$(readlink /proc/$$/fd/2)\" != /dev/null ] && exit 5\n"
        "[ \"$(ulimit -t)\" = 1 ] || exit 5\n"
        "[ \"$(ulimit -f)\" = 0 ] || exit 5\n"
        "[ \"$(ulimit -c)\" = 0 ] || exit 5\n"
        "[ -z \"$HOME$USER$DISPLAY\" ] || exit 5\n"
        "exit 3";
    const TReadResult r = Run(Script("reader", body));
    ::close(open);
    EXPECT_EQ(r.Message,
              UnsafeReadMessage + std::string("reading it needs more than 1 GiB of memory"));
}

// A child left behind holding the socket neither keeps the window waiting nor outlives the
// reader: the window ends the reader's whole process group.
TEST_F(ReaderStandIn, WhatTheReaderStartedEndsWithIt) {
    // The child is told by its command line (the reader may write no file to name it).
    const std::string seconds = "59." + std::to_string(::getpid());
    const auto childRuns = [&] {
        for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
            std::string command, argument;
            std::ifstream cmdline(e.path() / "cmdline");
            std::getline(cmdline, command, '\0');
            std::getline(cmdline, argument, '\0');
            if (argument != seconds) continue;
            std::string state;
            std::ifstream stat(e.path() / "stat");
            for (int i = 0; i < 3 && stat >> state; ++i) {
            }
            if (state != "Z") return true;
        }
        return false;
    };
    const TReadResult r = Run(Script("reader", "sleep " + seconds + " &\nexit 0"));
    EXPECT_EQ(r.Message, UnsafeReadMessage + std::string("the reader gave no valid answer"));
    bool runs = true;
    for (int wait = 0; wait < 200 && runs; ++wait) {
        runs = childRuns();
        if (runs) ::usleep(10000);
    }
    EXPECT_FALSE(runs) << "the reader's child still runs";
}

// A reader that a crafted file has taken over may read its request and write its answer, and
// nothing else: each of these calls stops it before it has any effect.
TEST_F(ReaderStandIn, TheReaderIsStoppedAtEveryCallBeyondItsFile) {
    const std::string program = DORVANE_FORBIDDEN_CALLS_READER;
    const std::string victim = (folder_ / "work.dvw").string();
    const std::string created = (folder_ / "new.dvw").string();
    const std::string parent = std::to_string(::getpid());
    const struct {
        const char* path;
        const std::string& argument;
    } cases[] = {
        {"read-etc.xy", victim},     {"truncate.xy", victim}, {"create.xy", created},
        {"unlink.xy", victim},       {"rename.xy", victim},   {"fork.xy", victim},
        {"exec.xy", victim},         {"socket.xy", victim},   {"signal-window.xy", parent},
        {"signal-group.xy", victim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::ofstream(victim) << "PLEASE DO NOT EDIT!\n";
        values.assign(11, -7);
        const TReadResult r = RunReader(program, Quick(), c.argument, c.path, values.data(), 10);
        EXPECT_EQ(r.Message,
                  UnsafeReadMessage +
                      std::string("the reader was stopped when it tried to reach beyond the file"));
        EXPECT_EQ(values, std::vector<int32_t>(11, -7));
        std::string kept;
        std::getline(std::ifstream(victim), kept);
        EXPECT_EQ(kept, "PLEASE DO NOT EDIT!");
        EXPECT_FALSE(fs::exists(created));
        EXPECT_FALSE(fs::exists(victim + ".moved"));
    }
    // Under the same confinement, a reader that keeps to its file answers as ever.
    values.assign(11, -7);
    const TReadResult read = RunReader(program, Quick(), "", "answer.xy", values.data(), 10);
    ASSERT_TRUE(read.Ok) << read.Message;
    EXPECT_EQ(values[1], 2);
}

// The real reader of this build.
TReadResult ReadThroughReader(const std::string& bytes, const std::string& path,
                              std::vector<int32_t>& values) {
    values.assign(CountSlots, -7);
    return ReadDiffractogramFileBytes(bytes, path, values.data(), MaxPoints);
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Each of these crashed the window, or took gigabytes and seconds, while xylib read them in it.
TEST(RealReader, FilesThatBrokeTheWindowAreStoppedAndTheNextFileReads) {
    const std::string nested = Repeated("<a>", 100000) + Repeated("</a>", 100000);
    const struct {
        const char* what;
        std::string bytes;
        const char* path;
    } cases[] = {
        // The XML parser recurses once per level and overflows the stack.
        {"XSYG nested 100,000 deep", "<?xml version=\"1.0\"?>\n" + nested, "deep.xsyg"},
        // Columns made for the count the header claims: about 12 GB.
        {"ChiPLOT claiming 99,999,999 columns", "t\nx\ny\n1 99999999\n1 2\n", "columns.chi"},
        // 16 million numbers on one line, each kept as several doubles.
        {"32 MiB on one line", Repeated("1 ", MaxReaderFileBytes / 2 - 1), "line.txt"},
        {"XSYG of 7 million elements",
         "<?xml version=\"1.0\"?>\n<a>" + Repeated("<b/>", 7000000) + "</a>\n", "many.xsyg"},
    };
    std::vector<int32_t> values;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TReadResult r = ReadThroughReader(c.bytes, c.path, values);
        EXPECT_TRUE(IsUnsafeRead(r)) << r.Message;
        EXPECT_EQ(values[0], -7);
        const TReadResult next = ReadThroughReader("5.0 1\n5.1 2\n5.2 3\n", "next.xy", values);
        ASSERT_TRUE(next.Ok) << next.Message;
        EXPECT_EQ(std::vector<int32_t>(values.begin(), values.begin() + 3),
                  (std::vector<int32_t>{1, 2, 3}));
    }
}

// A batch keeps one reader for the files it reads; a refusal or a failure costs that reader,
// and the next file gets a fresh one with the same results as a reader of its own.
TEST(RealReader, ABatchKeepsOneReaderUntilAFileFails) {
    const std::string csv = "[Measurement conditions]\r\nAnode material,Cu\r\nK-Alpha1 "
                            "wavelength,1.5405980\r\n\r\n[Scan points]\r\nAngle,Intensity\r\n"
                            "5.00,12\r\n5.02,30\r\n5.04,1000\r\n5.06,40\r\n";
    std::vector<int32_t> alone;
    const TReadResult single = ReadThroughReader(csv, "export.csv", alone);
    ASSERT_TRUE(single.Ok) << single.Message;
    const TReaderBatch batch;
    const int before = TReaderBatch::ProcessesStarted();
    std::vector<int32_t> values;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TReadResult r = ReadThroughReader(csv, "export.csv", values);
        ASSERT_TRUE(r.Ok) << r.Message;
        EXPECT_EQ(values, alone);
        EXPECT_EQ(r.Wavelength, single.Wavelength);
    }
    EXPECT_EQ(TReaderBatch::ProcessesStarted() - before, 1);
    // A file xylib refuses ends that reader; the next file reads in a new one, as before.
    const TReadResult refused = ReadThroughReader("[x]\r\nnot a pattern\r\n", "junk.rd", values);
    EXPECT_FALSE(refused.Ok);
    const TReadResult after = ReadThroughReader(csv, "export.csv", values);
    ASSERT_TRUE(after.Ok) << after.Message;
    EXPECT_EQ(values, alone);
    EXPECT_EQ(TReaderBatch::ProcessesStarted() - before, 2);
    // A file that runs the reader out of memory is stopped as outside a batch.
    const std::string nested =
        "<?xml version=\"1.0\"?>\n" + Repeated("<a>", 100000) + Repeated("</a>", 100000);
    EXPECT_TRUE(IsUnsafeRead(ReadThroughReader(nested, "deep.xsyg", values)));
    ASSERT_TRUE(ReadThroughReader(csv, "export.csv", values).Ok);
    EXPECT_EQ(values, alone);
}

} // namespace
} // namespace dorvane
