// Number tokens, line ends, header fields and text conversion shared by every format.

#include "core/DiffractogramText.h"
#include "core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace dorvane {
namespace {

// An empty value means that the token must be refused, which is not the same as reading it as 0.
struct RealCase {
    const char* token;
    std::optional<double> value;
};

TEST(DiffractogramText, RealTokens) {
    // Overflow and underflow are treated differently: 1e400 is refused, while 1e-400 becomes 0 and
    // a negative underflow keeps its sign. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so the parser has to round it as the compiler rounds the literal.
    const RealCase cases[] = {
        {"1.5", 1.5},
        {"+2", 2.0},
        {"-3e2", -300.0},
        {"1E+05", 1e5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e-400", 0.0},
        {"-0.0001e-999", -0.0},
        {"1e400", {}},
        {"-1e999999999999", {}},
        {"inf", {}},
        {"nan", {}},
        {"0x10", {}},
        {"1,5", {}},
        {"1.5.2", {}},
        {"1e", {}},
        {"+", {}},
        {".", {}},
        {"--1", {}},
        {"1e+", {}},
        {"2.02", 2.02},
        {"0.1", 0.1},
        {"-1234.5678", -1234.5678},
        {"0.0000000000000000000001", 1e-22},
        {"123456789012345.6", 123456789012345.6},
        {"9007199254740993", 9007199254740993.0},
        {"12a", {}},
        {"", {}},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.token);
        const auto v = ParseRealToken(c.token);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.value);
            // -0.0 == 0.0 is true, so the comparison above cannot see a lost sign.
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.value));
        }
    }
}

struct IntegerCase {
    const char* token;
    std::optional<int32_t> value;
};

TEST(DiffractogramText, IntegerTokensAreDecimalAndWithinInt32) {
    // 1.0 and 1e3 are refused although their values are whole. Leading zeros do not mean octal.
    // Each int32 bound is tested with its first neighbour outside.
    const IntegerCase cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"1.0", {}},
        {"1e3", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"-2147483648", INT32_MIN},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"$1F", {}},
        {"-", {}},
        {"", {}},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(ParseIntegerToken(c.token), c.value);
    }
}

TEST(DiffractogramText, LineEndsAreCrCrLfOrLfAndCtrlZEndsTheFile) {
    // The literal is split after \x1a because a hex escape takes in all the hex digits that follow
    // it, and f is one.
    TTextCursor text(std::string_view("a\rb\r\nc\nd\n\re\x1a"
                                      "f\r\n",
                                      16));
    EXPECT_EQ(text.ReadLine(), "a");
    EXPECT_EQ(text.ReadLine(), "b");
    EXPECT_EQ(text.ReadLine(), "c");
    EXPECT_EQ(text.ReadLine(), "d");
    EXPECT_EQ(text.ReadLine(), ""); // LF then CR: two line ends
    EXPECT_FALSE(text.Ended());
    EXPECT_EQ(text.ReadLine(), "e");
    // Bytes still follow the Ctrl-Z, but for the cursor the text is over, and a further ReadLine
    // gives an empty line instead of "f".
    EXPECT_TRUE(text.Ended());
    EXPECT_EQ(text.ReadLine(), "");
}

TEST(DiffractogramText, NumbersSkipBlanksAndLineEndsAndGiveZeroAtTheEnd) {
    TTextCursor text("  12\t\r\n\r\n -3.5e1 \r\n  \r\n");
    EXPECT_EQ(text.ReadInteger(), 12);
    EXPECT_EQ(text.ReadReal(), -35.0);
    // Blanks and line ends still count as text left. It takes the next read, which skips them and
    // finds no number, to reach the end.
    EXPECT_FALSE(text.Ended());
    EXPECT_EQ(text.ReadReal(), 0.0); // only blanks remain
    EXPECT_TRUE(text.Ended());
    EXPECT_EQ(text.ReadInteger(), 0);
}

TEST(DiffractogramText, HeaderNumberSkipsTheRestOfItsLine) {
    TTextCursor text("\r\n  2.5 degrees 7\r\n8\r\n");
    // The empty first line is skipped to find the number, then the rest of the number's own line
    // is dropped. Otherwise the next read would meet "degrees" and throw.
    EXPECT_EQ(text.ReadHeaderReal(), 2.5);
    EXPECT_EQ(text.ReadInteger(), 8);
}

