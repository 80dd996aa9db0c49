#include "app/CommandLine.h"

#include "app/DataCommands.h"
#include "app/MethodCommands.h"
#include "app/ProgramInfo.h"
#include "core/FileNames.h"
#include "core/InfoCommand.h"
#include "minerals/UserMinerals.h"
#include "simulation/MixedLayerParamsFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace dorvane {

namespace {

int RunHelp(int, char**) {
    const std::string text = UsageText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int RunSimulate(int argc, char** argv) {
    const std::vector<std::string> words = WithoutOptionsEnd({argv, argv + argc});
    if (words.size() != 2 && words.size() != 3) {
        std::fputs("usage: dorvane --simulate PARAMS OUT [OUT2]\n", stderr);
        return 2;
    }
    if (words.size() == 3 && words[1] == "-" && words[2] == "-") {
        std::fputs("dorvane: only one curve can go to standard output\n"
                   "usage: dorvane --simulate PARAMS OUT [OUT2]\n",
                   stderr);
        return 2;
    }
    std::string error;
    const int code =
        RunSimulateCommand(words[0], words[1], error, words.size() == 3 ? words[2] : "");
    if (code != 0) std::fprintf(stderr, "dorvane: %s\n", error.c_str());
    return code;
}

int RunConvert(int argc, char** argv) {
    // The user's minerals (or the example beside the program), for the phases of a work file.
    return RunConvertCommand({argv, argv + argc}, MineralFileToRead(ProgramFolder()), stderr);
}

int RunMeasure(int argc, char** argv) {
    return RunMeasureCommand({argv, argv + argc}, stdout, stderr);
}

int RunBwa(int argc, char** argv) {
    return RunBwaCommand({argv, argv + argc}, stdout, stderr);
}

int RunMct(int argc, char** argv) {
    return RunMctCommand({argv, argv + argc}, stdout, stderr);
}

int RunMering(int argc, char** argv) {
    return RunMeringCommand({argv, argv + argc}, stdout, stderr);
}

int RunMethod(int argc, char** argv) {
    return RunMethodCommand({argv, argv + argc}, stdout, stderr);
}

int RunVersion(int, char**) {
    const std::string text = "Dorvane " + std::string(ProgramVersion()) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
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
                   "800x600 unless --size says otherwise; OUT - writes\n"
                   "PNG to standard output; an INPUT ending in .dvw is\n"
                   "a work file; --range N opens range N of the files\n"
                   "of several ranges after it",
                   nullptr},
    TCommandOption{"--simulate", "PARAMS OUT [OUT2]",
                   "write the mixed-layer curve of the parameter file\n"
                   "PARAMS (as the Simulate mixed layers window saves\n"
                   "it) to OUT.xy, one line of 2theta and counts a point,\n"
                   "or to OUT.csv, the same after a header row (- for\n"
                   "standard output: the .xy lines); OUT2 gets the curve\n"
                   "of the file's second pattern",
                   RunSimulate},
    TCommandOption{"--convert", "OUT INPUT... | -m DIR [--format F] INPUT...",
                   "write the INPUT patterns as data: OUT.xy holds one\n"
                   "(2theta and counts after a # header), OUT.csv one\n"
                   "column per pattern, - writes CSV to standard output\n"
                   "(--format xy: the .xy lines); -m DIR writes each\n"
                   "INPUT on its own to DIR/NAME.xy (F csv: NAME.csv),\n"
                   "any number of them; OUT.dvw is a work file of the\n"
                   "patterns, and an INPUT ending in .dvw is one",
                   RunConvert},
    TCommandOption{"--measure", "FROM TO [--smooth N] [--lamp L] FILE...",
                   "measure the peak between 2theta FROM and TO in each\n"
                   "FILE as Peak param does, after an N-point moving\n"
                   "average (1, 3, 5, 7, 9), with lamp L (Cu, Fe, Co,\n"
                   "Mo, Cr or a wavelength in A), else the file's, else\n"
                   "Cu; prints CSV, one row per file (exit 1 when some\n"
                   "file could not be measured)",
                   RunMeasure},
    TCommandOption{"--bwa",
                   "FROM TO [--lp Lp1|Lp2|Lp3] [--layer NAME] [--sheet di|tri] [--limit N] "
                   "[--background PCT] [--addend PCT] [--smooth N] [--lamp L] FILE...",
                   "the BWA analysis of the 001 reflection between\n"
                   "2theta FROM and TO of each FILE, as the LpG2 window\n"
                   "makes it: Lp factor (Lp2), the layer its d chooses\n"
                   "(or NAME of the structure table, with its sheet),\n"
                   "distribution limit N (25), background and Lp*G2\n"
                   "addend in percent; prints CSV, one row per file",
                   RunBwa},
    TCommandOption{"--mct",
                   "FROM TO --mineral illite|smectite [--expandability PCT] [--glycolated] "
                   "[--smooth N] [--lamp L] FILE...",
                   "the mean crystallite thickness T of the reflection\n"
                   "between FROM and TO, as Smectite MCT and Illite MCT\n"
                   "give it; for illite with --expandability (%S) also\n"
                   "Tn and N as the Illite window shows them (K-\n"
                   "exchanged and heated, or --glycolated for the 003\n"
                   "reflection); prints CSV, one row per file",
                   RunMct},
    TCommandOption{"--mering",
                   "--band FROM TO [--band FROM TO]... [--ordering R0|R1|R2|R3] [--smooth N] "
                   "[--lamp L] FILE...",
                   "Mering's method: each band's reflection (its d and\n"
                   "1/d, as the window marks it) and the smectite\n"
                   "percentages where the Mering lines of the ordering\n"
                   "(R0) cross its 1/d; prints CSV, a row per band and file",
                   RunMering},
    TCommandOption{"--method", "bwa|mct|mering ...",
                   "the same as --bwa, --mct or --mering with what follows", RunMethod},
    TCommandOption{"--help", "", "show the usage and every option", RunHelp, "-h"},
    TCommandOption{"--version", "", "show the program's version", RunVersion, "-V"},
};

// Option and arguments up to this column, the help text after it.
constexpr size_t HelpColumn = 24;

} // namespace

