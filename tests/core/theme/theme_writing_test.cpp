// Writing a theme: the file's lines, keys that survive, the area pictures and the
// folder-name check.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "theme/theme_files.h"
#include "theme_test_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Each area is given as colour, font colour, font size, hover colour and picture path. The fifth
// text is empty, so saving this record copies no picture until a test sets graphic. The expected
// file texts below spell these values out, so a change here has to be made there too.
Theme SkyTheme() {
    Theme theme;
    theme.name = "Blue Sky";
    theme.author = "Ann";
    theme.folder = "Sky";
    theme.top = {"AAAAAA", "000066", "30", "FFFFFF", ""};
    theme.middle = {"AAAAFF", "000066", "12", "FFFFFF", ""};
    theme.bottom = {"FFFFFF", "000066", "9", "000000", ""};
    return theme;
}

TEST(WriteTheme, ANewFileHoldsTheKeysInOrder) {
    test::ThemeAppFolder app;
    WriteTheme(SkyTheme());
    // The whole text is compared: CRLF line ends, one blank line between sections and none after
    // the last, Location taken from the folder, and a Graphic= line even for an area without a
    // picture.
    EXPECT_EQ(test::ReadText(app.ThemeFile("Sky")),
              "[Main]\r\nName=Blue Sky\r\nLocation=Sky\r\nAuthor=Ann\r\n\r\n"
              "[Top]\r\nColour=AAAAAA\r\nFontColour=000066\r\nFontSize=30\r\nHoverColour=FFFFFF\r\nGraphic=\r\n\r\n"
              "[Middle]\r\nColour=AAAAFF\r\nFontColour=000066\r\nFontSize=12\r\nHoverColour=FFFFFF\r\nGraphic=\r\n\r\n"
              "[Bottom]\r\nColour=FFFFFF\r\nFontColour=000066\r\nFontSize=9\r\nHoverColour=000000\r\nGraphic=\r\n");
}

TEST(WriteTheme, ReadsBackAsSavedWithFactoryZero) {
    test::ThemeAppFolder app;
    Theme theme = SkyTheme();
    // Set so that the 0 read back below can only come from the key being left out, not from the
    // record's own value.
    theme.factory = 1;  // a factory theme saved under a new folder
    WriteTheme(theme);
    const Theme back = ReadTheme("Sky", app.ThemeFile("Sky"));
    EXPECT_EQ(back.name, "Blue Sky");
    EXPECT_EQ(back.factory, 0) << "Factory is never written";
    // Areas are numbered from 1. Colours and sizes are compared as texts, so the leading zeros of
    // 000066 have to survive the round trip.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(back.Area(n).colour, theme.Area(n).colour);
        EXPECT_EQ(back.Area(n).fontColour, theme.Area(n).fontColour);
        EXPECT_EQ(back.Area(n).fontSize, theme.Area(n).fontSize);
        EXPECT_EQ(back.Area(n).hoverColour, theme.Area(n).hoverColour);
        EXPECT_EQ(back.Area(n).graphic, "");
    }
}

TEST(WriteTheme, AnExistingFileIsUpdatedInPlace) {
    test::ThemeAppFolder app;
    // The old file holds what an update has to cope with: a comment line, a key in lower case,
    // keys and a section the writer does not know, and no [Top] or [Middle] at all.
    app.AddTheme("Sky",
                 "; made by hand\r\n[Main]\r\nname=Old Name\r\nFactory=1\r\nWebsite=example.org\r\n\r\n"
                 "[Bottom]\r\nColour=000000\r\nPattern=dots\r\n\r\n[Extra]\r\nkey=value\r\n");
    WriteTheme(SkyTheme());
    // Known keys change where they stand and take the writer's spelling, so name= becomes Name=.
    // Missing keys go to the end of their section and missing sections to the end of the file.
    // That is why Location follows Website here, while in a new file it follows Name.
    EXPECT_EQ(test::ReadText(app.ThemeFile("Sky")),
              "; made by hand\r\n[Main]\r\nName=Blue Sky\r\nFactory=1\r\nWebsite=example.org\r\nLocation=Sky\r\n"
              "Author=Ann\r\n\r\n"
              "[Bottom]\r\nColour=FFFFFF\r\nPattern=dots\r\nFontColour=000066\r\nFontSize=9\r\nHoverColour=000000\r\n"
              "Graphic=\r\n\r\n"
              "[Extra]\r\nkey=value\r\n\r\n"
              "[Top]\r\nColour=AAAAAA\r\nFontColour=000066\r\nFontSize=30\r\nHoverColour=FFFFFF\r\nGraphic=\r\n\r\n"
              "[Middle]\r\nColour=AAAAFF\r\nFontColour=000066\r\nFontSize=12\r\nHoverColour=FFFFFF\r\nGraphic=\r\n");
    // The 1 comes from the old file, not from the record: since the key is not written, an update
    // leaves it as it was.
    EXPECT_EQ(ReadTheme("Sky", app.ThemeFile("Sky")).factory, 1);
}