TEST(DiffractogramText, ANonNumberTokenIsAWrongFormat) {
    TTextCursor text("12.0 x");
    // The whole token "12.0" is judged, so the read throws and does not return 12 with ".0" left
    // behind.
    EXPECT_THROW(text.ReadInteger(), EDiffractogramFormat);
    TTextCursor bytesAbove127("1\xb5");
    // A byte above 127 is part of the token. It neither ends the number nor passes as a blank.
    EXPECT_THROW(bytesAbove127.ReadReal(), EDiffractogramFormat);
}

TEST(DiffractogramText, FieldsStopAtLineEnds) {
    TTextCursor text("12345678abc\r\nx");
    EXPECT_EQ(text.ReadField(8), "12345678");
    EXPECT_EQ(text.ReadField(8), "abc");
    // ReadField does not step over a line end: at one it gives empty fields, as the last line here
    // shows, until SkipLine moves on.
    EXPECT_TRUE(text.AtLineEnd());
    text.SkipLine();
    EXPECT_EQ(text.ReadField(8), "x");
    EXPECT_TRUE(text.AtLineEnd());
    EXPECT_EQ(text.ReadField(8), "");
}

// An empty field and a missing separator are different outcomes: "a," has a field with nothing in
// it, "no separator" has none.
struct FieldAfterCase {
    const char* line;
    char separator;
    bool toLast;
    std::optional<std::string_view> field;
};

TEST(DiffractogramText, FieldAfter) {
    // The field starts after the first separator. With toLast it runs to the last one, so quotes
    // inside a quoted name survive, and without it to the second. If the line has just one
    // separator, the field is the rest of the line.
    const FieldAfterCase cases[] = {
        {"a,b,c,d", ',', true, "b,c"},
        {"a,b,c,d", ',', false, "b"},
        {"a,b", ',', true, "b"},
        {"a,b", ',', false, "b"},
        {"a,", ',', true, ""},
        {"_S='x 'y' z'", '\'', true, "x 'y' z"},
        {"_ANODE= Co", '=', true, " Co"},
        {"no separator", ',', true, std::nullopt},
    };
    for (const FieldAfterCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FieldAfter(c.line, c.separator, c.toLast), c.field);
    }
}

TEST(DiffractogramText, RealFieldsAllowBlanksAroundOnly) {
    EXPECT_EQ(ParseRealField("  0.020 "), 0.02);
    EXPECT_EQ(ParseRealField("  300.5"), 300.5);
    EXPECT_EQ(ParseRealField("   "), std::nullopt);
    EXPECT_EQ(ParseRealField(" 1 2 "), std::nullopt);
}

TEST(DiffractogramText, RoundCountRefusesValuesWithoutAnInt32) {
    // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(RoundCount(2.5), 2);
    // The range is checked after rounding: this value is below the int32 minimum but rounds onto
    // it.
    EXPECT_EQ(RoundCount(-2147483648.4), INT32_MIN);
    EXPECT_THROW(RoundCount(2147483647.5 + 1), EDiffractogramFormat);
    EXPECT_THROW(RoundCount(1e300), EDiffractogramFormat);
}

struct TextCase {
    std::string bytes;
    std::string utf8;
};

