// The new-album wizard: its counter over five pages, its buttons, the sections it collects,
// the pictures of a folder and the album it makes.
#include "builder_logic/new_album_wizard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scripted_editing_host.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace pm {
namespace {

// Checks the wizard from its page counter to the finished album. WizardNavigation keeps the
// counter, the section number and the state of the buttons, while the typed answers live apart in
// WizardAnswers; CanFinish and CanAddAnotherSection need both. CreateAlbumFromWizard then turns
// the answers into an album in the editor, which may first ask whether the open one can be
// dropped. The navigation tests need no editor, and those that make an album use the scripted
// host.
TEST(NewAlbumWizardTest, TheCounterRunsToSixAndBackWithTheThemePageShownAtFiveAndSix) {
    WizardNavigation nav;
    EXPECT_EQ(nav.CounterText(), "Page 1 of 6");
    EXPECT_EQ(nav.Page(), 1);
    EXPECT_FALSE(nav.BackOn());
    // Next starts off because no name has been typed. It governs the button alone: Next() called
    // directly in the loop below still moves on.
    EXPECT_FALSE(nav.NextOn());
    struct Step {
        bool next;
        int counter, page;
        bool backOn, nextOn;
    };
    // Five steps forward and five back. At counter 6 the page stays 5 and Next goes off; one step
    // back gives counter 5 with the same page. Back at counter 1 Next is on, unlike at the start.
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
    // The argument says whether the name field holds any text, not what the text is.
    nav.NameTyped(true);
    EXPECT_TRUE(nav.NextOn());
    nav.NameTyped(false);
    EXPECT_FALSE(nav.NextOn());
}

TEST(NewAlbumWizardTest, AnotherSectionGoesBackToTheNamePageAndBackReturnsToTheSectionBefore) {
    WizardNavigation nav;
    for (int i = 0; i < 4; ++i) nav.Next();  // the theme page of section 1
    // Starts section 2 at its name page, 3, and skips pages 1 and 2, which the first section has
    // already passed.
    nav.AnotherSection();
    EXPECT_EQ(nav.SectionNumber(), 2);
    EXPECT_EQ(nav.Page(), 3);
    EXPECT_EQ(nav.CounterText(), "Page 3 of 6");
    EXPECT_FALSE(nav.NextOn());  // its name is still to be typed
    EXPECT_TRUE(nav.BackOn());
    // From the name page of section 2, Back leads to the theme page of section 1 and not to page
    // 2.
    nav.Back();
    EXPECT_EQ(nav.SectionNumber(), 1);
    EXPECT_EQ(nav.Page(), 5);
    // From page 5 of section 1 this opens section 2 at page 3 again. Next and Back then move
    // between pages 3 and 4 without changing the section number.
    nav.AnotherSection();
    nav.Next();
    nav.Back();  // page 4 to 3 of the same section
    EXPECT_EQ(nav.SectionNumber(), 2);
    EXPECT_EQ(nav.Page(), 3);
}

TEST(NewAlbumWizardTest, FinishIsOnFromTheThemePageWhileEverySectionHasAFreeName) {
    WizardNavigation nav;
    const WizardAnswers answers{.albumName = "Trips", .sections = {{.name = "Rome"}}};
    // Three steps take the counter from 1 to 4, one short of the theme page.
    for (int i = 0; i < 3; ++i) nav.Next();
    EXPECT_FALSE(CanFinish(nav, answers));  // page 4
    nav.Next();
    EXPECT_TRUE(CanFinish(nav, answers));
    // moreSections is left at its default here, so a second section is not offered although the
    // album could be finished.
    EXPECT_FALSE(CanAddAnotherSection(nav, answers));  // "1 section"
    nav.Next();                                        // counter 6 shows the theme page too
    EXPECT_TRUE(CanFinish(nav, answers));
    // The navigation stays at counter 6 for all the cases, so the answers alone decide each
    // result.
    const struct {
        const char* what;
        WizardAnswers answers;
        bool finish;
    } cases[] = {
        {"no album name", {.albumName = "", .sections = {{.name = "Rome"}}}, false},
        {"no section name", {.albumName = "Trips", .sections = {{.name = ""}}}, false},
        {"two sections",
         {.albumName = "Trips", .moreSections = true, .sections = {{.name = "Rome"}, {.name = "Oslo"}}},
         true},
        {"a name taken",
         {.albumName = "Trips", .moreSections = true, .sections = {{.name = "Rome"}, {.name = "ROME"}}},
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanFinish(nav, c.answers), c.finish) << c.what;
        // Another section needs answers that could be finished and moreSections as well. "two
        // sections" meets both; "a name taken" has moreSections but fails because "ROME" equals
        // "Rome" when case is ignored.
        EXPECT_EQ(CanAddAnotherSection(nav, c.answers), c.finish && c.answers.moreSections) << c.what;
    }
    // The refusal ignores case and quotes the first matching section as it is stored, so "rome" is
    // answered with "Rome".
    EXPECT_EQ(WizardSectionNameRefusal(cases[3].answers, "rome"),
              "The album already has a section called \"Rome\". Choose another name.");
    EXPECT_EQ(WizardSectionNameRefusal(cases[3].answers, "Oslo"), "");
}

// Of the six files two remain: the extension must be .jpg in either case, and .jpeg, .png, the
// hidden file and the one in a subfolder are left out.
TEST(NewAlbumWizardTest, AFolderGivesItsOwnJpgFilesInNameOrder) {
    test::TempFolder folder;
    for (const char* name : {"b.jpg", "A.JPG", "c.jpeg", "d.png", ".hidden.jpg", "sub/e.jpg"}) {
        // The parent folder is made first because "sub/e.jpg" could not be written without it.
        fs::create_directories((folder / name).parent_path());
        test::WriteText(folder / name, "x");
    }
    // A folder whose name ends in .jpg must not be taken for a picture.
    fs::create_directories(folder / "folder.jpg");
    EXPECT_EQ(FolderPictures(folder.path()),
              (std::vector<std::string>{(folder / "A.JPG").string(), (folder / "b.jpg").string()}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(FolderPictures(folder / "gone").empty());
}

class WizardAlbumTest : public test::EditingTest {};

TEST_F(WizardAlbumTest, FinishMakesTheAlbumWithEverySectionItsPicturesAndTheme) {
    test::TempFolder photos;
    const std::string a = (photos / "a.jpg").string(), b = (photos / "b.jpg").string();
    // The lengths, 5 and 3 bytes, give the expected sizes: 8 for Rome with both files and 5 for
    // Oslo with the first alone.
    test::WriteText(a, "12345");
    test::WriteText(b, "123");
    // Rome lists b before a, to show that the chosen order is kept and not sorted. Theme index 1
    // comes out as "Green" and 0 as "Blue".
    const WizardAnswers answers{.albumName = "Our Trips",
                                .moreSections = true,
                                .sections = {{.name = "Rome", .pictures = {b, a}, .themeIndex = 1},
                                             {.name = "Oslo", .pictures = {a}, .themeIndex = 0}}};
    ASSERT_TRUE(CreateAlbumFromWizard(editor, answers));
    const Album& album = editor.EditedAlbum();
    EXPECT_EQ(album.title, "Our Trips");
    ASSERT_EQ(album.sections.size(), 2u);
    const struct {
        const char* name;
        std::vector<std::string> pictures;
        const char* theme;
        std::int64_t size;
    } expected[] = {{"Rome", {b, a}, "Green", 8}, {"Oslo", {a}, "Blue", 5}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Section& section = album.sections[i];
        EXPECT_EQ(section.name, expected[i].name);
        EXPECT_EQ(section.pictures, expected[i].pictures);
        EXPECT_EQ(section.themeName, expected[i].theme);
        EXPECT_EQ(section.fileSize, expected[i].size);
    }
    // The first section is shown; no hint page says the album is empty or asks for pictures.
    EXPECT_EQ(editor.CurrentSectionIndex(), 0);
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{b, a}));
    EXPECT_EQ(editor.switches.tabState, TabState::Section);
    EXPECT_TRUE(album.modified);
    EXPECT_TRUE(host.tips.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(WizardAlbumLacksPictures(answers));
    EXPECT_TRUE(WizardAlbumLacksPictures({.albumName = "X", .sections = {{.name = "Empty"}}}));
}

// A no at the question makes the call return false with section "Kept" still in place. The same
// call answered yes replaces the whole album, so one section remains and not two.
TEST_F(WizardAlbumTest, AnOpenAlbumKeptAtTheQuestionIsLeftAsItWas) {
    StartAlbum();
    AddSection("Kept");
    host.confirmAnswers = {false};
    EXPECT_FALSE(CreateAlbumFromWizard(editor, {.albumName = "New", .sections = {{.name = "Rome"}}}));
    EXPECT_EQ(host.confirmations, std::vector<std::string>{kDropChangesQuestion});
    ASSERT_EQ(editor.EditedAlbum().sections.size(), 1u);
    EXPECT_EQ(editor.EditedAlbum().sections[0].name, "Kept");
    host.confirmAnswers = {true};
    EXPECT_TRUE(CreateAlbumFromWizard(editor, {.albumName = "New", .sections = {{.name = "Rome"}}}));
    ASSERT_EQ(editor.EditedAlbum().sections.size(), 1u);
    EXPECT_EQ(editor.EditedAlbum().sections[0].name, "Rome");
    EXPECT_TRUE(editor.EditedAlbum().sections[0].pictures.empty());
}

}  // namespace
}  // namespace pm
