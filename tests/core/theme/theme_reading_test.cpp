// Reading a theme file into a record: defaults, the cut fields and the picture paths.
#include <gtest/gtest.h>

#include "theme/theme_files.h"
#include "theme_test_folder.h"

namespace pm {
namespace {

// Checks how ReadTheme turns the text of a theme file into a record: which default fills a gap,
// how long values are cut and where picture paths end up pointing. The folder name and the file's
// path are passed separately, and the record's folder comes from the first, not from the file.
// ExpectArea compares all five values of an area and adds a label, so a failure tells which area
// was wrong. Picture paths may depend on what lies in the theme's folder, so pictures must be in
// place before the file is read.
void ExpectArea(const ThemeItem& area, const ThemeItem& expected, const char* which) {
    EXPECT_EQ(area.colour, expected.colour) << which;
    EXPECT_EQ(area.fontColour, expected.fontColour) << which;
    EXPECT_EQ(area.fontSize, expected.fontSize) << which;
    EXPECT_EQ(area.hoverColour, expected.hoverColour) << which;
    EXPECT_EQ(area.graphic, expected.graphic) << which;
}

TEST(ReadTheme, EveryValueFromItsBlock) {
    test::ThemeAppFolder app;
    app.AddTheme("Sky",
                 "[Main]\r\nName=Blue Sky\r\nFactory=1\r\nAuthor=Ann\r\nLocation=Elsewhere\r\n"
                 "[Top]\r\nColour=112233\r\nFontColour=445566\r\nFontSize=30\r\nHoverColour=778899\r\n"
                 "Graphic=/pictures/top.jpg\r\n"
                 "[Middle]\r\nColour=aabbcc\r\nFontColour=DDEEFF\r\nFontSize=9\r\nHoverColour=010203\r\n"
                 "[Bottom]\r\nColour=0A0B0C\r\nFontColour=0D0E0F\r\nFontSize=14\r\nHoverColour=102030\r\n"
                 "Graphic=/pictures/body.jpg\r\n");
    const Theme theme = ReadTheme("Sky", app.ThemeFile("Sky"));
    EXPECT_EQ(theme.name, "Blue Sky");
    EXPECT_EQ(theme.folder, "Sky") << "the folder comes from the scan, not from Location";
    EXPECT_EQ(theme.author, "") << "the author is not read back";
    EXPECT_EQ(theme.factory, 1);
    ExpectArea(theme.top, {"112233", "445566", "30", "778899", "/pictures/top.jpg"}, "Top");
    // The case of the colour digits stays as written, and the missing Graphic key reads as an
    // empty string.
    ExpectArea(theme.middle, {"aabbcc", "DDEEFF", "9", "010203", ""}, "Middle");
    ExpectArea(theme.bottom, {"0A0B0C", "0D0E0F", "14", "102030", "/pictures/body.jpg"}, "Bottom");
}

// Defaults are filled in key by key, not block by block: Top keeps its own colour 123456 and still
// gets the default font size 12, while Middle, with no block at all, gets every default.
TEST(ReadTheme, MissingBlocksAndKeysGiveTheDefaults) {
    test::ThemeAppFolder app;
    app.AddTheme("Bare", "[Top]\r\nColour=123456\r\n[Bottom]\r\nFontSize=16\r\n");
    const Theme theme = ReadTheme("Bare", app.ThemeFile("Bare"));
    EXPECT_EQ(theme.name, "Unknown");
    EXPECT_EQ(theme.factory, 0);
    ExpectArea(theme.top, {"123456", "000000", "12", "666666", ""}, "Top");
    ExpectArea(theme.middle, {"FFFFFF", "000000", "12", "666666", ""}, "Middle (no block)");
    ExpectArea(theme.bottom, {"FFFFFF", "000000", "16", "666666", ""}, "Bottom");
}

TEST(ReadTheme, AnUnreadableFileReadsAsTheDefaultTheme) {
    test::ThemeAppFolder app;
    // Nothing has written this file. Reading it does not throw, so the caller gets a usable record
    // that still carries the folder it asked for.
    const Theme theme = ReadTheme("Gone", app.ThemeFile("Gone"));
    const Theme defaults = DefaultTheme();
    EXPECT_EQ(theme.name, defaults.name);
    EXPECT_EQ(theme.folder, "Gone");
    for (int n = 1; n <= 3; ++n) ExpectArea(theme.Area(n), defaults.Area(n), "area");
    // Pins the default values themselves; the loop above would also pass if both sides changed
    // together.
    ExpectArea(defaults.middle, {"FFFFFF", "000000", "12", "666666", ""}, "default");
}

// Colours keep their first six characters and font sizes their first two, so "100" becomes "10".
// Shorter values are not padded: "F0F" stays as it is.
TEST(ReadTheme, LongValuesAreCut) {
    struct Case {
        const char* key;
        const char* value;
        const char* stored;
    } cases[] = {
        {"Colour", "FFFFFFFF", "FFFFFF"},
        {"FontColour", "1234567", "123456"},
        {"HoverColour", "abcdefabc", "abcdef"},
        {"FontSize", "100", "10"},
        {"FontSize", "7", "7"},
        {"Colour", "F0F", "F0F"},
    };
    for (const Case& c : cases) {
        test::ThemeAppFolder app;
        app.AddTheme("T", std::string("[Middle]\r\n") + c.key + "=" + c.value + "\r\n");
        // The area is copied because the record returned by ReadTheme is gone at the end of this
        // statement, and the reference taken below must point at something that lives on.
        const ThemeItem area = ReadTheme("T", app.ThemeFile("T")).middle;
        const std::string key = c.key;
        const std::string& stored = key == "Colour"        ? area.colour
                                    : key == "FontColour"  ? area.fontColour
                                    : key == "HoverColour" ? area.hoverColour
                                                           : area.fontSize;
        EXPECT_EQ(stored, c.stored) << c.key << "=" << c.value;
    }
}

TEST(ReadTheme, CutsCountCharactersNotBytes) {
    test::ThemeAppFolder app;
    // Seven é of two bytes each, 14 bytes in all. Six characters, or 12 bytes, must remain; a cut
    // at six bytes would leave only three.
    app.AddTheme("T", "[Top]\r\nColour=\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\r\n");
    EXPECT_EQ(ReadTheme("T", app.ThemeFile("T")).top.colour, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

// The whole value has to be a number, so "1x" gives 0 and not its leading 1. Hexadecimal counts as
// a number: "0x1" gives 1.
TEST(ReadTheme, FactoryThatIsNotANumberReadsZero) {
    struct Case {
        const char* value;
        int factory;
    } cases[] = {{"1", 1}, {"0", 0}, {"yes", 0}, {"", 0}, {"1x", 0}, {"0x1", 1}};
    for (const Case& c : cases) {
        test::ThemeAppFolder app;
        app.AddTheme("T", std::string("[Main]\r\nFactory=") + c.value + "\r\n");
        EXPECT_EQ(ReadTheme("T", app.ThemeFile("T")).factory, c.factory) << "Factory=" << c.value;
    }
}

// A bare name is joined to the theme's folder and an absolute path is left alone. The drive path
// needs its own rule, since outside Windows the filesystem library sees it as relative and would
// join it as well.
TEST(ReadTheme, RelativePicturesBelongToTheThemesOwnFolder) {
    test::ThemeAppFolder app;
    app.AddTheme("Sky",
                 "[Top]\r\nGraphic=i1.jpg\r\n[Middle]\r\nGraphic=/photos/bar.jpg\r\n"
                 "[Bottom]\r\nGraphic=D:\\Photo\\themes\\Sky\\i3.jpg\r\n");
    const Theme theme = ReadTheme("Sky", app.ThemeFile("Sky"));
    EXPECT_EQ(theme.top.graphic, (app.Themes() / "Sky" / "i1.jpg").string());
    EXPECT_EQ(theme.middle.graphic, "/photos/bar.jpg");
    EXPECT_EQ(theme.bottom.graphic, "D:\\Photo\\themes\\Sky\\i3.jpg") << "a path written on Windows stays";
}

// When a path from elsewhere does not lead to a picture, its last part is looked up in the theme's
// own folder, with either kind of slash as separator.
TEST(ReadTheme, APictureNamedWhereItWasOnAnotherMachineIsFoundInTheThemesFolder) {
    test::ThemeAppFolder app;
    app.AddTheme("Sky",
                 "[Top]\r\nGraphic=C:\\Program Files\\Album\\themes\\Sky\\i1.jpg\r\n"
                 "[Middle]\r\nGraphic=/home/ann/old/themes/Sky/i2.jpg\r\n"
                 "[Bottom]\r\nGraphic=C:\\themes\\Sky\\gone.jpg\r\n");
    // Only the presence of the file matters to the lookup, so any text will do as its content. No
    // gone.jpg is written, which leaves the third path without a match.
    test::WriteText(app.Themes() / "Sky" / "i1.jpg", "jpeg");
    test::WriteText(app.Themes() / "Sky" / "i2.jpg", "jpeg");
    const Theme theme = ReadTheme("Sky", app.ThemeFile("Sky"));
    EXPECT_EQ(theme.top.graphic, (app.Themes() / "Sky" / "i1.jpg").string());
    EXPECT_EQ(theme.middle.graphic, (app.Themes() / "Sky" / "i2.jpg").string());
    EXPECT_EQ(theme.bottom.graphic, "C:\\themes\\Sky\\gone.jpg") << "nothing of that name here: kept as written";
}

}  // namespace
}  // namespace pm
