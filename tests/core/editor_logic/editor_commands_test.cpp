/*
 * Runs the theme editor's commands against an application folder on disk and a host that records
 * what it is shown and asked. Each test calls Start first, which picks a theme and writes and
 * shows its preview, and then issues further commands. Edits go into Values() and reach the
 * current theme when a preview is generated or the theme is saved. The results are checked in
 * three places: the editor's own state, the host's records and the files in the folder.
 */
#include <gtest/gtest.h>

#include "editor_logic/theme_editor.h"
#include "editor_test_support.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::EditorAppFolder;
using test::ReadText;
using test::RecordingEditorHost;
using test::WriteText;

// GoogleTest builds a new fixture for each test, so every test starts with its own editor and
// host. The folder begins with three themes, Autumn, Blue and Coral, and the counts of 3 below
// rest on that.
class EditorCommands : public ::testing::Test {
protected:
    EditorAppFolder app;
    RecordingEditorHost host;
    // Built from host, so it must stay declared after it: members are constructed in the order of
    // their declaration.
    ThemeEditor editor{host};

    // Where the pages of a new theme go, as it has no folder of its own yet.
    fs::path Pm(const char* page) const { return app.path() / "pmtheme" / page; }
    // A theme that has a folder gets its preview pages there, beside its theme file.
    fs::path InTheme(const char* folder, const char* page) const { return app.Themes() / folder / page; }
};

// A new theme carries "$zorva" in place of a folder name; the tests below use it to tell that no
// theme of the catalogue is open.
TEST_F(EditorCommands, StartWithoutArgumentShowsANewTheme) {
    editor.Start({});
    EXPECT_EQ(editor.CurrentTheme().folder, "$zorva");
    EXPECT_EQ(editor.CurrentTheme().name, "default");
    EXPECT_EQ(editor.Caption(), "Pelmedit v1.2 beta / March 12th 2005");
    EXPECT_EQ(host.captions.back(), editor.Caption());
    ASSERT_EQ(host.shownValues.size(), 1u);
    EXPECT_EQ(host.shownValues.back().Area(1).fontSize, 30);
    EXPECT_EQ(host.shownValues.back().Area(2).backgroundColour, RgbColour(0xAA, 0xAA, 0xFF));
    ASSERT_EQ(host.previews.size(), 1u);
    EXPECT_EQ(host.previews.back(), Pm("preview.html"));
    EXPECT_NE(ReadText(Pm("preview.html")).find("<title>Theme Preview</title>"), std::string::npos);
    // Only the page of the current mode is written, and the editor starts in section mode.
    EXPECT_FALSE(FileExists(Pm("indexpreview.html")));
}

// The argument is a position in the catalogue counted from 0, so "1" opens Blue. The caption shows
// the theme's name, "Blue Water", and not its folder.
TEST_F(EditorCommands, StartWithEachIndexOpensThatTheme) {
    const char* folders[] = {"Autumn", "Blue", "Coral"};
    const char* names[] = {"Autumn Leaves", "Blue Water", "Coral"};
    for (int index = 0; index < 3; ++index) {
        // A new host and editor for each index, so the last preview recorded cannot stem from the
        // round before. The application folder is shared by all three rounds.
        RecordingEditorHost each;
        ThemeEditor started(each);
        started.Start({std::to_string(index)});
        EXPECT_EQ(started.CurrentTheme().folder, folders[index]);
        EXPECT_EQ(started.Caption(), std::string("Pelmedit v1.2 beta / March 12th 2005    [") + names[index] + "]");
        ASSERT_FALSE(each.previews.empty());
        EXPECT_EQ(each.previews.back(), InTheme(folders[index], "preview.html"));
        EXPECT_TRUE(FileExists(InTheme(folders[index], "preview.html"))) << index;
    }
    EXPECT_FALSE(FileExists(Pm("preview.html")));
}

// With three themes the valid positions are 0 to 2, so "3" is the first one beyond the end. None
// of these arguments is an error; each opens a new theme.
TEST_F(EditorCommands, AnArgumentThatIsNoIndexOpensANewTheme) {
    for (const char* argument : {"-1", "3", "x", ""}) {
        RecordingEditorHost each;
        ThemeEditor started(each);
        started.Start({argument});
        EXPECT_EQ(started.CurrentTheme().folder, "$zorva") << argument;
        EXPECT_EQ(started.Caption(), "Pelmedit v1.2 beta / March 12th 2005") << argument;
    }
}

