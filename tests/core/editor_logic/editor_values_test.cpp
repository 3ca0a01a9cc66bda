/*
 * Checks how a Theme, which keeps colours, font sizes and picture paths as text, becomes the
 * numeric ThemeEditingValues of the editor and is written back. BuildThemeMenu goes one way,
 * GenerateThemeFromMenuData the other, and most of these tests start from SampleTheme and change
 * the fields they need. The remaining tests cover the picture label, the values of a new theme,
 * the captions and the theme index given as a program argument.
 */
#include <gtest/gtest.h>

#include "editor_logic/theme_editing.h"

namespace pm {
namespace {

// The items list colour, font colour, font size, hover colour and picture in that order. The
// middle hover colour is in lower case so that parsing has to accept both cases.
Theme SampleTheme() {
    Theme theme;
    theme.name = "Sample";
    theme.author = "Zoe";
    theme.folder = "sample";
    theme.factory = 1;
    theme.top = {"FF8000", "000066", "30", "FFFFFF", "/pictures/top.jpg"};
    theme.middle = {"AAAAFF", "123456", "12", "abcdef", ""};
    theme.bottom = {"FFFFFF", "000000", "9", "666666", "C:\\old\\themes\\x\\i3.jpg"};
    return theme;
}

TEST(EditorValues, BuildThemeMenuShowsEachArea) {
    const ThemeEditingValues values = BuildThemeMenu(SampleTheme());
    const AreaEditingValues& top = values.Area(1);
    EXPECT_EQ(top.fontSize, 30);
    // Two hex digits make each channel, red first: FF is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(top.backgroundColour, RgbColour(255, 128, 0));
    EXPECT_EQ(top.fontColour, RgbColour(0, 0, 102));
    EXPECT_EQ(top.highlightColour, RgbColour(255, 255, 255));
    EXPECT_EQ(top.picturePath, "/pictures/top.jpg");
    EXPECT_EQ(values.Area(2).highlightColour, RgbColour(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(values.Area(2).fontColour, RgbColour(0x12, 0x34, 0x56));
    EXPECT_EQ(values.Area(2).picturePath, "");
    EXPECT_EQ(values.Area(3).fontSize, 9);
}

TEST(EditorValues, BuildThemeMenuToleratesDamagedValues) {
    Theme theme = SampleTheme();
    // Sizes are held to the range 1 to 72, so 99 becomes 72 and 0 becomes 1, while text that is no
    // number gives 12. A colour that is too short or has other characters than hex digits becomes
    // 0, which is black.
    theme.top.fontSize = "99";
    theme.middle.fontSize = "ab";
    theme.bottom.fontSize = "0";
    theme.top.colour = "12345";
    theme.middle.hoverColour = "XYZXYZ";
    theme.bottom.graphic = "/nowhere/missing.jpg";
    const ThemeEditingValues values = BuildThemeMenu(theme);
    EXPECT_EQ(values.Area(1).fontSize, 72);
    EXPECT_EQ(values.Area(2).fontSize, 12);
    EXPECT_EQ(values.Area(3).fontSize, 1);
    EXPECT_EQ(values.Area(1).backgroundColour, 0u);
    EXPECT_EQ(values.Area(2).highlightColour, 0u);
    // A missing picture keeps its path.
    EXPECT_EQ(values.Area(3).picturePath, "/nowhere/missing.jpg");
}

TEST(EditorValues, GenerateThemeFromMenuDataWritesTheValuesBack) {
    Theme theme = SampleTheme();
    ThemeEditingValues values = BuildThemeMenu(theme);
    values.Area(1).backgroundColour = RgbColour(255, 128, 0);
    values.Area(2).fontSize = 72;
    values.Area(2).highlightColour = RgbColour(1, 2, 3);
    values.Area(3).picturePath = "/elsewhere/b.jpg";
    values.Area(3).fontColour = RgbColour(0, 0, 102);
    // The theme is changed in place, so whatever the editing values do not carry has to survive
    // from before the call.
    GenerateThemeFromMenuData(values, theme);

    EXPECT_EQ(theme.top.colour, "FF8000");
    EXPECT_EQ(theme.middle.fontSize, "72");
    // Each channel is padded to two digits; without that, 1, 2, 3 would give "123" and no longer
    // parse as a colour.
    EXPECT_EQ(theme.middle.hoverColour, "010203");
    EXPECT_EQ(theme.middle.fontColour, "123456");
    EXPECT_EQ(theme.bottom.graphic, "/elsewhere/b.jpg");
    EXPECT_EQ(theme.bottom.fontColour, "000066");
    EXPECT_EQ(theme.bottom.fontSize, "9");
    // The digits come back in upper case.
    EXPECT_EQ(theme.middle.colour, "AAAAFF");
    // These fields have no place in the menu's areas and must come through untouched.
    EXPECT_EQ(theme.name, "Sample");
    EXPECT_EQ(theme.author, "Zoe");
    EXPECT_EQ(theme.folder, "sample");
    EXPECT_EQ(theme.factory, 1);
}

TEST(EditorValues, AFontSizeOf99IsWrittenBackAs72) {
    Theme theme = SampleTheme();
    theme.middle.fontSize = "99";
    // Storing without a single edit is enough to change the text: 99 is cut to 72 on the way in,
    // and 72 is what goes back.
    GenerateThemeFromMenuData(BuildThemeMenu(theme), theme);
    EXPECT_EQ(theme.middle.fontSize, "72");
}

// Both slash and backslash end a folder name, so a path written on Windows gives its file name on
// other systems too.
TEST(EditorValues, PictureLabelIsTheFileNameOrNoImage) {
    EXPECT_EQ(PictureLabelText(""), "no image");
    EXPECT_EQ(PictureLabelText("/pictures/top.jpg"), "top.jpg");
    EXPECT_EQ(PictureLabelText("C:\\old\\themes\\x\\i3.jpg"), "i3.jpg");
    EXPECT_EQ(PictureLabelText("plain.jpg"), "plain.jpg");
}

TEST(EditorValues, NewThemeValues) {
    const Theme theme = NewThemeValues();
    EXPECT_EQ(theme.name, "default");
    EXPECT_EQ(theme.author, "me");
    EXPECT_EQ(theme.folder, "$zorva");
    EXPECT_EQ(theme.factory, 0);
    struct Case {
        int area;
        const char *colour, *fontColour, *fontSize, *hoverColour;
    } cases[] = {
        {1, "AAAAAA", "000066", "30", "FFFFFF"},
        {2, "AAAAFF", "000066", "12", "FFFFFF"},
        {3, "FFFFFF", "000066", "12", "000000"},
    };
    for (const auto& c : cases) {
        const ThemeItem& item = theme.Area(c.area);
        EXPECT_EQ(item.colour, c.colour) << c.area;
        EXPECT_EQ(item.fontColour, c.fontColour) << c.area;
        EXPECT_EQ(item.fontSize, c.fontSize) << c.area;
        EXPECT_EQ(item.hoverColour, c.hoverColour) << c.area;
        EXPECT_EQ(item.graphic, "") << c.area;
    }
}

TEST(EditorValues, Captions) {
    EXPECT_EQ(EditorCaption(), "Pelmedit v1.2 beta / March 12th 2005");
    EXPECT_EQ(EditorCaption("Blue Sky"), "Pelmedit v1.2 beta / March 12th 2005    [Blue Sky]");
    EXPECT_EQ(EditorTitle(), "Pelmedit v1.2 beta");
}

// With a catalogue of 3 the valid indexes are 0 to 2, so "3" is refused. The whole argument must
// be digits, with no sign, space or prefix, but leading zeros are accepted. Eleven nines do not
// fit a 32-bit int and give no index instead of a wrapped one. Arguments after the first are
// ignored.
TEST(EditorArgument, OnlyADecimalIndexOfTheCatalogueOpensATheme) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> index;
    } cases[] = {
        {{}, std::nullopt},
        {{""}, std::nullopt},
        {{"-1"}, std::nullopt},
        {{"0"}, 0},
        {{"2"}, 2},
        {{"3"}, std::nullopt},
        {{"02"}, 2},
        {{"x"}, std::nullopt},
        {{"1x"}, std::nullopt},
        {{" 1"}, std::nullopt},
        {{"0x1"}, std::nullopt},
        {{"99999999999"}, std::nullopt},
        {{"1", "2"}, 1},
    };
    for (const auto& c : cases) {
        // front() on an empty vector is undefined, so the case without arguments gets a label of
        // its own.
        const std::string shown = c.arguments.empty() ? "(none)" : '"' + c.arguments.front() + '"';
        EXPECT_EQ(ThemeIndexArgument(c.arguments, 3), c.index) << shown;
    }
    // An empty catalogue has no valid index, not even 0.
    EXPECT_EQ(ThemeIndexArgument({"0"}, 0), std::nullopt);
}

}  // namespace
}  // namespace pm
