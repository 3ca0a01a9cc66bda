// The album flows: New, Open, Close, Save and Save As.
#include "album/album_file.h"
#include "platform/error.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

// Runs the editor's album commands against a scripted host and checks the places where their
// effect shows: the edited album, editor.views with what is on screen, and the host's logs. A test
// puts answers and file names into host before a command, which takes them in place of a dialog.
// With nothing queued, a question counts as answered No and a file choice as cancelled. Views and
// album are separate copies, so text typed into a view reaches its section when a command such as
// Save commits it.
TEST_F(EditingTest, NewAlbumSelectsTheRootAndShowsTheAlbumTab) {
    editor.NewAlbum();
    EXPECT_TRUE(host.confirmations.empty());  // nothing was open
    EXPECT_TRUE(editor.HasAlbum());
    EXPECT_EQ(editor.EditedAlbum().name, "default album");
    EXPECT_EQ(editor.EditedAlbum().title, "untitled");
    EXPECT_EQ(editor.EditedAlbum().thumbnailSize, 150);
    EXPECT_EQ(editor.EditedAlbum().indexThemeName, "Blue");
    // The index is the place of the theme name in the catalogue: "Blue" is 0 and "Green" is 1.
    EXPECT_EQ(editor.indexThemeIndex, 0);
    EXPECT_TRUE(editor.EditedAlbum().filePath.empty());
    EXPECT_EQ(editor.CurrentNode(), TreeNode::Root);
    EXPECT_EQ(editor.switches.tabState, TabState::AlbumRoot);
    EXPECT_TRUE(editor.switches.albumCommandsOn);
    EXPECT_FALSE(editor.switches.sectionCommandsOn);
    EXPECT_FALSE(editor.switches.uploadCommandsOn);
    // A new album counts as modified from the start, so leaving it at once by New, Open or Close
    // brings up the question about lost changes.
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.tips, (std::vector<std::pair<std::string, TipOccasion>>{{"tip_new.htm", TipOccasion::NewAlbum}}));
    // The path is the website, a slash and the album root. With both ends empty the slash alone
    // remains.
    EXPECT_EQ(editor.absolutePath, "/");
}

TEST_F(EditingTest, NewAlbumOverAnOpenOneAsksAndNoKeepsIt) {
    StartAlbum();
    AddSection("Trip");
    // Over unsaved changes New says what is at stake, as Open and Close do.
    for (const bool modified : {true, false}) {
        // The flag is set by hand so that the same album goes through both wordings. No answer is
        // queued, so each round ends in No and the section survives.
        editor.EditedAlbum().modified = modified;
        editor.NewAlbum();
        EXPECT_EQ(host.confirmations.back(), modified ? kDropChangesQuestion : "Are you sure?");
        EXPECT_EQ(editor.EditedAlbum().sections.size(), 1u);
    }
    host.confirmAnswers = {true};
    editor.NewAlbum();
    EXPECT_TRUE(editor.EditedAlbum().sections.empty());
    // The views have to be emptied together with the album, or the old section's text would stay
    // on screen over a new album.
    EXPECT_EQ(editor.views.caption, "");
    EXPECT_TRUE(editor.views.metaTags.empty());
}

TEST_F(EditingTest, NewAlbumTakesTheWebsiteDefaultsWhenAsked) {
    host.defaults.useDefaults = true;
    // The order is website, FTP host, user name, password and home link. The album root is not
    // among the defaults, which is why it stays empty below and the absolute path ends in a bare
    // slash.
    host.defaults.details = {"http://site", "ftp.site", "me", "secret", "http://home"};
    editor.NewAlbum();
    EXPECT_EQ(editor.EditedAlbum().websiteUrl, "http://site");
    EXPECT_EQ(editor.EditedAlbum().ftpHost, "ftp.site");
    EXPECT_EQ(editor.EditedAlbum().ftpUsername, "me");
    EXPECT_EQ(editor.EditedAlbum().ftpPassword, "secret");
    EXPECT_EQ(editor.EditedAlbum().homeLink, "http://home");
    EXPECT_EQ(editor.EditedAlbum().ftpAlbumRoot, "");
    EXPECT_EQ(editor.absolutePath, "http://site/");
}