TEST_F(EditorCommands, FontSize99ShowsAs72AndIsWrittenBackByThePreview) {
    editor.Start({"0"});
    EXPECT_EQ(editor.Values().Area(2).fontSize, 72);
    // The preview made by Start copies the editor's values back into the theme, so the limited
    // size replaces the one that was read, as text.
    EXPECT_EQ(editor.CurrentTheme().middle.fontSize, "72");
    EXPECT_NE(ReadText(InTheme("Autumn", "preview.html")).find(".style2 {font-size: 72px;"), std::string::npos);
}

TEST_F(EditorCommands, ModeTwiceReturnsToTheSectionPreview) {
    editor.Start({"2"});
    // Removes the page that Start wrote. Its absence after the first switch shows that index mode
    // writes only its own page, and its return after the second shows that it was written anew.
    fs::remove(InTheme("Coral", "preview.html"));
    editor.SwitchPreviewMode();
    EXPECT_EQ(editor.Mode(), PreviewMode::Index);
    EXPECT_EQ(host.previews.back(), InTheme("Coral", "indexpreview.html"));
    EXPECT_NE(ReadText(InTheme("Coral", "indexpreview.html")).find("Index Theme Preview"), std::string::npos);
    EXPECT_FALSE(FileExists(InTheme("Coral", "preview.html")));
    editor.SwitchPreviewMode();
    EXPECT_EQ(editor.Mode(), PreviewMode::Section);
    EXPECT_EQ(host.previews.back(), InTheme("Coral", "preview.html"));
    EXPECT_TRUE(FileExists(InTheme("Coral", "preview.html")));
}

TEST_F(EditorCommands, ChangesReachThePreviewOnlyThroughPreview) {
    editor.Start({"2"});
    // Changes the editor's values in place. The theme and the page on disk keep the old colour
    // until GeneratePreview is called.
    editor.Values().Area(1).backgroundColour = RgbColour(255, 128, 0);
    EXPECT_EQ(editor.CurrentTheme().top.colour, "FFFFFF");
    EXPECT_EQ(ReadText(InTheme("Coral", "preview.html")).find("FF8000"), std::string::npos);
    editor.GeneratePreview();
    EXPECT_EQ(editor.CurrentTheme().top.colour, "FF8000");
    EXPECT_NE(ReadText(InTheme("Coral", "preview.html")).find("<td bgcolor=\"#FF8000\">"), std::string::npos);
}

TEST_F(EditorCommands, NewAfterLoadKeepsTheCaptionAndDeletesTheLoadedPages) {
    editor.Start({});
    // The host answers with a position in the list of names, so 1 picks "Blue Water".
    host.loadAnswer = 1;
    editor.Load();
    EXPECT_EQ(host.loadNames, (std::vector<std::string>{"Autumn Leaves", "Blue Water", "Coral"}));
    EXPECT_EQ(editor.CurrentTheme().folder, "Blue");
    // Load wrote the section page and this switch adds the index page, so that New has both to
    // delete.
    editor.SwitchPreviewMode();
    ASSERT_TRUE(FileExists(InTheme("Blue", "preview.html")));
    ASSERT_TRUE(FileExists(InTheme("Blue", "indexpreview.html")));

    editor.New();
    EXPECT_EQ(editor.CurrentTheme().folder, "$zorva");
    EXPECT_EQ(editor.CurrentTheme().name, "default");
    EXPECT_EQ(editor.Caption(), "Pelmedit v1.2 beta / March 12th 2005    [Blue Water]");
    EXPECT_FALSE(FileExists(InTheme("Blue", "preview.html")));
    EXPECT_FALSE(FileExists(InTheme("Blue", "indexpreview.html")));
    // The mode stays: the new theme is previewed as an index page.
    EXPECT_EQ(host.previews.back(), Pm("indexpreview.html"));
    EXPECT_TRUE(FileExists(InTheme("Blue", "i1.jpg")));
}

TEST_F(EditorCommands, LoadCancelledChangesNothingAndLoadLeavesThePreviousPages) {
    editor.Start({"0"});
    const std::size_t previews = host.previews.size();
    // A negative answer stands for cancelling: the theme stays and no further preview is shown.
    host.loadAnswer = -1;
    editor.Load();
    EXPECT_EQ(editor.CurrentTheme().folder, "Autumn");
    EXPECT_EQ(host.previews.size(), previews);

    // Unlike New and Close, Load does not delete the pages of the theme it leaves, so Autumn's
    // page is still there afterwards.
    host.loadAnswer = 2;
    editor.Load();
    EXPECT_EQ(editor.CurrentTheme().folder, "Coral");
    EXPECT_TRUE(FileExists(InTheme("Autumn", "preview.html")));
    EXPECT_TRUE(FileExists(InTheme("Coral", "preview.html")));
}

