#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(DecodeFileText, KeepsUtf8AndReadsOthersAsWindows1252) {
    EXPECT_EQ(DecodeFileText("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFname=x"), "name=x");
    EXPECT_EQ(DecodeFileText("\xEF\xBB\xBF\xEF\xBB\xBF[Main]\rHeight=1"), "[Main]\rHeight=1");
    // "café" and the euro sign as an older program wrote them.
    EXPECT_EQ(DecodeFileText("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // An overlong form is not UTF-8.
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x93\xB7"));
}

TEST(DecodeFileText, DecidesLineByLine) {
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        // One line of an older program among UTF-8 lines spoils nothing else.
        {"title=Caf\xC3\xA9\r\npicture1=/p/f\xEAte.jpg\r\ncaption=\xE2\x82\xAC 5\n",
         "title=Caf\xC3\xA9\r\npicture1=/p/f\xC3\xAAte.jpg\r\ncaption=\xE2\x82\xAC 5\n"},
        // Every kind of line end keeps its place; a last line without one is decoded too.
        {"a=\xE9\rb=\xC3\xA9\nc=\x80", "a=\xC3\xA9\rb=\xC3\xA9\nc=\xE2\x82\xAC"},
        // A byte-order mark goes, whatever the first line holds.
        {"\xEF\xBB\xBFname=\xE9\r\nx=\xC3\xA9", "name=\xC3\xA9\r\nx=\xC3\xA9"},
        // A sequence cut by a line end is not UTF-8 on either side.
        {"a=\xC3\nb=\xA9", "a=\xC3\x83\nb=\xC2\xA9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeFileText(c.bytes), c.text);
    }
}

TEST(DropControlCharacters, KeepsTabAndEveryPrintableCharacter) {
    using namespace std::string_literals;
    EXPECT_EQ(DropControlCharacters("My\0Trip\x01\x1F\x7F\tend"s), "MyTrip\tend");
    // C1 controls (U+0080 to U+009F) go too; the characters around them stay.
    EXPECT_EQ(DropControlCharacters("a\xC2\x85"
                                    "b\xC2\xA0"
                                    "c\xE2\x80\xA8"
                                    "d"),
              "ab\xC2\xA0"
              "c\xE2\x80\xA8"
              "d");
    EXPECT_EQ(DropControlCharacters("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

TEST(HtmlAscii, WritesEveryNonAsciiCharacterAsAReference) {
    EXPECT_EQ(HtmlAscii("<b>Caf\xC3\xA9</b> \xE2\x82\xAC \xF0\x9F\x93\xB7"), "<b>Caf&#233;</b> &#8364; &#128247;");
    EXPECT_EQ(HtmlAscii("plain & <i>markup</i>"), "plain & <i>markup</i>");
}

TEST(Utf8Prefix, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Prefix("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(Utf8Length("\xC3\xA9x"), 2u);
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

}  // namespace
}  // namespace pm