TEST(WriteTheme, PicturesAreCopiedIntoTheThemeFolder) {
    test::ThemeAppFolder app;
    // The two pictures differ in size, so their bytes differ and a mix-up between i1.jpg and
    // i3.jpg would show.
    const std::string top = test::EncodeJpeg(test::PatternPicture(8, 6, 1));
    const std::string bottom = test::EncodeJpeg(test::PatternPicture(5, 4, 2));
    test::WriteText(app.path() / "textures" / "clouds.jpg", top);
    test::WriteText(app.path() / "textures" / "paper.jpg", bottom);
    // Stands there before the save, while Middle's graphic is empty. The save must leave the file
    // alone, and yet the theme read back must have no Middle picture.
    test::WriteText(app.Themes() / "Sky" / "i2.jpg", "an older Middle picture");
    Theme theme = SkyTheme();
    theme.top.graphic = (app.path() / "textures" / "clouds.jpg").string();
    theme.bottom.graphic = (app.path() / "textures" / "paper.jpg").string();
    const Theme before = theme;

    WriteTheme(theme);

    const fs::path folder = app.Themes() / "Sky";
    // The copy's name comes from the area, not from the source: Top is i1.jpg, Middle i2.jpg and
    // Bottom i3.jpg, so clouds.jpg becomes i1.jpg.
    EXPECT_EQ(test::ReadText(folder / "i1.jpg"), top);
    EXPECT_EQ(test::ReadText(folder / "i3.jpg"), bottom);
    EXPECT_EQ(test::ReadText(folder / "i2.jpg"), "an older Middle picture") << "an area without a picture copies none";
    const Theme back = ReadTheme("Sky", app.ThemeFile("Sky"));
    // Read back, graphic is a path into the theme folder itself. Saving a loaded theme therefore
    // names its own copies as sources, which the next test relies on.
    EXPECT_EQ(back.top.graphic, (folder / "i1.jpg").string());
    EXPECT_EQ(back.middle.graphic, "");
    EXPECT_EQ(back.bottom.graphic, (folder / "i3.jpg").string());
    EXPECT_EQ(theme.top.graphic, before.top.graphic) << "the record keeps the source paths";
}

TEST(WriteTheme, SavingAgainKeepsPicturesThatAreAlreadyInPlace) {
    test::ThemeAppFolder app;
    const std::string top = test::EncodeJpeg(test::PatternPicture(8, 6, 3));
    test::WriteText(app.path() / "clouds.jpg", top);
    Theme theme = SkyTheme();
    theme.top.graphic = (app.path() / "clouds.jpg").string();
    WriteTheme(theme);

    // As the editor holds the theme once it is loaded from the catalogue.
    Theme loaded = ReadTheme("Sky", app.ThemeFile("Sky"));
    loaded.top.colour = "123456";
    // Top's graphic now names i1.jpg in the theme folder, so source and target of the copy are one
    // file. A copy that emptied the target before reading the source would lose the picture.
    WriteTheme(loaded);

    EXPECT_EQ(test::ReadText(app.Themes() / "Sky" / "i1.jpg"), top);
    EXPECT_EQ(ReadTheme("Sky", app.ThemeFile("Sky")).top.colour, "123456");
}

TEST(WriteTheme, AnAreaTakingAnotherAreasCopyGetsThePictureItWasShown) {
    test::ThemeAppFolder app;
    const std::string oldTop = test::EncodeJpeg(test::PatternPicture(4, 4, 4));
    const std::string newTop = test::EncodeJpeg(test::PatternPicture(6, 6, 5));
    test::WriteText(app.Themes() / "Sky" / "i1.jpg", oldTop);
    test::WriteText(app.path() / "new.jpg", newTop);
    Theme theme = SkyTheme();
    theme.top.graphic = (app.path() / "new.jpg").string();
    // Middle's source is the very file that Top's new picture replaces. Copying area by area would
    // put newTop into i2.jpg as well, so the old bytes of i1.jpg must be got hold of before it is
    // overwritten.
    theme.middle.graphic = (app.Themes() / "Sky" / "i1.jpg").string();
    WriteTheme(theme);
    EXPECT_EQ(test::ReadText(app.Themes() / "Sky" / "i1.jpg"), newTop);
    EXPECT_EQ(test::ReadText(app.Themes() / "Sky" / "i2.jpg"), oldTop);
}

