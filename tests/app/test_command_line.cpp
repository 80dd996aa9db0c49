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
        std::string head = std::string("\n  ") +
                           (option.Short ? option.Short + std::string(", ") : "") + option.Name;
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
    for (const std::string word : {"--bogus", "-x", "--bogus=1", "--EXPORT", "-H"}) {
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

// A file the system cannot give: the designed message where it always was, and on stderr the
// file's name with the system's reason.
TEST(CommandLine, AnUnreadableFileIsNamedWithTheSystemsReason) {
    const std::string missing = "/nonexistent/dorvane/missing.uxd";
    const std::string reason = "dorvane: " + missing + ": No such file or directory\n";
    const Finished info = RunDorvane({"--info", missing});
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_EQ(info.err, reason);
    EXPECT_NE(info.out.find("\"message\": \"File unavailable, might be used by another "
                            "application\""),
              std::string::npos)
        << info.out;

    const Finished measure = RunDorvane({"--measure", "3", "8", missing});
    EXPECT_EQ(measure.exitCode, 1);
    EXPECT_NE(measure.out.find(",\"File unavailable, might be used by another application\"\n"),
              std::string::npos)
        << measure.out;
    EXPECT_EQ(measure.err.rfind(reason, 0), 0u) << measure.err;

    const Finished convert = RunDorvane({"--convert", "/tmp/never-written.csv", "/"});
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_EQ(convert.err, "dorvane: This file cannot be opened by double-click (Sorry!)\n"
                           "dorvane: /: Is a directory\n");
}

// The conventions of the shell's other tools: -h and -V, --opt=value, and "--" before names
// that look like options, on every command.
TEST(CommandLine, ShortFormsEqualsSignsAndTheEndOfOptions) {
    EXPECT_EQ(RunDorvane({"-h"}).out, RunDorvane({"--help"}).out);
    EXPECT_EQ(RunDorvane({"-V"}).out, RunDorvane({"--version"}).out);
    EXPECT_NE(RunDorvane({"--help"}).out.find("\n  -h, --help "), std::string::npos);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("dorvane-cli-conventions-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string dashed = (dir / "-dashed.uxd").string();
    std::filesystem::copy_file(std::string(DORVANE_TEST_DATA) + "/uxd/sample.uxd", dashed,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string info = RunDorvane({"--info", dashed}).out;
    ASSERT_EQ(info.rfind("{\"ok\": true", 0), 0u) << info;
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> same;
    } const cases[] = {
        {{"--info=" + dashed}, {"--info", dashed}},
        {{"--info", "--range=1", dashed}, {"--info", dashed}},
        {{"--measure", "2", "2.06", "--smooth=3", "--lamp=Fe", dashed},
         {"--measure", "2", "2.06", "--smooth", "3", "--lamp", "Fe", dashed}},
        {{"--convert", "-", "--format=xy", dashed}, {"--convert", "-", "--format", "xy", dashed}},
    };
    for (const Case& c : cases) {
        const Finished a = RunDorvane(c.args), b = RunDorvane(c.same);
        EXPECT_EQ(a.exitCode, 0) << c.args[0] << a.err;
        EXPECT_EQ(a.out, b.out) << c.args[0];
        EXPECT_EQ(a.err, b.err) << c.args[0];
    }
    // A name like an option, after "--".
    const std::string relative = "-dashed.uxd";
    const std::vector<std::string> afterEnd[] = {
        {"--info", "--", dashed},
        {"--measure", "2", "2.06", "--", dashed},
        {"--convert", "-", "--", dashed},
    };
    for (const auto& args : afterEnd) {
        const Finished f = RunDorvane(args);
        EXPECT_EQ(f.exitCode, 0) << args[0] << f.err;
    }
    EXPECT_EQ(RunDorvane({"--info", "--", dashed}).out, info);
    // The window takes "--" too: without a display it says so instead of refusing an option.
    const Finished window = RunDorvane({"--", relative}, DisplayVariables);
    EXPECT_EQ(window.exitCode, 1) << window.err;
    EXPECT_NE(window.err.find("no display"), std::string::npos) << window.err;
    std::filesystem::remove_all(dir);
}

// "-" is standard output where a command writes one file: the same bytes as the file.
TEST(CommandLine, DashWritesTheOneOutputToStandardOutput) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dorvane-cli-dash-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string sample = std::string(DORVANE_TEST_DATA) + "/uxd/sample.uxd";
    ASSERT_EQ(RunDorvane({"--convert", (dir / "a.csv").string(), sample}).exitCode, 0);
    ASSERT_EQ(RunDorvane({"--convert", (dir / "a.xy").string(), sample}).exitCode, 0);
    EXPECT_EQ(RunDorvane({"--convert", "-", sample}).out, ReadWhole(dir / "a.csv"));
    EXPECT_EQ(RunDorvane({"--convert", "-", "--format", "xy", sample}).out,
              ReadWhole(dir / "a.xy"));
    EXPECT_FALSE(std::filesystem::exists("-"));

    std::ofstream(dir / "p.txt") << "Start2Theta = 3\nStep = 0.5\nPoints = 5\n";
    ASSERT_EQ(
        RunDorvane({"--simulate", (dir / "p.txt").string(), (dir / "p.xy").string()}).exitCode, 0);
    const Finished curve = RunDorvane({"--simulate", (dir / "p.txt").string(), "-"});
    EXPECT_EQ(curve.exitCode, 0) << curve.err;
    EXPECT_EQ(curve.out, ReadWhole(dir / "p.xy"));
    EXPECT_EQ(RunDorvane({"--simulate", (dir / "p.txt").string(), "-", "-"}).exitCode, 2);

    const Finished picture = RunDorvane({"--export", "-", sample}, DisplayVariables);
    EXPECT_EQ(picture.exitCode, 0) << picture.err;
    EXPECT_EQ(picture.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_FALSE(std::filesystem::exists("-"));
    std::filesystem::remove_all(dir);
}

// --convert -m DIR: each input its own file, any number of them; one that fails leaves the
// others written and says which.
TEST(CommandLine, ConvertEachWritesOneFilePerInputWithoutALimit) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dorvane-cli-each-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "out");
    const std::string sample = std::string(DORVANE_TEST_DATA) + "/uxd/sample.uxd";
    std::vector<std::string> args{"--convert", "-m", (dir / "out").string()};
    for (int i = 0; i < 20; ++i) {
        const std::filesystem::path copy = dir / ("scan" + std::to_string(i) + ".uxd");
        std::filesystem::copy_file(sample, copy);
        args.push_back(copy.string());
    }
    // The same name with another extension, and a file that is not there.
    std::filesystem::copy_file(std::string(DORVANE_TEST_DATA) + "/udf/sample.udf",
                               dir / "scan0.udf");
    args.push_back((dir / "scan0.udf").string());
    args.push_back((dir / "missing.uxd").string());
    const Finished f = RunDorvane(args);
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_NE(f.err.find("dorvane: 1 of 22 files could not be converted"), std::string::npos)
        << f.err;
    EXPECT_NE(f.err.find((dir / "missing.uxd").string() + ": No such file or directory"),
              std::string::npos)
        << f.err;
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "out")) {
        (void)entry;
        ++written;
    }
    EXPECT_EQ(written, 21);
    ASSERT_EQ(RunDorvane({"--convert", (dir / "one.xy").string(), sample}).exitCode, 0);
    EXPECT_EQ(ReadWhole(dir / "out" / "scan7.xy"), ReadWhole(dir / "one.xy"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "scan0.udf.xy"));
    // As CSV, on request.
    ASSERT_EQ(
        RunDorvane({"--convert", "-m", (dir / "out").string(), "--format", "csv", sample}).exitCode,
        0);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "sample.csv"));
    std::filesystem::remove_all(dir);
}

