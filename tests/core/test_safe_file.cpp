// Reading files that are no files (pipes, devices) or too large, and replacing files safely.

#include "core/SafeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/dorvane-safefile-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        ::chmod(folder_.c_str(), 0755); // a test may have left it read-only
        fs::remove_all(folder_);
    }
    std::string At(const std::string& name) const { return (folder_ / name).string(); }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder_;
};

TEST_F(SafeFileTest, OnlyRegularFilesWithinTheCapAreRead) {
    Put(At("small"), "abc");
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    fs::create_directory(At("folder"));
    // Sparse: its size says it is too large before a byte is read.
    {
        const int fd = ::open(At("sparse").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 300 << 20), 0);
        ::close(fd);
    }
    Put(At("at_cap"), std::string(64, 'x'));
    Put(At("over_cap"), std::string(65, 'x'));
    struct Case {
        std::string path;
        std::size_t cap;
        TFileRead outcome;
        std::size_t bytes;
    } const cases[] = {
        {At("small"), 64, TFileRead::Read, 3},
        {At("at_cap"), 64, TFileRead::Read, 64},
        {At("over_cap"), 64, TFileRead::TooLarge, 0},
        {At("sparse"), 256u << 20, TFileRead::TooLarge, 0},
        {At("missing"), 64, TFileRead::Unavailable, 0},
        {At("pipe"), 64, TFileRead::NotRegular, 0}, // would wait for a writer for ever
        {At("folder"), 64, TFileRead::NotRegular, 0},
        {"/dev/zero", 64, TFileRead::NotRegular, 0}, // endless
        {"/dev/null", 64, TFileRead::NotRegular, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "left over";
        EXPECT_EQ(ReadRegularFile(c.path, c.cap, bytes), c.outcome);
        EXPECT_EQ(bytes.size(), c.bytes);
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVANE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DORVANE_TEST_ASAN 1
#endif

// Reading a file under the cap takes one buffer of its size: a child with room for one and a
// half of them reads it (reading into a buffer that then doubled needed three).
TEST_F(SafeFileTest, ReadingAFileCostsItsSizeOnce) {
#ifdef DORVANE_TEST_ASAN
    GTEST_SKIP() << "an address-space limit cannot hold under AddressSanitizer";
#else
    constexpr std::size_t Size = 64u << 20;
    const std::string path = At("large");
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, Size), 0);
        ::close(fd);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + Size * 3 / 2;
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        std::string bytes;
        try {
            const bool read = ReadRegularFile(path, 256u << 20, bytes) == TFileRead::Read;
            ::_exit(read && bytes.size() == Size ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST_F(SafeFileTest, LinksAreFollowedToTheFileTheyName) {
    Put(At("real"), "x");
    fs::create_directory(At("sub"));
    fs::create_symlink("real", At("relative"));
    fs::create_symlink(At("relative"), At("chain"));
    fs::create_symlink("../real", At("sub/up"));
    fs::create_symlink("nowhere.dvw", At("dangling"));
    fs::create_symlink("loop_b", At("loop_a"));
    fs::create_symlink("loop_a", At("loop_b"));
    EXPECT_EQ(fs::path(FollowLinks(At("chain"))).lexically_normal(), At("real"));
    EXPECT_EQ(fs::path(FollowLinks(At("sub/up"))).lexically_normal(), At("real"));
    EXPECT_EQ(FollowLinks(At("dangling")), At("nowhere.dvw"));
    EXPECT_EQ(FollowLinks(At("real")), At("real"));
    EXPECT_EQ(FollowLinks(At("loop_a")), At("loop_a"));
}

TEST(TemporaryFileNames, OnlyOwnNamingOfOwnKindsCounts) {
    struct Case {
        const char* name;
        bool ours;
        long pid;
    } const cases[] = {
        {"work.dvw.tmp1234-0", true, 1234},
        {"chart.PNG.tmp7-12", true, 7},
        {"a b.emf.tmp99-3", true, 99},
        {"work.dvw.tmp1234-", false, 0},
        {"work.dvw.tmp-0", false, 0},
        {"work.dvw.tmpx1-0", false, 0},
        {"data.xy.tmp5-0", true, 5}, // Export data and --convert
        {"all.CSV.tmp6-1", true, 6},
        {"Dorvane.conf.tmp8-0", true, 8},  // the settings
        {"notes.odt.tmp1234-0", false, 0}, // not a kind of file this program writes
        {"xy.tmp1234-0", false, 0},
        {"work.dvw", false, 0},
        {".tmp1-1", false, 0},
        {"work.dvw.tmp12345678901-0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long pid = 0;
        EXPECT_EQ(IsTemporaryFileName(c.name, pid), c.ours);
        if (c.ours) {
            EXPECT_EQ(pid, c.pid);
        }
    }
}

// A process id that is certainly gone: a child that has exited and been reaped.
long GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(SafeFileTest, ASaveRemovesTheTemporaryFilesOfKilledSavesOnly) {
    const long gone = GonePid();
    const std::string stale = "work.dvw.tmp" + std::to_string(gone) + "-0";
    const std::string staleOther = "old.png.tmp" + std::to_string(gone) + "-3";
    const std::string live = "work.dvw.tmp" + std::to_string(::getpid()) + "-7";
    const std::string staleData = "data.xy.tmp" + std::to_string(gone) + "-1";
    const std::string foreign = "notes.odt.tmp" + std::to_string(gone) + "-0";
    for (const std::string& name : {stale, staleOther, staleData, live, foreign})
        Put(At(name), "half");
    fs::create_directory(At("dir.dvw.tmp" + std::to_string(gone) + "-1"));

    TAtomicFile file;
    ASSERT_TRUE(file.Open(At("work.dvw")));
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Names(), (std::vector<std::string>{"dir.dvw.tmp" + std::to_string(gone) + "-1",
                                                 foreign, "work.dvw", live}));
}

TEST_F(SafeFileTest, CommitReplacesAndDiscardKeepsTheOldFile) {
    Put(At("work.dvw"), "old");
    ::chmod(At("work.dvw").c_str(), 0640);
    {
        TAtomicFile file;
        ASSERT_TRUE(file.Open(At("work.dvw")));
        ASSERT_TRUE(file.Write("half"));
        // Destroyed without Commit: as a failed save.
    }
    EXPECT_EQ(Get(At("work.dvw")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"work.dvw"});

    TAtomicFile file;
    ASSERT_TRUE(file.Open(At("work.dvw")));
    EXPECT_NE(file.WritePath(), At("work.dvw"));
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Get(At("work.dvw")), "new");
    EXPECT_EQ(fs::status(At("work.dvw")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"work.dvw"});
}

TEST_F(SafeFileTest, AnEmptyFileCountsAsFailedWhenBytesAreRequired) {
    Put(At("chart.png"), "old picture");
    TAtomicFile file;
    ASSERT_TRUE(file.Open(At("chart.png")));
    EXPECT_FALSE(file.Commit(true));
    file.Discard();
    EXPECT_EQ(Get(At("chart.png")), "old picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"chart.png"});
}

TEST_F(SafeFileTest, WhatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    ASSERT_EQ(::mkfifo(At("pipe.png").c_str(), 0600), 0);
    fs::create_directory(At("folder.dvw"));
    fs::create_symlink("pipe.png", At("link-to-pipe.png"));
    for (const char* name : {"pipe.png", "folder.dvw", "link-to-pipe.png"}) {
        SCOPED_TRACE(name);
        TAtomicFile file;
        EXPECT_FALSE(file.Open(At(name)));
        EXPECT_EQ(file.Problem(), TSaveProblem::NotRegular);
        TAtomicFile inPlace;
        EXPECT_FALSE(inPlace.Open(At(name), TAtomicFile::Mode::InPlace));
    }
    TAtomicFile device;
    EXPECT_FALSE(device.Open("/dev/null"));
    EXPECT_EQ(device.Problem(), TSaveProblem::NotRegular);
    EXPECT_TRUE(fs::is_fifo(At("pipe.png")));
}

TEST_F(SafeFileTest, ASaveThroughALinkReplacesTheFileItNames) {
    fs::create_directory(At("real"));
    Put(At("real/work.dvw"), "old");
    fs::create_symlink("real/work.dvw", At("link.dvw"));
    fs::create_symlink("real/new.dvw", At("dangling.dvw"));
    for (const char* link : {"link.dvw", "dangling.dvw"}) {
        SCOPED_TRACE(link);
        TAtomicFile file;
        ASSERT_TRUE(file.Open(At(link)));
        ASSERT_TRUE(file.Write(link));
        ASSERT_TRUE(file.Commit());
        EXPECT_TRUE(fs::is_symlink(At(link)));
        EXPECT_EQ(Get(At(link)), link);
    }
    EXPECT_EQ(Get(At("real/work.dvw")), "link.dvw");
    EXPECT_EQ(Get(At("real/new.dvw")), "dangling.dvw");
}

// A disk that fills up: the file size limit makes writes fail as ENOSPC does.
TEST_F(SafeFileTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    Put(At("work.dvw"), "old work");
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TAtomicFile file;
        if (!file.Open(At("work.dvw"))) ::_exit(2);
        if (file.Write("much more than four bytes")) ::_exit(3);
        if (file.Error() != EFBIG) ::_exit(4);
        file.Discard();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Get(At("work.dvw")), "old work");
    EXPECT_EQ(Names(), std::vector<std::string>{"work.dvw"});
}

TEST_F(SafeFileTest, InPlaceWritesTheFileItself) {
    Put(At("work.dvw"), "a much longer old work");
    TAtomicFile file;
    ASSERT_TRUE(file.Open(At("work.dvw"), TAtomicFile::Mode::InPlace));
    EXPECT_EQ(file.WritePath(), At("work.dvw"));
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Get(At("work.dvw")), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"work.dvw"});
}

