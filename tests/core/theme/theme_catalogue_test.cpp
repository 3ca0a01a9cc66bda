// Scanning the themes folder, finding a theme by name and the theme a page is written with.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/test_paths.h"
#include "theme/theme_catalogue.h"
#include "theme/theme_files.h"
#include "theme_test_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Checks how theme folders on disk turn into catalogue entries and how a theme's name is resolved
// to one of them. The tests that scan the application's own themes construct a ThemeAppFolder
// first, because it sets the application folder that a scan without an argument reads. The lookup
// tests leave the disk alone and build the catalogue from records made by Named. Lookup by name
// never fails: it falls back to the first entry, or to a built-in theme when there is none, while
// lookup by index throws.
std::vector<std::string> Folders(const std::vector<Theme>& themes) {
    std::vector<std::string> folders;
    for (const Theme& theme : themes) folders.push_back(theme.folder);
    return folders;
}

Theme Named(const std::string& name, const std::string& folder) {
    Theme theme;
    theme.name = name;
    theme.folder = folder;
    return theme;
}

TEST(ScanThemes, ListsThemeFoldersInNameOrder) {
    test::ThemeAppFolder app;
    app.AddNamedTheme("Zebra", "Z");
    app.AddNamedTheme("Apple", "A");
    app.AddNamedTheme("Mango", "M");
    // The folders are added out of order, so a list in order of creation would not pass. 'a' sorts
    // after 'Z' because its byte value is higher.
    app.AddNamedTheme("apple", "a");  // byte order: upper case first
    const std::vector<Theme> themes = ScanThemes();
    EXPECT_EQ(Folders(themes), (std::vector<std::string>{"Apple", "Mango", "Zebra", "apple"}));
    // Stops the test here if the count is wrong, since the next line indexes the vector without a
    // range check.
    ASSERT_EQ(themes.size(), 4u);
    EXPECT_EQ(themes[1].name, "M") << "each entry is read from its own file";
}

TEST(ScanThemes, SkipsWhatIsNotATheme) {
    test::ThemeAppFolder app;
    app.AddNamedTheme("Real", "Real");
    app.AddNamedTheme(".old", "Hidden");                                       // dot-folder with a valid theme file
    test::WriteText(app.Themes() / "notes.txt", "x");                          // plain file
    test::WriteText(app.Themes() / "this.theme", "[Main]\r\nName=Loose\r\n");  // file, not a folder
    fs::create_directories(app.Themes() / "Empty");                            // folder without a theme file
    fs::create_directories(app.Themes() / "Odd" / "this.theme");               // "this.theme" that is a folder
    // Valid theme text under another file name: only a file called "this.theme" makes a folder a
    // theme.
    test::WriteText(app.Themes() / "Other" / "theme.ini", "[Main]\r\nName=Other\r\n");
    EXPECT_EQ(Folders(ScanThemes()), (std::vector<std::string>{"Real"}));
}

TEST(ScanThemes, NoThemesFolderGivesAnEmptyCatalogue) {
    test::ThemeAppFolder app;
    // fs::remove deletes a folder only when it is empty, which holds here because no theme has
    // been added yet.
    fs::remove(app.Themes());
    ThemeCatalogue catalogue;
    catalogue.Scan();
    EXPECT_EQ(catalogue.ThemeCount(), 0);
    EXPECT_TRUE(catalogue.Empty());
}

TEST(ScanThemes, MoreThanAHundredThemesAreAllListed) {
    test::ThemeAppFolder app;
    // Starting at 1000 keeps every name at four digits, so byte order equals number order. With
    // plain numbers "t10" would sort before "t9", and the last entry would not be theme 129, held
    // in folder "t1129".
    for (int i = 0; i < 130; ++i) app.AddNamedTheme("t" + std::to_string(1000 + i), "Theme " + std::to_string(i));
    ThemeCatalogue catalogue;
    catalogue.Scan();
    ASSERT_EQ(catalogue.ThemeCount(), 130);
    EXPECT_EQ(catalogue.ThemeAt(129).name, "Theme 129");
}

TEST(ThemeCatalogue, ARescanReplacesTheEntries) {
    test::ThemeAppFolder app;
    app.AddNamedTheme("A", "First");
    app.AddNamedTheme("B", "Second");
    ThemeCatalogue catalogue;
    catalogue.Scan();
    ASSERT_EQ(catalogue.ThemeCount(), 2);
    fs::remove_all(app.Themes() / "A");
    catalogue.Scan();
    // A rescan that added to the old entries would still list "First" here.
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"Second"}));
}

