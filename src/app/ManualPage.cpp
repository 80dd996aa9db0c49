#include "app/ManualPage.h"

#include "app/CommandLine.h"
#include "app/ProgramInfo.h"

namespace dorvane {

namespace {

// Lines of the usage are wrapped for a terminal of 80 columns; the page flows them again.
std::string Flowed(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? ' ' : c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// ".B --info" with its arguments in italics: "OUT [--size WxH] INPUT..." sets the words in
// capitals (what the user gives) in italics and the rest in roman.
std::string OptionHead(const TCommandOption& option) {
    std::string head = option.Short ? "\\fB" + RoffText(option.Short) + "\\fR, " : std::string();
    head += "\\fB" + RoffText(option.Name) + "\\fR";
    std::string_view args = option.Arguments;
    if (args.empty()) return head;
    head += ' ';
    while (!args.empty()) {
        size_t n = 0;
        while (n < args.size() && args[n] != ' ' && args[n] != '[' && args[n] != ']')
            ++n;
        if (n == 0) {
            head += RoffText(args.substr(0, 1));
            args.remove_prefix(1);
            continue;
        }
        const std::string_view word = args.substr(0, n);
        const bool isOption = word[0] == '-';
        head += (isOption ? "\\fB" : "\\fI") + RoffText(word) + "\\fR";
        args.remove_prefix(n);
    }
    return head;
}

} // namespace

std::string RoffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // A line that starts with a dot or an apostrophe would be read as a request.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string ManualPageText(std::string_view version, std::string_view date) {
    std::string page;
    page += ".\\\" Written by dorvane-manual-page from the program's table of options.\n";
    page += ".TH DORVANE 1 \"" + std::string(date) + "\" \"Dorvane " + std::string(version) +
            "\" \"User Commands\"\n";
    page += ".SH NAME\n"
            "dorvane \\- interpret X\\-ray powder diffraction patterns of clay minerals\n";
    page += ".SH SYNOPSIS\n"
            ".B dorvane\n"
            "[\\fIFILE\\fR...]\n"
            ".br\n"
            ".B dorvane\n"
            "\\fIOPTION\\fR ...\n";
    page += ".SH DESCRIPTION\n" +
            RoffText("Dorvane opens up to fifteen diffractograms from instrument files, stacks "
                     "them on one 2theta chart, and lets the user zoom, smooth, remove "
                     "background, overlay reference minerals and d-line series, measure peaks "
                     "into labels, run the standard clay-mineral methods (LpG2 correction, BWA "
                     "thickness distribution, I/S ordering, Mering's method, mean crystallite "
                     "thickness) and simulate mixed-layer clays. The work is saved to and loaded "
                     "from work files (.dvw); the chart is exported as a picture or printed.") +
            "\n.PP\n" + RoffText(Flowed(WindowUsage)) + "\n.PP\n" +
            RoffText("The options below run without a window and without a display.") + "\n";
    page += ".SH OPTIONS\n";
    for (const TCommandOption& option : CommandOptions()) {
        page += ".TP\n" + OptionHead(option) + "\n" + RoffText(Flowed(option.Help)) + "\n";
    }
    page += ".SH EXIT STATUS\n" +
            RoffText("0 when the command did what it was asked, 1 when a file was refused or "
                     "could not be written (the reason is printed on standard error), 2 for a "
                     "usage error.") +
            "\n";
    page += ".SH FILES\n"
            ".TP\n"
            ".I ~/.config/Dorvane/Dorvane.conf\n" +
            RoffText("The window's settings: its size and place, the dialogs' folders, the chart "
                     "font, Coloured curves and the recent files ($XDG_CONFIG_HOME/Dorvane when "
                     "that is set). The command-line options neither read nor write it.") +
            "\n"
            ".TP\n"
            ".I ~/.local/share/Dorvane/Extmin.txt\n" +
            RoffText("The user's own minerals ($XDG_DATA_HOME/Dorvane when that is set), created "
                     "from the shipped example on the first Tools > Edit user minerals.") +
            "\n"
            ".TP\n"
            ".I /usr/lib/dorvane/Extmin.txt\n" +
            RoffText("The shipped example of user minerals, read while the user has none of "
                     "their own.") +
            "\n"
            ".TP\n"
            ".I /usr/share/dorvane/samples\n" +
            RoffText("Sample diffractograms to try the program on.") +
            "\n"
            ".TP\n"
            ".I /usr/share/doc/dorvane/README.md.gz\n" +
            RoffText("The user guide (Help > User guide shows it in the window).") + "\n";
    page += ".SH BUGS\n" +
            RoffText("Report faults to <" + std::string(ProgramContact()) +
                     ">, with the command or the steps that show them and, where it can be "
                     "shared, the file.") +
            "\n";
    page += ".SH COPYRIGHT\n" +
            RoffText("Dorvane is free software under the " + std::string(ProgramLicence) +
                     ". There is NO WARRANTY, to the extent permitted by law.") +
            "\n";
    return page;
}

} // namespace dorvane
