// The program's command line as a user meets it in a terminal: the real "dorvane" started as a
// process, its exit code and what it prints.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace dorvane {
namespace {

struct Finished {
    int exitCode = -1; // -1: did not end by itself
    std::string out, err;
};

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with args in this process's environment less the variables unset, plus set.
Finished RunDorvane(const std::vector<std::string>& args,
                    const std::vector<std::string>& unset = {},
                    const std::vector<std::string>& set = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : unset)
            dropped = dropped || entry.rfind(name + "=", 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dorvane-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string outPath = (dir / "out").string(), errPath = (dir / "err").string();

    std::vector<char*> argv{const_cast<char*>(DORVANE_EXE)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    Finished f;
    if (posix_spawn(&pid, DORVANE_EXE, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    f.out = ReadWhole(outPath);
    f.err = ReadWhole(errPath);
    std::filesystem::remove_all(dir);
    return f;
}

const std::vector<std::string> DisplayVariables{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

int Lines(const std::string& text) {
    int n = 0;
    for (const char c : text)
        n += c == '\n';
    return n;
}

TEST(CommandLine, HelpAndVersionAnswerOnStdout) {
    const Finished help = RunDorvane({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: dorvane [FILE...]\n", 0), 0u) << help.out;
    // Every option of the table, with what follows it, starts a line of the usage.
    for (const TCommandOption& option : CommandOptions()) {
        std::string head = std::string("\n  ") + option.Name;
        if (*option.Arguments) head += std::string(" ") + option.Arguments;
        EXPECT_NE(help.out.find(head), std::string::npos) << option.Name;
    }
    // The options a command takes after its name are in its usage line too.
    const std::pair<const char*, const char*> subOptions[] = {{"--info", "--range N"},
                                                              {"--export", "--size WxH"},
                                                              {"--export", "--range N"},
                                                              {"--measure", "--smooth N"},
                                                              {"--measure", "--lamp L"}};
    for (const auto& [name, sub] : subOptions) {
        const size_t line = help.out.find(std::string("\n  ") + name + " ");
        ASSERT_NE(line, std::string::npos) << name;
        const std::string usage =
            help.out.substr(line + 1, help.out.find('\n', line + 1) - line - 1);
        EXPECT_NE(usage.find(sub), std::string::npos) << usage << " lacks " << sub;
    }

    const Finished version = RunDorvane({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out.rfind("Dorvane ", 0), 0u) << version.out;
    EXPECT_EQ(Lines(version.out), 1);
}

TEST(CommandLine, UnknownOptionsAreRefusedWithTheUsage) {
    const Finished help = RunDorvane({"--help"});
    // Never taken for a file to open, wherever a display is.
    for (const std::string word : {"--bogus", "-h", "--info=x.uxd", "--EXPORT"}) {
        const Finished f = RunDorvane({word, "file.uxd"});
        EXPECT_EQ(f.exitCode, 2) << word;
        EXPECT_EQ(f.out, "") << word;
        EXPECT_EQ(f.err, "dorvane: unknown option " + word + "\n" + help.out) << word;
    }
}

// The numbers of the options are what --help says: digits, no sign, no blank, nothing after.
TEST(CommandLine, OptionsTakeExactlyWhatTheHelpLists) {
    for (const std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--export", "x.png", "--size", " 800x600", "a.uxd"},
             {"--export", "x.png", "--size", "+800x600", "a.uxd"},
             {"--export", "x.png", "--size", "800x 600", "a.uxd"},
             {"--export", "x.png", "--size", "800x600x", "a.uxd"},
             {"--export", "x.png", "--range", "+1", "a.uxd"},
             {"--export", "x.png", "--range", " 1", "a.uxd"},
             {"--measure", "2", "3", "--smooth", "0", "a.uxd"},
         }) {
        const Finished f = RunDorvane(args);
        EXPECT_EQ(f.exitCode, 2) << args[2] << " " << args[3];
        EXPECT_NE(f.err.find("usage: dorvane " + args[0]), std::string::npos) << f.err;
    }
}

TEST(CommandLine, OptionMissingItsFileIsAUsageError) {
    for (const std::string option :
         {"--info", "--export", "--convert", "--measure", "--simulate"}) {
        const Finished f = RunDorvane({option}, DisplayVariables);
        EXPECT_EQ(f.exitCode, 2) << option;
        EXPECT_NE(f.err.find("usage: dorvane " + option), std::string::npos) << f.err;
    }
}

// A parameter file in, an .xy or .csv curve out; a refused file is one line on stderr and no curve.
TEST(CommandLine, SimulateWritesTheCurveOfAParameterFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("dorvane-simulate-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "is.txt") << "# Dorvane mixed-layer simulation\nFractionA = 0.6\n"
                                     "Reichweite = R1\nStart2Theta = 3\nStep = 0.5\nPoints = 5\n";
    const Finished f = RunDorvane(
        {"--simulate", (dir / "is.txt").string(), (dir / "is.xy").string()}, {}, {"LD_DEBUG=libs"});
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.err.find("libQt"), std::string::npos);
    const std::string xy = ReadWhole(dir / "is.xy");
    EXPECT_EQ(Lines(xy), 5) << xy;
    EXPECT_EQ(xy.rfind("3.0000 ", 0), 0u) << xy;
    // A .csv (of any letter case) is comma-separated after a header row, as --convert writes.
    ASSERT_EQ(
        RunDorvane({"--simulate", (dir / "is.txt").string(), (dir / "is.CSV").string()}).exitCode,
        0);
    std::string asCsv = xy;
    std::replace(asCsv.begin(), asCsv.end(), ' ', ',');
    EXPECT_EQ(ReadWhole(dir / "is.CSV"), "2theta,counts\n" + asCsv);

    std::ofstream(dir / "bad.txt") << "FractionA = 7\n";
    const Finished bad =
        RunDorvane({"--simulate", (dir / "bad.txt").string(), (dir / "bad.xy").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "dorvane: " + (dir / "bad.txt").string() +
                           ": Fraction of A must lie between 0 and 1\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.xy"));
    std::filesystem::remove_all(dir);
}

// The window is the Qt program's: without a display it says so in one line instead of Qt's
// abort, whether no display is named or the one named cannot be reached.
TEST(CommandLine, WindowWithoutADisplaySaysSoInOneLine) {
    int unused = 9000;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused)))
        ++unused;
    struct Case {
        std::vector<std::string> set;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{}, {}},
        {{}, {"some file.uxd"}},
        {{"DISPLAY=:" + std::to_string(unused)}, {}},
    };
    for (const Case& c : cases) {
        const Finished f = RunDorvane(c.args, DisplayVariables, c.set);
        const std::string what = c.set.empty() ? "no DISPLAY" : c.set[0];
        EXPECT_EQ(f.exitCode, 1) << what << "\n" << f.err;
        EXPECT_EQ(Lines(f.err), 1) << what << "\n" << f.err;
        EXPECT_EQ(f.err.rfind("dorvane: ", 0), 0u) << f.err;
        EXPECT_NE(f.err.find("display"), std::string::npos) << f.err;
    }
}

// A picture written from a shell without a session (no XDG_RUNTIME_DIR, as in a root shell or
// a container) says nothing on stderr.
TEST(CommandLine, ExportWithoutARuntimeFolderIsQuiet) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("dorvane-cli-" + std::to_string(getpid()) + ".png");
    std::vector<std::string> unset = DisplayVariables;
    unset.push_back("XDG_RUNTIME_DIR");
    const Finished f = RunDorvane(
        {"--export", out.string(), std::string(DORVANE_TEST_DATA) + "/uxd/sample.uxd"}, unset);
    EXPECT_EQ(f.exitCode, 0);
    EXPECT_EQ(f.err, "");
    EXPECT_GT(std::filesystem::file_size(out), 0u);
    std::filesystem::remove(out);
}

// The commands that need no Qt must not load it, nor the zip library before a zipped file:
// that is what makes them quick.
TEST(CommandLine, CommandsWithoutQtLoadNoQtLibrary) {
    const std::string sample = std::string(DORVANE_TEST_DATA) + "/uxd/sample.uxd";
    const std::string out =
        (std::filesystem::temp_directory_path() / "dorvane-cli-convert.csv").string();
    const std::vector<std::string> commands[] = {
        {"--info", sample},
        {"--convert", out, sample},
        {"--measure", "20", "30", sample},
    };
    for (const auto& args : commands) {
        const Finished f = RunDorvane(args, {}, {"LD_DEBUG=libs"});
        EXPECT_NE(f.err.find("libc.so"), std::string::npos) << "LD_DEBUG gave nothing";
        EXPECT_EQ(f.err.find("libQt"), std::string::npos) << args[0];
        EXPECT_EQ(f.err.find("libzip"), std::string::npos) << args[0];
    }
    std::filesystem::remove(out);
}

// A zipped format still reads: its library is loaded when the file needs it.
TEST(CommandLine, InfoReadsAZippedFormat) {
    const Finished f =
        RunDorvane({"--info", std::string(DORVANE_TEST_DATA) + "/brml/two_ranges.brml"});
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.out.rfind("{\"ok\": true, \"ext\": \".brml\"", 0), 0u) << f.out;
}

} // namespace
} // namespace dorvane
