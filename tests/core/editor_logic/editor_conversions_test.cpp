/*
 * Checks the conversions between the text in a theme file and the values being edited, for colours
 * and for font sizes. Colours go both ways between six hex digits and a packed number, and
 * unusable text becomes black. Font sizes are limited to 1 to 72 when read, with a different
 * fallback for theme text than for typed text.
 */
#include "editor_logic/editing_conversions.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(EditorColour, TextGivesRedInTheLowestByte) {
    struct Case {
        const char* text;
        int red, green, blue;
    } cases[] = {
        {"AAAAFF", 170, 170, 255}, {"FF8000", 255, 128, 0},   {"ff8000", 255, 128, 0}, {"000066", 0, 0, 102},
        {"000000", 0, 0, 0},       {"FFFFFF", 255, 255, 255}, {"0A0b0C", 10, 11, 12},
    };
    for (const auto& c : cases) {
        const ColourValue colour = TextToColour(c.text);
        EXPECT_EQ(RedOf(colour), c.red) << c.text;
        EXPECT_EQ(GreenOf(colour), c.green) << c.text;
        EXPECT_EQ(BlueOf(colour), c.blue) << c.text;
    }
    // The text has red first, the number has it last: red AA is the lowest byte, green AA the
    // middle one and blue FF the highest.
    EXPECT_EQ(TextToColour("AAAAFF"), 0xFFAAAAu);
}

TEST(EditorColour, ColourGivesSixUpperCaseDigitsRedFirst) {
    EXPECT_EQ(ColourToText(RgbColour(255, 128, 0)), "FF8000");
    EXPECT_EQ(ColourToText(RgbColour(0, 0, 102)), "000066");
    EXPECT_EQ(ColourToText(RgbColour(0, 0, 0)), "000000");
    EXPECT_EQ(ColourToText(RgbColour(171, 205, 239)), "ABCDEF");
    // Bits above the three colour bytes are not part of the colour.
    EXPECT_EQ(ColourToText(0xFF000080u), "800000");
}

// Holds for upper-case texts only, since "ff8000" would come back as "FF8000". The numbers below
// mix the three parts, so swapped bytes would show: 0x7F gives 127, 128, 63.
TEST(EditorColour, RoundTripKeepsEveryColourText) {
    for (const char* text : {"FF8000", "000066", "AAAAFF", "123456", "FEDCBA"})
        EXPECT_EQ(ColourToText(TextToColour(text)), text);
    for (int value : {0, 1, 0x7F, 0x80, 0xFF})
        EXPECT_EQ(TextToColour(ColourToText(RgbColour(value, 255 - value, value / 2))),
                  RgbColour(value, 255 - value, value / 2));
}

// Both the length and every character count. "-12345" and "0xFFFF" are six characters long, but a
// sign or an "x" is no hex digit.
TEST(EditorColour, TextThatIsNotSixHexDigitsIsBlack) {
    for (const char* text : {"", "FFF", "FFFFF", "FFFFFFF", "GGGGGG", "#FFFFF", "FF 800", "-12345", "0xFFFF"})
        EXPECT_EQ(TextToColour(text), 0u) << '"' << text << '"';
}

// The whole text must be a number: a leading space or a trailing letter gives 12, while a plus
// sign is accepted. Numbers too large for an int are still limited according to their sign.
TEST(EditorFontSize, ThemeTextIsClampedAndNonNumbersShowAsTwelve) {
    struct Case {
        const char* text;
        int size;
    } cases[] = {
        {"12", 12},
        {"1", 1},
        {"72", 72},
        {"99", 72},
        {"73", 72},
        {"0", 1},
        {"-5", 1},
        {"", 12},
        {"ab", 12},
        {"1a", 12},
        {" 9", 12},
        {"+9", 9},
        {"99999999999999", 72},
        {"-99999999999999", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FontSizeFromText(c.text), c.size) << '"' << c.text << '"';
}

// The same "abc" gives 12 when it comes from a theme file.
TEST(EditorFontSize, TypedTextThatIsNotANumberCountsAsOne) {
    EXPECT_EQ(TypedFontSize("abc"), 1);
    EXPECT_EQ(TypedFontSize(""), 1);
    EXPECT_EQ(TypedFontSize("30"), 30);
    EXPECT_EQ(TypedFontSize("200"), 72);
}

// Longer numbers are cut after two characters, so 100 becomes "10". Sizes from 1 to 72 are never
// cut.
TEST(EditorFontSize, WrittenAsAtMostTwoDigits) {
    EXPECT_EQ(FontSizeToText(9), "9");
    EXPECT_EQ(FontSizeToText(72), "72");
    EXPECT_EQ(FontSizeToText(100), "10");
}

}  // namespace
}  // namespace pm
