#include "app/CommandLine.h"

#include "app/DataCommands.h"
#include "core/FileNames.h"
#include "core/InfoCommand.h"
#include "minerals/UserMinerals.h"
#include "simulation/MixedLayerParamsFile.h"

#include <array>
#include <cstdio>
#include <filesystem>

#ifndef DORVANE_VERSION
#define DORVANE_VERSION "unknown"
#endif

namespace dorvane {

namespace {

int RunHelp(int, char**) {
    const std::string text = UsageText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int RunSimulate(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: dorvane --simulate PARAMS OUT [OUT2]\n", stderr);
        return 2;
    }
    std::string error;
    const int code = RunSimulateCommand(argv[0], argv[1], error, argc == 3 ? argv[2] : "");
    if (code != 0) std::fprintf(stderr, "dorvane: %s\n", error.c_str());
    return code;
}

int RunConvert(int argc, char** argv) {
    // The user's minerals beside the program, for the phases of a work file.
    return RunConvertCommand({argv, argv + argc},
                             std::filesystem::path(ProgramFolder()) / UserMineralFileName, stderr);
}

int RunMeasure(int argc, char** argv) {
    return RunMeasureCommand({argv, argv + argc}, stdout, stderr);
}

int RunVersion(int, char**) {
    std::fputs("Dorvane " DORVANE_VERSION "\n", stdout);
    return 0;
}

constexpr std::array Options{
    TCommandOption{"--info", "[--range N] FILE",
                   "print what the reader makes of FILE as one JSON\n"
                   "object (exit 1 with the program's message when it\n"
                   "refuses the file); --range N reads range N (from 1)\n"
                   "of a file of several ranges or scans",
                   RunInfoCommand},
    TCommandOption{"--export", "OUT [--size WxH] [--range N] INPUT...",
                   "write the chart of the INPUT patterns to the picture\n"
                   "file OUT (.png, .bmp, .svg, .pdf, .emf or .wmf),\n"
                   "800x600 unless --size says otherwise; an INPUT\n"
                   "ending in .dvw is a work file; --range N opens\n"
                   "range N of the files of several ranges after it",
                   nullptr},
    TCommandOption{"--simulate", "PARAMS OUT [OUT2]",
                   "write the mixed-layer curve of the parameter file\n"
                   "PARAMS (as the Simulate mixed layers window saves\n"
                   "it) to OUT.xy, one line of 2theta and counts a point,\n"
                   "or to OUT.csv, the same after a header row; OUT2\n"
                   "gets the curve of the file's second pattern",
                   RunSimulate},
    TCommandOption{"--convert", "OUT INPUT...",
                   "write the INPUT patterns as data: OUT.xy holds one\n"
                   "(2theta and counts after a # header), OUT.csv one\n"
                   "column per pattern; an INPUT ending in .dvw is a\n"
                   "work file",
                   RunConvert},
    TCommandOption{"--measure", "FROM TO [--smooth N] [--lamp L] FILE...",
                   "measure the peak between 2theta FROM and TO in each\n"
                   "FILE as Peak param does, after an N-point moving\n"
                   "average (1, 3, 5, 7, 9), with lamp L (Cu, Fe, Co,\n"
                   "Mo, Cr or a wavelength in A), else the file's, else\n"
                   "Cu; prints CSV, one row per file (exit 1 when some\n"
                   "file could not be measured)",
                   RunMeasure},
    TCommandOption{"--help", "", "show this text", RunHelp},
    TCommandOption{"--version", "", "show the program's version", RunVersion},
};

// Option and arguments up to this column, the help text after it.
constexpr size_t HelpColumn = 24;

} // namespace

std::span<const TCommandOption> CommandOptions() {
    return Options;
}

const TCommandOption* FindCommandOption(std::string_view name) {
    for (const TCommandOption& option : Options)
        if (name == option.Name) return &option;
    return nullptr;
}

bool LooksLikeOption(std::string_view word) {
    return word.size() > 1 && word[0] == '-';
}

std::string OptionUsageLine(const TCommandOption& option) {
    std::string line = std::string("usage: dorvane ") + option.Name;
    if (*option.Arguments) line += std::string(" ") + option.Arguments;
    return line;
}

std::string UsageText() {
    std::string text = "usage: dorvane [FILE...]\n"
                       "       dorvane OPTION ...\n"
                       "\n"
                       "Without an option the window opens, with FILE if one is named (the words\n"
                       "given are joined with blanks into one name, unless that names no file\n"
                       "and each word is a file: then each opens in turn); a work file (.dvw)\n"
                       "is loaded as the whole work.\n"
                       "\n"
                       "Options:\n";
    for (const TCommandOption& option : Options) {
        std::string head = std::string("  ") + option.Name;
        if (*option.Arguments) head += std::string(" ") + option.Arguments;
        if (head.size() + 2 > HelpColumn) {
            text += head + "\n";
            head.clear();
        }
        head.resize(HelpColumn, ' ');
        std::string_view help = option.Help;
        for (;;) {
            const size_t end = help.find('\n');
            text += head;
            text += help.substr(0, end);
            text += '\n';
            if (end == std::string_view::npos) break;
            help.remove_prefix(end + 1);
            head.assign(HelpColumn, ' ');
        }
    }
    return text;
}

TCommandDecision DecideCommand(int argc, char** argv) {
    if (argc < 2 || !LooksLikeOption(argv[1])) return {};
    const TCommandOption* option = FindCommandOption(argv[1]);
    if (!option) return {TCommandDecision::UnknownOption, nullptr};
    if (!option->Run) return {};
    return {TCommandDecision::RunHere, option};
}

int RunCommandLine(int argc, char** argv) {
    const TCommandDecision decision = DecideCommand(argc, argv);
    switch (decision.What) {
    case TCommandDecision::RunHere:
        return decision.Option->Run(argc - 2, argv + 2);
    case TCommandDecision::UnknownOption: {
        const std::string text =
            "dorvane: unknown option " + std::string(argv[1]) + "\n" + UsageText();
        std::fwrite(text.data(), 1, text.size(), stderr);
        return 2;
    }
    case TCommandDecision::HandToQtProgram:
        break;
    }
    return -1;
}

} // namespace dorvane