// Answering no leaves the file as it was but does not discard the edit, which the second Save then
// writes without its being made again.
TEST_F(EditorCommands, SaveOnAFactoryThemeAsksAndNoWritesNothing) {
    editor.Start({"0"});
    const std::string before = ReadText(app.ThemeFile("Autumn"));
    editor.Values().Area(1).fontColour = RgbColour(1, 2, 3);
    host.answerFactoryYes = false;
    editor.Save();
    EXPECT_EQ(host.factoryQuestions, 1);
    EXPECT_EQ(ReadText(app.ThemeFile("Autumn")), before);

    host.answerFactoryYes = true;
    editor.Save();
    EXPECT_EQ(host.factoryQuestions, 2);
    // Colour 1, 2, 3 is written as "010203", and the size as the limited 72. The default "x" for
    // the author shows that the key is there but empty; a missing key would give "x".
    const IniFile saved = IniFile::Load(app.ThemeFile("Autumn"));
    EXPECT_EQ(saved.ReadString("Top", "FontColour", ""), "010203");
    EXPECT_EQ(saved.ReadString("Middle", "FontSize", ""), "72");
    EXPECT_EQ(saved.ReadInteger("Main", "Factory", 0), 1);
    // The catalogue does not read authors back.
    EXPECT_EQ(saved.ReadString("Main", "Author", "x"), "");
    EXPECT_EQ(host.saveAsQuestions, 0);
}

// A new theme has no folder to save into, so Save asks for one as SaveAs does. The empty answer
// means cancel, and the three folders remain the only ones.
TEST_F(EditorCommands, SaveOnANewThemeRunsSaveAsAndCancelWritesNothing) {
    editor.Start({});
    host.saveAsAnswer = {};
    editor.Save();
    EXPECT_EQ(host.saveAsQuestions, 1);
    EXPECT_EQ(ListFolder(app.Themes()).size(), 3u);
    EXPECT_EQ(editor.CurrentTheme().folder, "$zorva");
}

TEST_F(EditorCommands, SaveAsWritesNameLocationAndAuthor) {
    editor.Start({});
    // Folder, name and author, in this order. The folder also becomes the Location key, while the
    // caption takes the name.
    host.saveAsAnswer = {"Sky", "Blue Sky", "Ann"};
    editor.SaveAs();
    const IniFile saved = IniFile::Load(app.ThemeFile("Sky"));
    EXPECT_EQ(saved.ReadString("Main", "Name", ""), "Blue Sky");
    EXPECT_EQ(saved.ReadString("Main", "Location", ""), "Sky");
    EXPECT_EQ(saved.ReadString("Main", "Author", ""), "Ann");
    EXPECT_EQ(saved.ReadString("Top", "FontSize", ""), "30");
    EXPECT_EQ(editor.CurrentTheme().folder, "Sky");
    EXPECT_EQ(editor.Caption(), "Pelmedit v1.2 beta / March 12th 2005    [Blue Sky]");
    // No preview is written and the catalogue stays as it was scanned.
    EXPECT_FALSE(FileExists(InTheme("Sky", "preview.html")));
    EXPECT_EQ(editor.Catalogue().ThemeCount(), 3);
}

// SaveAs copies the chosen picture into the target folder as i1.jpg, over the one Blue had, and
// writes that copy's path into the file. The running editor goes on using the path in the textures
// folder.
TEST_F(EditorCommands, SaveAsOverAnExistingFolderReplacesItsKeysAndPictures) {
    WriteText(app.path() / "textures" / "stone.jpg", "stone picture");
    editor.Start({"2"});
    editor.Values().Area(1).picturePath = (app.path() / "textures" / "stone.jpg").string();
    host.saveAsAnswer = {"Blue", "Stone Blue", "Bo"};
    editor.SaveAs();
    const IniFile saved = IniFile::Load(app.ThemeFile("Blue"));
    EXPECT_EQ(saved.ReadString("Main", "Name", ""), "Stone Blue");
    EXPECT_EQ(saved.ReadString("Top", "Colour", ""), "FFFFFF");
    EXPECT_EQ(saved.ReadString("Top", "Graphic", ""), (app.Themes() / "Blue" / "i1.jpg").string());
    EXPECT_EQ(ReadText(app.Themes() / "Blue" / "i1.jpg"), "stone picture");
    // The chosen picture stays the area's picture for the rest of the run.
    EXPECT_EQ(editor.CurrentTheme().top.graphic, (app.path() / "textures" / "stone.jpg").string());
    EXPECT_EQ(editor.Values().Area(1).picturePath, (app.path() / "textures" / "stone.jpg").string());
}

