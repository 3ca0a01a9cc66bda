// The new-album wizard: its counter over five pages, its buttons, the pictures of a folder
// and the album it makes.
#include "builder_logic/new_album_wizard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scripted_editing_host.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace pm {
namespace {

TEST(NewAlbumWizardTest, TheCounterRunsToSixAndBackWithTheThemePageShownAtFiveAndSix) {
    WizardNavigation nav;
    EXPECT_EQ(nav.CounterText(), "Page 1 of 6");
    EXPECT_EQ(nav.Page(), 1);
    EXPECT_FALSE(nav.BackOn());
    // Next starts switched off because no album name has been typed yet.
    EXPECT_FALSE(nav.NextOn());
    // One press of a button, Next or Back, and the state expected after it.
    struct Step {
        bool next;
        int counter, page;
        bool backOn, nextOn;
    };
    // The counter goes one further than the pages: at 6 the page is still 5 and Next is off, so
    // the first Back changes the counter but not the page. Back on page 1 Next stays on, unlike at
    // the start.
    const Step steps[] = {
        {true, 2, 2, true, true},  {true, 3, 3, true, true},   {true, 4, 4, true, true},  {true, 5, 5, true, true},
        {true, 6, 5, true, false}, {false, 5, 5, true, true},  {false, 4, 4, true, true}, {false, 3, 3, true, true},
        {false, 2, 2, true, true}, {false, 1, 1, false, true},
    };
    for (const Step& step : steps) {
        step.next ? nav.Next() : nav.Back();
        EXPECT_EQ(nav.Counter(), step.counter);
        EXPECT_EQ(nav.Page(), step.page) << step.counter;
        EXPECT_EQ(nav.BackOn(), step.backOn) << step.counter;
        EXPECT_EQ(nav.NextOn(), step.nextOn) << step.counter;
        EXPECT_EQ(nav.CounterText(), "Page " + std::to_string(step.counter) + " of 6");
    }
}

TEST(NewAlbumWizardTest, TypingANameTurnsNextOnAndAnEmptyOneOff) {
    WizardNavigation nav;
    nav.NameTyped("Holidays");
    EXPECT_TRUE(nav.NextOn());
    nav.NameTyped("");
    EXPECT_FALSE(nav.NextOn());
}

TEST(NewAlbumWizardTest, FinishIsOnFromTheThemePageWhileBothNamesAreFilledIn) {
    WizardNavigation nav;
    WizardAnswers answers{.albumName = "Trips", .sectionName = "Rome"};
    // Three steps lead from page 1 to page 4. Next moves on even though no name was typed, since
    // the button state is only reported and does not block the call.
    for (int i = 0; i < 3; ++i) nav.Next();
    EXPECT_FALSE(CanFinish(nav, answers));  // page 4
    nav.Next();
    EXPECT_TRUE(CanFinish(nav, answers));
    nav.Next();  // counter 6 shows the theme page too
    EXPECT_TRUE(CanFinish(nav, answers));
    // The counter still stands at 6, where finishing was just allowed, so only the empty name can
    // be the reason for the refusal.
    for (WizardAnswers missing : {WizardAnswers{.albumName = "", .sectionName = "Rome"},
                                  WizardAnswers{.albumName = "Trips", .sectionName = ""}})
        EXPECT_FALSE(CanFinish(nav, missing));
}

TEST(NewAlbumWizardTest, AFolderGivesItsOwnJpgFilesInNameOrder) {
    test::TempFolder folder;
    // Only "A.JPG" and "b.jpg" qualify. Unlike AddFolder in the editor, this search does not go
    // down into subfolders, so "sub/e.jpg" is left out along with the hidden file and the other
    // extensions.
    for (const char* name : {"b.jpg", "A.JPG", "c.jpeg", "d.png", ".hidden.jpg", "sub/e.jpg"}) {
        fs::create_directories((folder / name).parent_path());
        test::WriteText(folder / name, "x");
    }
    // A folder whose name ends in .jpg must not be taken for a picture.
    fs::create_directories(folder / "folder.jpg");
    EXPECT_EQ(FolderPictures(folder.path()),
              (std::vector<std::string>{(folder / "A.JPG").string(), (folder / "b.jpg").string()}));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(FolderPictures(folder / "gone").empty());
}

class WizardAlbumTest : public test::EditingTest {};

TEST_F(WizardAlbumTest, FinishMakesTheAlbumWithItsSectionPicturesAndTheme) {
    test::TempFolder photos;
    const std::string a = (photos / "a.jpg").string(), b = (photos / "b.jpg").string();
    test::WriteText(a, "12345");
    test::WriteText(b, "123");
    // The pictures are given as b before a to show that the wizard keeps their order. The section
    // size is 3 + 5 = 8 bytes, and theme index 1 is "Green".
    const WizardAnswers answers{.albumName = "Our Trips", .sectionName = "Rome", .pictures = {b, a}, .themeIndex = 1};
    ASSERT_TRUE(CreateAlbumFromWizard(editor, answers));
    const Album& album = editor.EditedAlbum();
    EXPECT_EQ(album.title, "Our Trips");
    ASSERT_EQ(album.sections.size(), 1u);
    const Section& section = album.sections[0];
    EXPECT_EQ(section.name, "Rome");
    EXPECT_EQ(section.pictures, (std::vector<std::string>{b, a}));
    EXPECT_EQ(section.themeName, "Green");
    EXPECT_EQ(section.fileSize, 8);
    EXPECT_EQ(editor.CurrentSectionIndex(), 0);
    // The editor ends up showing the new section, so the user can go on working in it without a
    // click.
    EXPECT_EQ(editor.switches.tabState, TabState::Section);
    EXPECT_TRUE(album.modified);
}

TEST_F(WizardAlbumTest, AnOpenAlbumKeptAtTheQuestionIsLeftAsItWas) {
    StartAlbum();
    AddSection("Kept");
    // Making a new album over an open one asks first. The answer no makes the call return false
    // before anything of the open album has changed.
    host.confirmAnswers = {false};
    EXPECT_FALSE(CreateAlbumFromWizard(editor, {.albumName = "New", .sectionName = "Rome"}));
    EXPECT_EQ(host.confirmations, std::vector<std::string>{"Are you sure?"});
    ASSERT_EQ(editor.EditedAlbum().sections.size(), 1u);
    EXPECT_EQ(editor.EditedAlbum().sections[0].name, "Kept");
    // Answered yes, the same call replaces the open album: "Kept" is gone and "Rome" is the only
    // section, not a second one beside it. An empty picture list does not stop the wizard.
    host.confirmAnswers = {true};
    EXPECT_TRUE(CreateAlbumFromWizard(editor, {.albumName = "New", .sectionName = "Rome"}));
    ASSERT_EQ(editor.EditedAlbum().sections.size(), 1u);
    EXPECT_EQ(editor.EditedAlbum().sections[0].name, "Rome");
    EXPECT_TRUE(editor.EditedAlbum().sections[0].pictures.empty());
}

}  // namespace
}  // namespace pm