TEST(WriteTheme, NeverWritesThroughALinkOutOfTheThemeFolder) {
    // A theme folder as an archive may bring it: its files are links to files elsewhere.
    struct Case {
        const char* name;
        const char* linkTarget;  // relative to the theme folder
        // A link leading out must be gone after the save, with a file of the folder's own in its
        // place. A link that stays within is kept, and the file it leads to gets the new content.
        bool leadsOut;
    } cases[] = {
        {"this.theme", "../../outside/profile", true},
        {"i1.jpg", "../../outside/profile", true},
        {"i1.jpg", "/nonexistent-folder-of-no-one/x.jpg", true},
        {"this.theme", "kept.theme", false},  // a link within the folder is the theme's own
        {"i1.jpg", "pictures/top.jpg", false},
    };
    const std::string picture = test::EncodeJpeg(test::PatternPicture(6, 4, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.linkTarget);
        // Made anew for each case: create_symlink fails when the name is taken, and i1.jpg is used
        // by several cases.
        test::ThemeAppFolder app;
        const fs::path folder = app.Themes() / "Sky";
        const fs::path outside = app.path() / "outside" / "profile";
        test::WriteText(outside, "export PATH=/usr/bin\n");
        // Only the case that links this.theme to this file reads it. Its Factory=1 is the mark
        // that shows whether the old text was found through the link.
        test::WriteText(folder / "kept.theme", "[Main]\r\nName=Old\r\nFactory=1\r\n");
        test::WriteText(folder / "pictures" / "top.jpg", "old top");
        test::WriteText(app.path() / "new.jpg", picture);
        // A relative target counts from the folder the link is in, so two steps up from the theme
        // folder is where outside lies. The absolute target does not exist, so a check that looks
        // only at existing files would miss that link.
        fs::create_symlink(c.linkTarget, folder / c.name);
        Theme theme = SkyTheme();
        theme.top.graphic = (app.path() / "new.jpg").string();

        WriteTheme(theme);

        EXPECT_EQ(test::ReadText(outside), "export PATH=/usr/bin\n") << "nothing outside changes";
        EXPECT_FALSE(fs::exists("/nonexistent-folder-of-no-one"));
        EXPECT_EQ(fs::is_symlink(folder / c.name), !c.leadsOut);
        // canonical follows the links that are left and throws when there is no file, so these two
        // calls also prove that both files were made.
        const fs::path themeFile = fs::canonical(folder / "this.theme");
        const fs::path topPicture = fs::canonical(folder / "i1.jpg");
        EXPECT_EQ(themeFile.parent_path(), fs::canonical(folder)) << "the theme file is the folder's own";
        EXPECT_EQ(test::ReadText(topPicture), picture);
        const std::string text = test::ReadText(themeFile);
        EXPECT_NE(text.find("Name=Blue Sky"), std::string::npos);
        EXPECT_EQ(text.find("export"), std::string::npos) << "the file outside is not read into the theme";
        if (std::string(c.linkTarget) == "kept.theme") {
            EXPECT_NE(text.find("Factory=1"), std::string::npos);
        }
    }
}

TEST(WriteTheme, AMissingPictureStillSavesTheTheme) {
    test::ThemeAppFolder app;
    Theme theme = SkyTheme();
    theme.middle.graphic = (app.path() / "gone.jpg").string();
    theme.bottom.graphic = app.path().string();  // a folder, not a picture
    WriteTheme(theme);
    EXPECT_FALSE(fs::exists(app.Themes() / "Sky" / "i2.jpg"));
    EXPECT_FALSE(fs::exists(app.Themes() / "Sky" / "i3.jpg"));
    // The path of i2.jpg is read back although no such file was made, so a path in graphic does
    // not mean that the picture exists.
    EXPECT_EQ(ReadTheme("Sky", app.ThemeFile("Sky")).middle.graphic, (app.Themes() / "Sky" / "i2.jpg").string());
}

TEST(WriteTheme, LineBreaksInTextsCannotAddKeys) {
    test::ThemeAppFolder app;
    Theme theme = SkyTheme();
    // Written as it is, this name would end its line early and put Factory=1 on a line of its own,
    // and the author would open a second [Top] section.
    theme.name = "Sky\r\nFactory=1";
    theme.author = "Ann\n[Top]";
    WriteTheme(theme);
    const Theme back = ReadTheme("Sky", app.ThemeFile("Sky"));
    // CR and LF each become one blank, hence the two blanks after Sky.
    EXPECT_EQ(back.name, "Sky  Factory=1");
    EXPECT_EQ(back.factory, 0);
    EXPECT_EQ(back.top.colour, "AAAAAA");
}

