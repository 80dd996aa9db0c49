// Text as the metafile records carry it.

#include "output/MetafileText.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

TEST(MetafileText, EightBitTextPicksACodePageThatHoldsIt) {
    struct Case {
        const char* Utf8;
        std::string Bytes;
        uint8_t Charset;
    };
    const Case cases[] = {
        {"d = 10.05 A", "d = 10.05 A", AnsiCharset},
        {"\u00C5ngstr\u00F6m \u2013 \u20AC", "\xC5ngstr\xF6m \x96 \x80", AnsiCharset},
        {"\u00B02\u03B8",
         "\xB0"
         "2\xE8",
         GreekCharset}, // the axis title
        {"\u03A3 \u03C9", "\xD3 \xF9", GreekCharset},
        {"\u0141\u00F3d\u017A",
         "?\xF3"
         "d?",
         AnsiCharset}, // neither holds Ł and ź
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Utf8);
        const TEightBitText t = ToEightBit(DecodeUtf8(c.Utf8));
        EXPECT_EQ(t.Bytes, c.Bytes);
        EXPECT_EQ(t.Charset, c.Charset);
    }
}

TEST(MetafileText, SymbolFontTakesOnlyWhatWindows1252Lacks) {
    struct Case {
        char32_t C;
        std::optional<uint8_t> Byte;
    };
    const Case cases[] = {
        {U'\u03B8', 'q'},
        {U'\u0398', 'Q'},
        {U'\u03B1', 'a'},
        {U'\u03A9', 'W'},
        {U'\u03C2', 'V'},
        {U'\u03D5', 'j'},
        {U'\u03B6', 'z'},
        {U'\u0396', 'Z'},
        // Windows-1252 holds these, so the ordinary font draws them.
        {U'\u00B0', std::nullopt},
        {U'\u00B5', std::nullopt},
        {U'q', std::nullopt},
        // Neither holds these.
        {U'\u03AC', std::nullopt},
        {U'\u0141', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.C));
        EXPECT_EQ(SymbolByte(c.C), c.Byte);
    }
}

TEST(MetafileText, Utf16KeepsEveryCharacter) {
    EXPECT_EQ(ToUtf16(DecodeUtf8("\u00B02\u03B8")), u"\u00B02\u03B8");
    EXPECT_EQ(ToUtf16(DecodeUtf8("\U0001D703")), u"\U0001D703"); // a surrogate pair
    // Broken UTF-8 becomes replacement characters, never a read past the end.
    EXPECT_EQ(ToUtf16(DecodeUtf8("a\xC3")), u"a\uFFFD");
    EXPECT_EQ(ToUtf16(DecodeUtf8("\xFF"
                                 "b")),
              u"\uFFFDb");
}

} // namespace
} // namespace dorvane