TEST(ThemeCatalogue, ScansAGivenFolder) {
    test::TempFolder other;
    test::WriteText(other / "X" / "this.theme", "[Main]\r\nName=Elsewhere\r\n");
    ThemeCatalogue catalogue;
    // The folder to scan is passed in, so this test needs no application folder.
    catalogue.Scan(other.path());
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"Elsewhere"}));
}

TEST(ThemeCatalogue, AnIndexOutsideTheCatalogueIsAnError) {
    const ThemeCatalogue catalogue({Named("A", "a")});
    EXPECT_EQ(catalogue.ThemeAt(0).folder, "a");
    // With one entry, index 1 equals the count and is the first one past the end.
    EXPECT_THROW(catalogue.ThemeAt(1), Error);
    EXPECT_THROW(catalogue.ThemeAt(-1), Error);
}

// An exact match is needed, and among equal names the last wins: "Sky" stands at 0 and 2 and gives
// 2. No match gives 0, which is also the index of the first entry, so the result alone cannot tell
// a missing name from the first theme; Has can.
TEST(SetThemeDropDownTo, TheLastEntryWithExactlyThatName) {
    const std::vector<Theme> themes = {Named("Sky", "A"), Named("Sea", "B"), Named("Sky", "C"), Named("sky", "D")};
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"Sky", 2}, {"Sea", 1}, {"sky", 3}, {"SKY", 0}, {"Gone", 0}, {"", 0}, {"Sky ", 0}};
    const ThemeCatalogue catalogue(themes);
    for (const Case& c : cases) {
        EXPECT_EQ(SetThemeDropDownTo(themes, c.name), c.index) << c.name;
        EXPECT_EQ(catalogue.SetThemeDropDownTo(c.name), c.index) << c.name;
    }
    // An empty list gives 0 as well, although there is no entry 0 to use.
    EXPECT_EQ(SetThemeDropDownTo({}, "Sky"), 0);
    EXPECT_TRUE(catalogue.Has("Sea"));
    EXPECT_FALSE(catalogue.Has("sea"));
}

TEST(ThemeCatalogue, ThePageThemeOfANameFallsBackToTheFirstTheme) {
    const ThemeCatalogue catalogue({Named("Sky", "A"), Named("Sea", "B"), Named("Sky", "C")});
    EXPECT_EQ(catalogue.ThemeForPage("Sea").folder, "B");
    EXPECT_EQ(catalogue.ThemeForPage("Sky").folder, "C") << "as the theme list resolves it";
    // No entry has this name, so the result is entry 0, in folder "A".
    EXPECT_EQ(catalogue.ThemeForPage("Deleted").folder, "A");
}

// An empty catalogue has no first entry to fall back to, so the page gets a default record instead
// of an error, and the name asked for is not kept.
TEST(ThemeCatalogue, WithNoThemeInstalledPagesUseTheBuiltInTheme) {
    const ThemeCatalogue catalogue;
    const Theme theme = catalogue.ThemeForPage("Sky");
    EXPECT_EQ(theme.name, "Unknown");
    EXPECT_EQ(theme.factory, 0);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(theme.Area(n).colour, "FFFFFF");
        EXPECT_EQ(theme.Area(n).fontColour, "000000");
        EXPECT_EQ(theme.Area(n).fontSize, "12");
        EXPECT_EQ(theme.Area(n).hoverColour, "666666");
        EXPECT_EQ(theme.Area(n).graphic, "");
    }
}

TEST(ThemeCatalogue, ShippedThemesNameTheirPicturesByFullPaths) {
    // The shipped theme files name their pictures relative to their folders, so that they
    // work wherever the application folder is installed.
    ThemeCatalogue catalogue;
    catalogue.Scan(test::SourceDir() / "data" / "themes");
    // Without this check an empty scan would skip the loop and pass with nothing tested.
    ASSERT_GT(catalogue.ThemeCount(), 0);
    for (const Theme& theme : catalogue.Themes()) {
        EXPECT_EQ(theme.factory, 1) << theme.folder;
        for (int n = 1; n <= 3; ++n) {
            const std::string& graphic = theme.Area(n).graphic;
            if (graphic.empty()) continue;
            EXPECT_TRUE(fs::path(graphic).is_absolute()) << graphic;
            EXPECT_TRUE(fs::exists(graphic)) << graphic;
            // The picture's parent folder must be the theme's own, which shows that a relative
            // name was joined to that folder and not to the current directory.
            EXPECT_EQ(fs::path(graphic).parent_path().filename().string(), theme.folder) << graphic;
        }
    }
}

}  // namespace
}  // namespace pm