// Here the picture to copy and its target are the same file, so saving must not empty or remove
// it. The second Save shows that the first one left everything usable.
TEST_F(EditorCommands, SavingALoadedThemeKeepsItsOwnPicture) {
    editor.Start({"1"});
    EXPECT_EQ(editor.Values().Area(1).picturePath, (app.Themes() / "Blue" / "i1.jpg").string());
    editor.Save();
    editor.Save();
    EXPECT_EQ(ReadText(app.Themes() / "Blue" / "i1.jpg"), "blue top picture");
}

// The new file has no Factory key, as the default "none" shows, but the theme in memory keeps its
// flag, so the next Save asks. The host's answer is left at its default, and the unchanged file
// shows that this means no.
TEST_F(EditorCommands, AFactoryThemeSavedAsIsStillAskedAboutOnSave) {
    editor.Start({"0"});
    host.saveAsAnswer = {"Mine", "My Autumn", "Me"};
    editor.SaveAs();
    EXPECT_EQ(host.factoryQuestions, 0);
    EXPECT_EQ(IniFile::Load(app.ThemeFile("Mine")).ReadString("Main", "Factory", "none"), "none");
    const std::string before = ReadText(app.ThemeFile("Mine"));
    editor.Values().Area(3).fontSize = 20;
    editor.Save();
    EXPECT_EQ(host.factoryQuestions, 1);
    EXPECT_EQ(ReadText(app.ThemeFile("Mine")), before);
}

// The name is refused before anything is changed or written: folder, name and caption stay as they
// were. One editor goes through all the names, so it must remain usable after each error.
TEST_F(EditorCommands, SaveAsRefusesANameThatIsNoFolderName) {
    editor.Start({});
    for (const char* name : {".", "..", "a/b", "a\\b", "x:y", "what?"}) {
        host.saveAsAnswer = {name, "Bad", "Ann"};
        EXPECT_THROW(editor.SaveAs(), Error) << name;
        EXPECT_EQ(editor.CurrentTheme().folder, "$zorva") << name;
        EXPECT_EQ(editor.CurrentTheme().name, "default") << name;
    }
    EXPECT_EQ(editor.Caption(), "Pelmedit v1.2 beta / March 12th 2005");
    EXPECT_EQ(ListFolder(app.Themes()).size(), 3u);
    EXPECT_FALSE(FileExists(app.path() / "a" / "this.theme"));
}

TEST_F(EditorCommands, ASimpleNameStartingWithADotSavesAThemeNoCatalogueLists) {
    editor.Start({});
    host.saveAsAnswer = {".hidden", "Hidden", "Ann"};
    editor.SaveAs();
    EXPECT_TRUE(FileExists(app.ThemeFile(".hidden")));
    // Scans the folder anew, because the editor's own catalogue is not updated by SaveAs and would
    // give 3 in any case.
    EXPECT_EQ(ThemeCatalogue(ScanThemes(app.Themes())).ThemeCount(), 3);
}

// Close removes both pages of a theme that has its own folder and leaves the theme file alone. The
// page of a new theme in the pmtheme folder stays.
TEST_F(EditorCommands, ClosingDeletesTheSavedThemesPagesOnly) {
    editor.Start({"2"});
    editor.SwitchPreviewMode();
    editor.Close();
    EXPECT_FALSE(FileExists(InTheme("Coral", "preview.html")));
    EXPECT_FALSE(FileExists(InTheme("Coral", "indexpreview.html")));
    EXPECT_TRUE(FileExists(app.ThemeFile("Coral")));

    RecordingEditorHost other;
    ThemeEditor fresh(other);
    fresh.Start({});
    fresh.Close();
    EXPECT_TRUE(FileExists(Pm("preview.html")));
}

TEST_F(EditorCommands, APreviewThatCannotBeWrittenIsAnErrorAndShowsNothing) {
    editor.Start({});
    const std::size_t previews = host.previews.size();
    // Removed only after Start, which needs the folder for its own preview. The write then fails,
    // and the host must not be told of a page that does not exist.
    fs::remove_all(app.path() / "pmtheme");
    EXPECT_THROW(editor.GeneratePreview(), Error);
    EXPECT_EQ(host.previews.size(), previews);
}

}  // namespace
}  // namespace pm