// The method commands refuse what their windows would not take, each with its usage line, and
// give a row with the reason for a file that gives no result.
TEST(CommandLine, MethodCommandsRefuseWhatTheirWindowsWouldNot) {
    const std::string sample = std::string(DORVANE_TEST_DATA) + "/uxd/sample.uxd";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } const cases[] = {
        {{"--bwa", "2", "8"}, "no file given"},
        {{"--bwa", "2", "8", "--limit", "200", sample}, "--limit takes 5..99"},
        {{"--bwa", "2", "8", "--layer", "quartz", sample}, "--layer takes"},
        {{"--bwa", "2", "8", "--lp", "Lp4", sample}, "--lp takes"},
        {{"--mct", "2", "8", sample}, "--mineral illite or smectite is needed"},
        {{"--mct", "2", "8", "--mineral", "smectite", "--expandability", "20", sample},
         "are for --mineral illite"},
        {{"--mct", "2", "8", "--mineral", "illite", "--expandability", "-3", sample},
         "--expandability takes"},
        {{"--mering", sample}, "at least one --band"},
        {{"--mering", "--band", "2", sample}, "--band takes FROM and TO"},
        {{"--mering", "--band", "2", "3", "--ordering", "R4", sample}, "--ordering takes"},
        {{"--method", "fourier", sample}, "--method takes bwa, mct or mering"},
    };
    for (const Case& c : cases) {
        const Finished f = RunDorvane(c.args);
        EXPECT_EQ(f.exitCode, 2) << c.args[0];
        EXPECT_NE(f.err.find(c.says), std::string::npos) << f.err;
        EXPECT_NE(f.err.find("usage: dorvane " + c.args[0]), std::string::npos) << f.err;
    }
    const std::string missing = "/nonexistent/missing.uxd";
    const Finished gone = RunDorvane({"--method", "bwa", "2", "8", missing});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.out.find(missing + ",,,,,,,,,,,,,,,,\"File unavailable, might be used by "
                                      "another application\"\n"),
              std::string::npos)
        << gone.out;
    EXPECT_NE(gone.err.find(missing + ": No such file or directory"), std::string::npos)
        << gone.err;
}

} // namespace
} // namespace dorvane