TEST(WriteTheme, RefusesWhatCannotBeAThemeFolder) {
    test::ThemeAppFolder app;
    // Apart from the empty name, these either lead to another folder, as "..", "../escape" and
    // "a/b" do, or hold a character that is refused for a new folder, such as a colon or a tab.
    for (const char* folder : {"", ".", "..", "../escape", "a/b", "a\\b", "a:b", "what?", "star*", "x\ty"}) {
        Theme theme = SkyTheme();
        theme.folder = folder;
        EXPECT_THROW(WriteTheme(theme), Error) << "\"" << folder << "\"";
    }
    // An empty themes folder also shows that no theme folder was made before its name was refused.
    EXPECT_TRUE(fs::is_empty(app.Themes())) << "nothing is written for a refused name";
    EXPECT_FALSE(fs::exists(app.path() / "escape"));
}

TEST(WriteTheme, AFolderAlreadyInThemesIsSavedWhateverItsNameHolds) {
    test::ThemeAppFolder app;
    // Names with these characters are refused when the folder is not there yet. Here AddTheme has
    // put the theme in place first, so the save updates it and Factory=1 survives.
    for (const char* folder : {"Dune: Gold", "why?", "a|b"}) {
        app.AddTheme(folder, "[Main]\r\nName=Old\r\nFactory=1\r\n");
        Theme theme = SkyTheme();
        theme.folder = folder;
        WriteTheme(theme);
        const Theme back = ReadTheme(folder, app.ThemeFile(folder));
        EXPECT_EQ(back.name, "Blue Sky") << folder;
        EXPECT_EQ(back.factory, 1) << folder;
        EXPECT_EQ(back.top.fontSize, "30") << folder;
    }
    // "." and ".." are folders too, but never a theme's own.
    for (const char* folder : {".", ".."}) {
        Theme theme = SkyTheme();
        theme.folder = folder;
        EXPECT_THROW(WriteTheme(theme), Error) << folder;
    }
    // A save under "." or ".." would have put its file directly into the themes folder or into the
    // one above it.
    EXPECT_FALSE(fs::exists(app.Themes() / "this.theme"));
    EXPECT_FALSE(fs::exists(app.path() / "this.theme"));
}

TEST(WriteTheme, AMissingThemesFolderIsAnError) {
    test::ThemeAppFolder app;
    // remove takes a folder only when it is empty, which holds here because no theme was added.
    fs::remove(app.Themes());
    try {
        WriteTheme(SkyTheme());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("themes"), std::string::npos) << e.what();
    }
    // Saving may make a theme's own folder but not the themes folder around it.
    EXPECT_FALSE(fs::exists(app.Themes()));
}

TEST(WriteTheme, AFileInTheWayOfTheFolderIsAnError) {
    test::ThemeAppFolder app;
    test::WriteText(app.Themes() / "Sky", "a plain file");
    // Something named Sky does exist, so a check for mere existence would take the plain file for
    // the theme's folder.
    EXPECT_THROW(WriteTheme(SkyTheme()), Error);
    EXPECT_EQ(test::ReadText(app.Themes() / "Sky"), "a plain file");
}

TEST(WriteTheme, ADotNameIsSavedAlthoughNoScanListsIt) {
    test::ThemeAppFolder app;
    Theme theme = SkyTheme();
    theme.folder = ".old";
    WriteTheme(theme);
    EXPECT_TRUE(fs::exists(app.ThemeFile(".old")));
}

TEST(ThemeFolderName, WhatAFolderMayBeCalled) {
    // Bytes above 7F pass, as the UTF-8 é in the fourth name shows, while tab, newline and DEL
    // (7F) do not. Dots within or before a name are allowed; only "." and ".." as whole names are
    // refused.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"Sky", true},      {"Blue Sky 2", true}, {".old", true}, {"caf\xC3\xA9", true}, {"a..b", true},
        {"", false},        {".", false},         {"..", false},  {"a/b", false},        {"/abs", false},
        {"a\\b", false},    {"<x", false},        {"x>", false},  {"C:", false},         {"say\"hi\"", false},
        {"a|b", false},     {"why?", false},      {"*", false},   {"tab\there", false},  {"nl\n", false},
        {"del\x7F", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidThemeFolderName(c.name), c.valid) << "\"" << c.name << "\"";
        // Both functions have to agree: the problem text is empty exactly when the name is valid.
        EXPECT_EQ(ThemeFolderNameProblem(c.name).empty(), c.valid) << "\"" << c.name << "\"";
    }
    EXPECT_NE(ThemeFolderNameProblem("a|b").find('|'), std::string::npos) << "the message names the character";
}

}  // namespace
}  // namespace pm
