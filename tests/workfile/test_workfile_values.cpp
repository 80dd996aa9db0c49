// Single values of a work file: the exact grid reals, the text encoding, the reading rules.

#include "core/Text.h"
#include "workfile/WorkFileReader.h"
#include "workfile/WorkFileText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace dorvane {
namespace {

// At least two decimals are written, more only when the value needs them, and never an exponent:
// 2.5 gives 2.50, 0.005 keeps three decimals and 1e-7 is spelled out.
TEST(FormatExactReal, WritesEnoughDecimalsToReadBackTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.02, "0.02"},
        {2.0, "2.00"},
        {2.5, "2.50"},
        {0.005, "0.005"},
        {4.0125, "4.0125"},
        {-1.0, "-1.00"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {123456.0, "123456.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatExactReal(c.value), c.text) << c.value;
        const std::string text = FormatExactReal(c.value);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Equality is exact on purpose, with no tolerance. A failed parse would leave back at 0,
        // which no row expects, so it shows up here too.
        EXPECT_EQ(back, c.value) << text;
    }
    // Not-a-number is written as zero; the cursor's Real would refuse the word nan when reading
    // the file back.
    EXPECT_EQ(FormatExactReal(0.0 / 0.0), "0.00");
}

// The bytes carry no mark of their encoding, so the reader must tell it from them alone. Text
// whose Latin-1 bytes would also read as UTF-8 is therefore written as UTF-8, although every
// character fits.
TEST(TextForFile, Latin1WhereEveryCharacterFitsElseUtf8) {
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"Smectite EG", "Smectite EG"},
        {"Ca-mont. \u00E9chantillon 5\u00B0", "Ca-mont. \xE9"
                                              "chantillon 5\xB0"},
        {"\u00B02\u03B8", "\u00B02\u03B8"}, // theta has no Latin-1 byte
        // As Latin-1 these two would be the bytes of the UTF-8 "é".
        {"\u00C3\u00A9", "\u00C3\u00A9"},
        {"two\r\nlines\n", "two  lines "},
    };
    for (const auto& c : cases) {
        const std::string bytes = TextForFile(c.text);
        EXPECT_EQ(bytes, c.bytes) << c.text;
        // Each carriage return and line feed becomes one space, so the row with line breaks reads
        // back with spaces, not as the original text.
        EXPECT_EQ(TextFromFile(bytes), c.bytes == "two  lines " ? c.bytes : c.text);
    }
}

// A word's slot does not matter: fsStrikeOut in the third place sets the fourth flag. Case does,
// so fsbold sets nothing.
TEST(StyleWords, EveryLineIsComparedWithEveryWord) {
    EXPECT_EQ(StylesFromWords({"fsItalic", "None", "None", "None"}),
              (TFontStyles{false, true, false, false}));
    EXPECT_EQ(StylesFromWords({"None", "fsBold", "fsStrikeOut", "fsbold"}),
              (TFontStyles{true, false, false, true}));
    EXPECT_EQ(AlignmentFromWord("naLewo"), 0);
    EXPECT_EQ(AlignmentFromWord("Centralnie"), 1);
    EXPECT_EQ(AlignmentFromWord("naPrawo"), 2);
    // An unmatched word falls back to 2, the same value as naPrawo.
    EXPECT_EQ(AlignmentFromWord("centralnie"), 2);
}

TEST(WorkFileCursor, NumbersAreOneTokenAndTheRestOfTheLineIsSkipped) {
    // Blank lines are skipped before a number, and CR LF, a lone LF and a lone CR each end a line.
    // Only the exact word TRUE reads as true.
    TWorkFileCursor in("  \r\n\r\n 12 trailing words\r\n-7\n+3\r0.5e1 x\r\nTRUE\r\ntrue\r\nnext");
    EXPECT_EQ(in.Int(), 12);
    EXPECT_EQ(in.Int(), -7);
    EXPECT_EQ(in.Int(), 3);
    EXPECT_EQ(in.Real(), 5.0);
    EXPECT_TRUE(in.Bool());
    EXPECT_FALSE(in.Bool());
    EXPECT_EQ(in.Line(), "next");
    // At the end a missing number reads as 0 and a text as empty.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.Int(), 0);
    EXPECT_EQ(in.Real(), 0.0);
    EXPECT_EQ(in.Line(), "");
}

TEST(WorkFileCursor, DataValuesRunAcrossBlanksAndLineBreaks) {
    TWorkFileCursor in("1  2\t3\r\n\r\n4  5  rest\r\nafter\r\n");
    for (int expected : {1, 2, 3, 4, 5})
        EXPECT_EQ(in.DataInt(), expected);
    // DataInt stops right after its token, unlike Int, so the tail of the line has to be dropped
    // before Line can return the next one.
    in.SkipRestOfLine();
    EXPECT_EQ(in.Line(), "after");
}

// The whole token must be a number in range: 12abc fails on its tail and 2147483648 is one above
// the largest 32-bit int. A single leading plus is accepted, but not +-1.
TEST(WorkFileCursor, ATokenThatIsNoNumberIsAFormatFailure) {
    const struct {
        const char* text;
        bool real;
    } cases[] = {{"12abc", false}, {"1.5", false}, {"2147483648", false}, {"--1", false},
                 {"x", true},      {"nan", true},  {"inf", true},         {"1.0.0", true},
                 {"+-1", false},   {"0x10", false}};
    for (const auto& c : cases) {
        TWorkFileCursor in(c.text);
        if (c.real)
            EXPECT_THROW(in.Real(), EWorkFileFormat) << c.text;
        else
            EXPECT_THROW(in.Int(), EWorkFileFormat) << c.text;
    }
}

} // namespace
} // namespace dorvane