TEST_F(EditingTest, NewAlbumWithoutThemesLeavesBothListsEmpty) {
    // The empty catalogue has to be in place before the album and its section are made, since both
    // pick their theme at that moment. An index of -1 stands for no theme, and the section then
    // stores an empty name.
    editor.SetThemes(Catalogue({}));
    StartAlbum();
    AddSection("Trip");
    EXPECT_EQ(editor.indexThemeIndex, -1);
    EXPECT_EQ(editor.views.themeIndex, -1);
    EXPECT_EQ(SectionAt(0).themeName, "");
}

TEST_F(EditingTest, SaveWithoutAFileAsksForOneAndSaveAsThenSaveWritesTheSecondFile) {
    StartAlbum();
    AddSection("Trip");
    const std::filesystem::path first = app / "first.pma", second = app / "second.pma";
    editor.Save();  // dialog cancelled
    // The first Save of an album without a file proposes the "saves" folder. Save As passes an
    // empty start folder instead, as checked further down.
    EXPECT_EQ(host.saveStartFolders.back(), app.path() / "saves");
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(host.touched, 1);
    host.albumToSave = first.string();
    // The cancelled dialog left the album without a file path, so this Save asks again and now
    // gets a name. The album takes its own name from the file, without the extension.
    editor.Save();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(editor.EditedAlbum().name, "first");
    EXPECT_FALSE(editor.EditedAlbum().modified);
    host.albumToSave = second.string();
    editor.SaveAs();
    EXPECT_TRUE(host.saveStartFolders.back().empty());
    // Taken after Save As has moved the album to the second file. The comparison below then proves
    // that a later Save leaves the first file as it was.
    const std::string firstText = ReadText(first);
    // A user's typing has two effects, and the test plays both: the text stands in the view, and
    // the handler tells the editor of the edit. Save reads the view.
    editor.views.caption = "later";
    editor.CaptionEdited("later");
    editor.Save();
    EXPECT_EQ(ReadText(first), firstText);
    EXPECT_NE(ReadText(second).find("caption=later"), std::string::npos);
    // One entry for each completed save: first by Save, second by Save As, second again by the
    // last Save. The editor passes repeats on and does not filter them.
    EXPECT_EQ(host.remembered, (std::vector<std::string>{first.string(), second.string(), second.string()}));
    EXPECT_EQ(host.touched, 3);  // Save As does not count
}

TEST_F(EditingTest, SaveCommitsTheViewsFirstAndKeepsTheSectionShown) {
    StartAlbum();
    AddSection("Trip");
    // Only the view is changed here and no edit handler is called, so the section still has its
    // old caption until Save commits the views.
    editor.views.caption = "typed";
    host.albumToSave = (app / "a.pma").string();
    editor.Save();
    // Reading the file back shows that the commit comes before the writing. In the other order the
    // file would lack "typed" although the album in memory had it.
    EXPECT_EQ(LoadAlbum(app / "a.pma").album.sections.at(0).caption, "typed");
    EXPECT_EQ(editor.CurrentSectionIndex(), 0);
    EXPECT_EQ(editor.views.caption, "typed");
}

TEST_F(EditingTest, OpenRefusesAFileWhoseExtensionIsNotExactlyPma) {
    StartAlbum();
    AddSection("Kept");
    Album other = pm::NewAlbum("Blue", nullptr);
    other.sections.push_back(Section{});
    // SaveAlbum writes under whatever name it is given. The rule about the extension is kept by
    // Open, so a file with good contents is still refused.
    SaveAlbum(other, app / "TRIP.PMA");
    host.albumToOpen = (app / "TRIP.PMA").string();
    // A Yes is queued so that the question about unsaved changes cannot be what stops the opening.
    // The section "Kept" must survive because of the name check alone.
    host.confirmAnswers = {true};
    editor.Open();
    EXPECT_EQ(host.messages,
              std::vector<std::string>{
                  "TRIP.PMA was not opened: the names of album files end in \".pma\", in small letters."});
    EXPECT_EQ(editor.EditedAlbum().sections.at(0).name, "Kept");
}

