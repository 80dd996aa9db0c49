// The manual page is written from the table of options that --help prints: every option with
// its arguments and its whole help, in roff that prints the text as it stands.

#include "app/CommandLine.h"
#include "app/ManualPage.h"

#include <gtest/gtest.h>

#include <string>

namespace dorvane {
namespace {

TEST(ManualPage, NamesEveryOptionWithItsArgumentsAndHelp) {
    const std::string page = ManualPageText("9.9", "2030-12-31");
    EXPECT_EQ(page.find(".TH DORVANE 1 \"2030-12-31\" \"Dorvane 9.9\""), page.find(".TH "));
    for (const char* section :
         {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n", ".SH EXIT STATUS\n",
          ".SH FILES\n", ".SH BUGS\n", ".SH COPYRIGHT\n"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    for (const TCommandOption& option : CommandOptions()) {
        const std::string shortForm =
            option.Short ? "\\fB" + RoffText(option.Short) + "\\fR, " : std::string();
        const std::string head = ".TP\n" + shortForm + "\\fB" + RoffText(option.Name) + "\\fR";
        const size_t at = page.find(head);
        ASSERT_NE(at, std::string::npos) << option.Name;
        // The help follows its head, its lines joined into one paragraph.
        std::string help = option.Help;
        for (char& c : help)
            if (c == '\n') c = ' ';
        const size_t body = page.find('\n', at + head.size()) + 1;
        EXPECT_EQ(page.substr(body, page.find('\n', body) - body), RoffText(help)) << option.Name;
    }
}

TEST(ManualPage, TextIsEscapedForRoff) {
    struct Case {
        const char* Text;
        const char* Roff;
    } const cases[] = {
        {"--range N", "\\-\\-range N"},
        {"C:\\dir", "C:\\edir"},
        {".dvw is a work file", "\\&.dvw is a work file"},
        {"'quoted' at a line start\n.and here", "\\&'quoted' at a line start\n\\&.and here"},
        {"not at the start: .dvw 'x'", "not at the start: .dvw 'x'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoffText(c.Text), c.Roff) << c.Text;
}

} // namespace
} // namespace dorvane
