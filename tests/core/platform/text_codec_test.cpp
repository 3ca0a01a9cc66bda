#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(DecodeFileText, KeepsUtf8AndReadsOthersAsWindows1252) {
    EXPECT_EQ(DecodeFileText("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFname=x"), "name=x");
    // "café" and the euro sign as an older program wrote them.
    EXPECT_EQ(DecodeFileText("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // An overlong form is not UTF-8.
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x93\xB7"));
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
