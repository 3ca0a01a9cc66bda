#include <gtest/gtest.h>

#include "editor_logic/theme_editing.h"

namespace pm {
namespace {

TThemeData SampleTheme() {
    TThemeData theme;
    theme.Name = "Sample";
    theme.Author = "Zoe";
    theme.Folder = "sample";
    theme.Factory = 1;
    theme.Top = {"FF8000", "000066", "30", "FFFFFF", "/pictures/top.jpg"};
    theme.Middle = {"AAAAFF", "123456", "12", "abcdef", ""};
    theme.Bottom = {"FFFFFF", "000000", "9", "666666", "C:\\old\\themes\\x\\i3.jpg"};
    return theme;
}

TEST(EditorValues, BuildThemeMenuShowsEachArea) {
    const ThemeEditingValues values = BuildThemeMenu(SampleTheme());
    const AreaEditingValues& top = values.Area(1);
    EXPECT_EQ(top.FontSize, 30);
    EXPECT_EQ(top.BackgroundColour, RgbColour(255, 128, 0));
    EXPECT_EQ(top.FontColour, RgbColour(0, 0, 102));
    EXPECT_EQ(top.HighlightColour, RgbColour(255, 255, 255));
    EXPECT_EQ(top.PicturePath, "/pictures/top.jpg");
    EXPECT_EQ(values.Area(2).HighlightColour, RgbColour(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(values.Area(2).FontColour, RgbColour(0x12, 0x34, 0x56));
    EXPECT_EQ(values.Area(2).PicturePath, "");
    EXPECT_EQ(values.Area(3).FontSize, 9);
}

TEST(EditorValues, BuildThemeMenuToleratesDamagedValues) {
    TThemeData theme = SampleTheme();
    theme.Top.FontSize = "99";
    theme.Middle.FontSize = "ab";
    theme.Bottom.FontSize = "0";
    theme.Top.Colour = "12345";
    theme.Middle.HoverColour = "XYZXYZ";
    theme.Bottom.Graphic = "/nowhere/missing.jpg";
    const ThemeEditingValues values = BuildThemeMenu(theme);
    EXPECT_EQ(values.Area(1).FontSize, 72);
    EXPECT_EQ(values.Area(2).FontSize, 12);
    EXPECT_EQ(values.Area(3).FontSize, 1);
    EXPECT_EQ(values.Area(1).BackgroundColour, 0u);
    EXPECT_EQ(values.Area(2).HighlightColour, 0u);
    // A missing picture keeps its path.
    EXPECT_EQ(values.Area(3).PicturePath, "/nowhere/missing.jpg");
}

TEST(EditorValues, GenerateThemeFromMenuDataWritesTheValuesBack) {
    TThemeData theme = SampleTheme();
    ThemeEditingValues values = BuildThemeMenu(theme);
    values.Area(1).BackgroundColour = RgbColour(255, 128, 0);
    values.Area(2).FontSize = 72;
    values.Area(2).HighlightColour = RgbColour(1, 2, 3);
    values.Area(3).PicturePath = "/elsewhere/b.jpg";
    values.Area(3).FontColour = RgbColour(0, 0, 102);
    GenerateThemeFromMenuData(values, theme);

    EXPECT_EQ(theme.Top.Colour, "FF8000");
    EXPECT_EQ(theme.Middle.FontSize, "72");
    EXPECT_EQ(theme.Middle.HoverColour, "010203");
    EXPECT_EQ(theme.Middle.FontColour, "123456");
    EXPECT_EQ(theme.Bottom.Graphic, "/elsewhere/b.jpg");
    EXPECT_EQ(theme.Bottom.FontColour, "000066");
    EXPECT_EQ(theme.Bottom.FontSize, "9");
    // The digits come back in upper case.
    EXPECT_EQ(theme.Middle.Colour, "AAAAFF");
    EXPECT_EQ(theme.Name, "Sample");
    EXPECT_EQ(theme.Author, "Zoe");
    EXPECT_EQ(theme.Folder, "sample");
    EXPECT_EQ(theme.Factory, 1);
}

TEST(EditorValues, AFontSizeOf99IsWrittenBackAs72) {
    TThemeData theme = SampleTheme();
    theme.Middle.FontSize = "99";
    GenerateThemeFromMenuData(BuildThemeMenu(theme), theme);
    EXPECT_EQ(theme.Middle.FontSize, "72");
}

TEST(EditorValues, PictureLabelIsTheFileNameOrNoImage) {
    EXPECT_EQ(PictureLabelText(""), "no image");
    EXPECT_EQ(PictureLabelText("/pictures/top.jpg"), "top.jpg");
    EXPECT_EQ(PictureLabelText("C:\\old\\themes\\x\\i3.jpg"), "i3.jpg");
    EXPECT_EQ(PictureLabelText("plain.jpg"), "plain.jpg");
}

TEST(EditorValues, NewThemeValues) {
    const TThemeData theme = NewThemeValues();
    EXPECT_EQ(theme.Name, "default");
    EXPECT_EQ(theme.Author, "me");
    EXPECT_EQ(theme.Folder, "$zorva");
    EXPECT_EQ(theme.Factory, 0);
    struct Case {
        int area;
        const char *colour, *fontColour, *fontSize, *hoverColour;
    } cases[] = {
        {1, "AAAAAA", "000066", "30", "FFFFFF"},
        {2, "AAAAFF", "000066", "12", "FFFFFF"},
        {3, "FFFFFF", "000066", "12", "000000"},
    };
    for (const auto& c : cases) {
        const TThemeItem& item = theme.Area(c.area);
        EXPECT_EQ(item.Colour, c.colour) << c.area;
        EXPECT_EQ(item.FontColour, c.fontColour) << c.area;
        EXPECT_EQ(item.FontSize, c.fontSize) << c.area;
        EXPECT_EQ(item.HoverColour, c.hoverColour) << c.area;
        EXPECT_EQ(item.Graphic, "") << c.area;
    }
}

TEST(EditorValues, Captions) {
    EXPECT_EQ(EditorCaption(), "Pelmedit v1.2 beta / March 12th 2005");
    EXPECT_EQ(EditorCaption("Blue Sky"), "Pelmedit v1.2 beta / March 12th 2005    [Blue Sky]");
    EXPECT_EQ(EditorTitle(), "Pelmedit v1.2 beta");
}

TEST(EditorArgument, OnlyADecimalIndexOfTheCatalogueOpensATheme) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> index;
    } cases[] = {
        {{}, std::nullopt},      {{""}, std::nullopt},    {{"-1"}, std::nullopt},
        {{"0"}, 0},              {{"2"}, 2},              {{"3"}, std::nullopt},
        {{"02"}, 2},             {{"x"}, std::nullopt},   {{"1x"}, std::nullopt},
        {{" 1"}, std::nullopt},  {{"0x1"}, std::nullopt}, {{"99999999999"}, std::nullopt},
        {{"1", "2"}, 1},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments.empty() ? "(none)" : '"' + c.arguments.front() + '"';
        EXPECT_EQ(ThemeIndexArgument(c.arguments, 3), c.index) << shown;
    }
    EXPECT_EQ(ThemeIndexArgument({"0"}, 0), std::nullopt);
}

}  // namespace
}  // namespace pm