TEST_F(EditingTest, AnAlbumThatCannotBeReadSaysWhyAndTheOpenOneStays) {
    WriteText(app / "notes.pma", "shopping list\r\n");
    std::filesystem::create_directories(app / "folder.pma");
    const struct {
        std::filesystem::path path;
        std::string said;
    } cases[] = {
        {app / "gone.pma",
         "The album " + (app / "gone.pma").string() + " cannot be opened: No such file or directory."},
        {app / "folder.pma", "The album " + (app / "folder.pma").string() + " cannot be opened: it is not a file."},
        {app / "notes.pma", (app / "notes.pma").string() + " is not an album file: it holds no [Album] block."},
    };
    for (const auto& c : cases) {
        StartAlbum();
        AddSection("Kept");
        // The same text has to come from the check that returns a message and from the load that
        // throws, so both are compared with one expected string.
        EXPECT_EQ(AlbumFileProblem(c.path), c.said);
        // The inner handler compares the message and then throws again. Without the second throw
        // EXPECT_THROW would see no exception and fail, and without the handler the text would go
        // unchecked.
        EXPECT_THROW(
            {
                try {
                    editor.LoadAlbumFrom(c.path);
                } catch (const Error& e) {
                    EXPECT_EQ(std::string(e.what()), c.said);
                    throw;
                }
            },
            Error);
        EXPECT_EQ(editor.EditedAlbum().sections.at(0).name, "Kept");
        // For the next round: StartAlbum runs New over the album still open, and without a queued
        // Yes that album would be kept.
        host.confirmAnswers = {true};
    }
}

TEST_F(EditingTest, OpenShowsTheFirstSectionAndReportsMissingPictures) {
    // Of the two pictures listed below, this one exists on disk and gone.jpg does not.
    WriteText(app / "pics" / "a.jpg", "x");
    Album stored = pm::NewAlbum("Green", nullptr);
    Section s;
    s.name = "Trip";
    s.caption = "On the road";
    s.lastTab = kTabTheme;
    s.themeName = "Green";
    s.pictures = {(app / "pics" / "a.jpg").string(), (app / "pics" / "gone.jpg").string()};
    stored.sections = {s, s};
    SaveAlbum(stored, app / "trip.pma");

    StartAlbum();
    host.confirmAnswers = {true};  // the new album is modified: discard it
    host.albumToOpen = (app / "trip.pma").string();
    editor.Open();
    EXPECT_EQ(host.confirmations, std::vector<std::string>{kDropChangesQuestion});
    EXPECT_EQ(editor.EditedAlbum().name, "trip");
    EXPECT_EQ(editor.EditedAlbum().filePath, app / "trip.pma");
    EXPECT_EQ(editor.CurrentSectionIndex(), 0);
    EXPECT_EQ(editor.views.caption, "On the road");
    EXPECT_EQ(editor.views.themeIndex, 1);
    // The stored section was last on the theme tab, but opening an album shows the picture list
    // all the same.
    EXPECT_EQ(editor.views.shownTab, kTabPictureList);
    EXPECT_EQ(editor.indexThemeIndex, 1);
    EXPECT_EQ(editor.switches.tabState, TabState::Section);
    EXPECT_TRUE(editor.switches.albumCommandsOn);
    EXPECT_FALSE(editor.EditedAlbum().modified);
    // The missing file is reported once for each section that lists it. Both sections are copies
    // of s, so the same path appears twice.
    EXPECT_EQ(host.missing, (std::vector<std::string>{s.pictures[1], s.pictures[1]}));
    EXPECT_EQ(host.remembered, std::vector<std::string>{(app / "trip.pma").string()});
    EXPECT_EQ(host.touched, 1);
}