// The readers' quick paths for counts and for angles they do not need must read, refuse and
// stop exactly as the general path does: each token is read both ways, followed by a marker.
TEST(DiffractogramText, QuickCountAndAnglePathsAgreeWithTheGeneralPath) {
    // 12.5 and 13.5 show rounding to even, giving 12 and 14. 2147483647.4 still rounds to an int32
    // and 2147483647.6 no longer does. The 25-digit 42 is long but small, so the number of digits
    // alone must not decide about overflow.
    const char* tokens[] = {"0",
                            "-0",
                            "+7",
                            "007",
                            "12",
                            "2147483647",
                            "2147483648",
                            "-2147483648",
                            "-2147483649",
                            "99999999999999999999",
                            "0000000000000000000000042",
                            "12.5",
                            "13.5",
                            "-2.5",
                            "1e3",
                            "2147483647.4",
                            "2147483647.6",
                            "12abc",
                            "1-2",
                            "-",
                            "+",
                            ".",
                            "5.",
                            ".5",
                            "1e400",
                            "1e-400",
                            "0x10",
                            "1,5",
                            "12\x01"};
    enum Path { Count, Integer, Angle };
    for (const char* token : tokens) {
        for (const Path path : {Count, Integer, Angle}) {
            SCOPED_TRACE(std::string(token) + " as " +
                         (path == Count     ? "count"
                          : path == Integer ? "integer"
                                            : "angle"));
            // The 77 on the next line is the marker: it is read correctly only if the quick path
            // stopped right after its token.
            const std::string text = std::string("  ") + token + " \r\n 77";
            TTextCursor quick(text), general(text);
            std::optional<int32_t> quickValue, generalValue;
            try {
                // SkipReal gives no value, so the comma operator supplies 0. For angles the
                // comparison thus checks just whether both paths accept the token. A refusal
                // leaves the optional empty.
                quickValue = path == Count     ? quick.ReadCount()
                             : path == Integer ? quick.ReadIntegerFast()
                                               : (quick.SkipReal(), 0);
            } catch (const EDiffractogramFormat&) {
            }
            try {
                generalValue = path == Count     ? RoundCount(general.ReadReal())
                               : path == Integer ? general.ReadInteger()
                                                 : (general.ReadReal(), 0);
            } catch (const EDiffractogramFormat&) {
            }
            ASSERT_EQ(quickValue, generalValue);
            if (quickValue) EXPECT_EQ(quick.ReadInteger(), 77) << "stopped elsewhere";
        }
        // The fixed-width fields of ".uxd" files, blanks around the number.
        std::optional<int32_t> field, reference;
        try {
            field = CountFromField(std::string(" ") + token + "  ");
        } catch (const EDiffractogramFormat&) {
        }
        // There are two ways to a refusal, a token that is no number and a number without an
        // int32, and both leave the reference empty.
        if (const auto v = ParseRealField(token)) try {
                reference = RoundCount(*v);
            } catch (const EDiffractogramFormat&) {
            }
        EXPECT_EQ(field, reference) << token << " in a field";
        // And read from the file's text, 8 characters a field, in one pass.
        for (const std::string& line : {std::string(token), " " + std::string(token) + " ",
                                        std::string("\t") + token + "\r\n"}) {
            // Tokens longer than 8 characters are cut by the field width. Of the twenty nines the
            // first field takes eight, and the rest stays for the next field, which is compared
            // further down.
            const std::string text = line + "\r\n12";
            TTextCursor quick(text), general(text);
            // "no field", "refused" or the value.
            std::string quickOutcome = "refused", generalOutcome = "refused";
            try {
                int32_t v = 0;
                // The condition is evaluated first, so v is already filled when it is turned into
                // text.
                quickOutcome = quick.ReadCountField(8, v) ? std::to_string(v) : "no field";
            } catch (const EDiffractogramFormat&) {
            }
            try {
                const std::string_view f = general.ReadField(8);
                generalOutcome = f.empty() ? "no field" : std::to_string(CountFromField(f));
            } catch (const EDiffractogramFormat&) {
            }
            EXPECT_EQ(quickOutcome, generalOutcome) << "[" << line << "]";
            // Where a cursor stands after a refusal is not compared. After a value or a missing
            // field both must give the same next field.
            if (quickOutcome != "refused")
                EXPECT_EQ(quick.ReadField(8), general.ReadField(8)) << "[" << line << "]";
        }
    }
}

TEST(Text, ValidUtf8StaysAndOtherBytesAreLatin1) {
    // Valid text stays byte for byte: the u with a combining mark is not composed into one
    // character. A single bad byte turns the whole text into Latin-1, so the good pair C3 A9
    // beside a lone E9 becomes two characters.
    const TextCase cases[] = {
        {"plain", "plain"},
        {"geglu\xcc\x88ht \xe2\x80\x93 \xf0\x9f\x98\x80",
         "geglu\xcc\x88ht \xe2\x80\x93 \xf0\x9f\x98\x80"},
        {"\xe9"
         "chantillon",
         "\xc3\xa9"
         "chantillon"},
        {"\xc3\xa9 and \xe9", "\xc3\x83\xc2\xa9 and \xc3\xa9"}, // one bad byte: all Latin-1
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                       // overlong "/"
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},           // a surrogate
        {"\xe2\x80", "\xc3\xa2\xc2\x80"},                       // cut short
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(TextFromFile(c.bytes), c.utf8);
        EXPECT_TRUE(IsValidUtf8(TextFromFile(c.bytes)));
    }
}

TEST(Text, FirstCharactersCutsAtCharactersNotBytes) {
    EXPECT_EQ(FirstCharacters("Quartz", 31), "Quartz");
    EXPECT_EQ(FirstCharacters("abcdef", 3), "abc");
    // The three characters kept take six bytes, so a cut at three bytes would split the second
    // one.
    EXPECT_EQ(FirstCharacters("żółty", 3), "żół");
    EXPECT_EQ(FirstCharacters("", 3), "");
}

} // namespace
} // namespace dorvane