std::span<const TCommandOption> CommandOptions() {
    return Options;
}

const TCommandOption* FindCommandOption(std::string_view name) {
    for (const TCommandOption& option : Options)
        if (name == option.Name || (option.Short && name == option.Short)) return &option;
    return nullptr;
}

std::vector<std::string> CommandWords(int argc, char** argv) {
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const size_t equals = word.find('=');
        if (!optionsEnded && word.starts_with("--") && word.size() > 2 &&
            equals != std::string_view::npos && equals > 2) {
            words.emplace_back(word.substr(0, equals));
            words.emplace_back(word.substr(equals + 1));
            continue;
        }
        optionsEnded = optionsEnded || word == "--";
        words.emplace_back(word);
    }
    return words;
}

std::vector<std::string> WithoutOptionsEnd(std::vector<std::string> words) {
    const auto end = std::find(words.begin(), words.end(), "--");
    if (end != words.end()) words.erase(end);
    return words;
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
    std::string text = std::string("usage: dorvane [FILE...]\n"
                                   "       dorvane OPTION ...\n"
                                   "\n") +
                       WindowUsage +
                       "\n"
                       "Options:\n";
    for (const TCommandOption& option : Options) {
        std::string head = std::string("  ") +
                           (option.Short ? option.Short + std::string(", ") : "") + option.Name;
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

TCommandDecision DecideCommand(const std::vector<std::string>& words) {
    // "--" first: the window, with files that may look like options.
    if (words.empty() || words[0] == "--" || !LooksLikeOption(words[0])) return {};
    const TCommandOption* option = FindCommandOption(words[0]);
    if (!option) return {TCommandDecision::UnknownOption, nullptr};
    if (!option->Run) return {};
    return {TCommandDecision::RunHere, option};
}

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> words = CommandWords(argc, argv);
    const TCommandDecision decision = DecideCommand(words);
    switch (decision.What) {
    case TCommandDecision::RunHere: {
        std::vector<char*> rest;
        for (size_t i = 1; i < words.size(); ++i)
            rest.push_back(words[i].data());
        rest.push_back(nullptr);
        return decision.Option->Run(static_cast<int>(words.size()) - 1, rest.data());
    }
    case TCommandDecision::UnknownOption: {
        // The word as given, "--bogus=1" rather than the "--bogus" it was read as.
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