TEST_F(EditingTest, OpenAsksNewsQuestionOnlyWhenTheAlbumHasUnsavedChanges) {
    Album stored = pm::NewAlbum("Green", nullptr);
    Section s;
    s.name = "Stored";
    stored.sections = {s};
    SaveAlbum(stored, app / "stored.pma");
    const struct {
        const char* what;
        bool modified;
        std::deque<bool> answers;
        std::size_t questions;
        const char* sectionAfter;
    } cases[] = {
        {"modified, No keeps the album", true, {false}, 1, "Kept"},
        {"modified, Yes opens", true, {true}, 1, "Stored"},
        {"saved, no question", false, {}, 0, "Stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.confirmations.clear();
        // In the first round no album is open yet and this answer may stay unused. The queue is
        // therefore replaced, not added to, before Open runs.
        host.confirmAnswers = {true};  // New's own question when an album is open
        StartAlbum();
        AddSection("Kept");
        editor.EditedAlbum().modified = c.modified;
        // Drops what New asked during the setup, so that the count below covers Open alone.
        host.confirmations.clear();
        // In the third case the queue is empty. A question asked by mistake would be answered No,
        // so the wrong count and the wrong section would both show it.
        host.confirmAnswers = c.answers;
        host.albumToOpen = (app / "stored.pma").string();
        editor.Open();
        EXPECT_EQ(host.confirmations.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(host.confirmations[0], kDropChangesQuestion);
        }
        EXPECT_EQ(editor.EditedAlbum().sections.at(0).name, c.sectionAfter);
    }
}

TEST_F(EditingTest, OpeningAnAlbumWithoutSectionsHasNoCurrentSection) {
    Album empty = pm::NewAlbum("Blue", nullptr);
    SaveAlbum(empty, app / "empty.pma");
    editor.LoadAlbumFrom(app / "empty.pma");
    // Code that uses Current() has to expect null even while an album is open.
    EXPECT_EQ(editor.EditedAlbum().Current(), nullptr);
    EXPECT_EQ(editor.CurrentNode(), TreeNode::None);
    // The tab state is Section although there is none to show. It cannot serve as a test for a
    // current section; the section commands being off is the sign.
    EXPECT_EQ(editor.switches.tabState, TabState::Section);
    EXPECT_FALSE(editor.switches.sectionCommandsOn);
}

TEST_F(EditingTest, OpeningAnAlbumThatClaimsTooManySectionsSaysHowManyWereRead) {
    WriteText(app / "claims.pma", "[Album]\r\nsectioncount=999999999\r\n[Section_1]\r\nname=Real\r\n");
    editor.LoadAlbumFrom(app / "claims.pma");
    // The claimed count is not taken at its word: 999999999 yields 101 entries, where the file has
    // one section block. The user is told all three numbers.
    EXPECT_EQ(editor.EditedAlbum().sections.size(), 101u);
    EXPECT_EQ(editor.views.caption, "");
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The album file claims 999999999 sections but holds 1; 101 were read."});
}

TEST_F(EditingTest, CloseAsksOnlyWhenModified) {
    StartAlbum();
    // Needed because a new album starts out modified. The second album below keeps its flag and so
    // gets the question.
    editor.EditedAlbum().modified = false;
    EXPECT_TRUE(editor.Close());
    EXPECT_TRUE(host.confirmations.empty());
    EXPECT_FALSE(editor.HasAlbum());
    EXPECT_EQ(editor.switches.tabState, TabState::Welcome);
    EXPECT_FALSE(editor.switches.albumCommandsOn);

    StartAlbum();
    // Close returns whether the album is gone: false after a No, true after a Yes or when nothing
    // had to be asked.
    EXPECT_FALSE(editor.Close());
    EXPECT_EQ(host.confirmations.back(), "Are you sure?\n\nYour changes will not be saved!");
    EXPECT_TRUE(editor.HasAlbum());
    host.confirmAnswers = {true};
    EXPECT_TRUE(editor.Close());
    EXPECT_FALSE(editor.HasAlbum());
    // EditedAlbum() can still be called after Close and then reports no unsaved changes.
    EXPECT_FALSE(editor.EditedAlbum().modified);
}

TEST_F(EditingTest, WithoutAnAlbumTheCommandsDoNothing) {
    // The host is ready to supply a section name and a picture, so a command that went ahead
    // without an album would leave traces in the views or the logs.
    host.sectionNames = {"Trip"};
    host.pictures = {"/p/a.jpg"};
    editor.AddSection();
    editor.AddPictures();
    editor.Save();
    editor.SaveAs();
    editor.SelectNode(-1);
    EXPECT_FALSE(editor.HasAlbum());
    EXPECT_TRUE(editor.views.pictures.empty());
    // No start folder was logged, so neither Save nor Save As got as far as its dialog.
    EXPECT_TRUE(host.saveStartFolders.empty());
    EXPECT_EQ(host.touched, 0);
}

}  // namespace
}  // namespace pm::test