// What opening a target for saving gave, as seen by the process that tried.
struct TOpenOutcome {
    bool Opened = false;
    TSaveProblem Problem = TSaveProblem::None;
    friend bool operator==(const TOpenOutcome&, const TOpenOutcome&) = default;
};

std::ostream& operator<<(std::ostream& os, const TOpenOutcome& o) {
    static const char* const problems[] = {"None", "NotRegular", "FolderNotWritable", "Failed"};
    return os << (o.Opened ? "opened" : "refused") << " (" << problems[static_cast<int>(o.Problem)]
              << ")";
}

// Permissions bind every user but root, and the tests run as root in CI. So the folder is
// handed to an ordinary user ("nobody") as his own, and the targets are opened in a child that
// has dropped root's rights for his; run by an ordinary user the child keeps that user.
constexpr uid_t OrdinaryUser = 65534;
constexpr gid_t OrdinaryGroup = 65534;

void HandToTheOrdinaryUser(const fs::path& folder) {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::lchown(folder.c_str(), OrdinaryUser, OrdinaryGroup), 0);
    for (const auto& e : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(::lchown(e.path().c_str(), OrdinaryUser, OrdinaryGroup), 0) << e.path();
}

// Opens each target as the ordinary user, discarding what was opened; the child's findings come
// back through a pipe. Empty when the child could not drop root's rights or ended badly.
std::vector<TOpenOutcome> OpenAsTheOrdinaryUser(const std::vector<std::string>& targets) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        ADD_FAILURE() << "no pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryGroup) != 0 ||
                ::setuid(OrdinaryUser) != 0)
                ::_exit(2);
            // Set-user changes make a process undumpable; the sanitizers read /proc/self.
            ::prctl(PR_SET_DUMPABLE, 1);
        }
        if (::geteuid() == 0 || ::setuid(0) == 0) ::_exit(3); // root's rights are still there
        for (const std::string& target : targets) {
            TAtomicFile file;
            const TOpenOutcome o{file.Open(target), file.Problem()};
            file.Discard();
            if (::write(pipe[1], &o, sizeof o) != sizeof o) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::vector<TOpenOutcome> outcomes;
    TOpenOutcome o;
    while (::read(pipe[0], &o, sizeof o) == sizeof o)
        outcomes.push_back(o);
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process: " << std::strerror(errno);
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << (WIFEXITED(status) && WEXITSTATUS(status) == 2
                              ? "the child could not drop root's rights"
                          : WIFEXITED(status) && WEXITSTATUS(status) == 3
                              ? "the child kept root's rights"
                              : "the child ended badly")
                      << " (status " << status << ")";
        return {};
    }
    return outcomes;
}

TEST_F(SafeFileTest, AReadOnlyFolderIsToldFromAFileThatCannotBeWritten) {
    Put(At("work.dvw"), "old");
    HandToTheOrdinaryUser(folder_);
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    EXPECT_EQ(OpenAsTheOrdinaryUser({At("work.dvw"), At("new.dvw")}),
              (std::vector<TOpenOutcome>{{false, TSaveProblem::FolderNotWritable},
                                         {false, TSaveProblem::Failed}}));
    ::chmod(folder_.c_str(), 0755);
    EXPECT_EQ(Get(At("work.dvw")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"work.dvw"});
}

// A file its user may not write is not replaced through the folder, which would allow it.
TEST_F(SafeFileTest, AFileTheUserMayNotWriteIsLeftAlone) {
    Put(At("work.dvw"), "old");
    ASSERT_EQ(::chmod(At("work.dvw").c_str(), 0444), 0);
    HandToTheOrdinaryUser(folder_);
    EXPECT_EQ(OpenAsTheOrdinaryUser({At("work.dvw")}),
              (std::vector<TOpenOutcome>{{false, TSaveProblem::Failed}}));
    EXPECT_EQ(Get(At("work.dvw")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"work.dvw"});
}

} // namespace
} // namespace dorvane
