#pragma once
// The program's command line: one table of options, from which the usage is printed too.
//
// "dorvane" is a small program without Qt: it runs the options that need no Qt itself and hands
// everything else (the window, --export) to the Qt program installed beside it. To add a command,
// add a row to the table in CommandLine.cpp; a row whose Run is null is run by the Qt program.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// The Qt program's file name, beside "dorvane".
inline constexpr const char* QtProgramName = "dorvane-qt";

// Runs an option with the words that follow it; returns the process's exit code.
using TCommandRunner = int (*)(int argc, char** argv);

struct TCommandOption {
    const char* Name;            // "--info"
    const char* Arguments;       // what follows it in the usage, "" for nothing
    const char* Help;            // what it does; '\n' starts another line of the usage
    TCommandRunner Run;          // null: the Qt program runs it
    const char* Short = nullptr; // "-h": the same option in one letter
};

// What the program does without an option, as the usage says it; '\n' ends each line.
inline constexpr const char* WindowUsage =
    "Without an option the window opens, with FILE if one is named (the words\n"
    "given are joined with blanks into one name, unless that names no file\n"
    "and each word is a file: then each opens in turn); a work file (.dvw)\n"
    "is loaded as the whole work.\n";

// Every option, in the order of the usage.
std::span<const TCommandOption> CommandOptions();

// The row of name (its long or its short form), or null.
const TCommandOption* FindCommandOption(std::string_view name);

// The words after the program's name as the commands read them: "--name=value" becomes the two
// words "--name" and "value", up to a word "--" (which ends the options: every word after it is
// a file, whatever it looks like).
std::vector<std::string> CommandWords(int argc, char** argv);

// The words with the first "--" taken out: for commands whose operands come after their
// options, so that "dorvane --info -- -odd-name.uxd" reads the file "-odd-name.uxd".
std::vector<std::string> WithoutOptionsEnd(std::vector<std::string> words);

// True when the word in the option's place is meant as an option (not a file to open).
bool LooksLikeOption(std::string_view word);

// The text of --help.
std::string UsageText();

// "usage: dorvane --info FILE": the usage line of one option.
std::string OptionUsageLine(const TCommandOption& option);

// What the front program does with its command line.
struct TCommandDecision {
    enum Kind { RunHere, HandToQtProgram, UnknownOption } What = HandToQtProgram;
    const TCommandOption* Option = nullptr; // RunHere: the option to run
};
TCommandDecision DecideCommand(const std::vector<std::string>& words);

// Runs the command line as "dorvane" does, except that handing over to the Qt program is
// reported as -1. Unknown options print the usage to stderr and give 2. A runner is given
// CommandWords after the option.
int RunCommandLine(int argc, char** argv);

} // namespace dorvane
