// The publishing commands around the engine: their checks, questions and hint pages, the
// commit before a build, and one real upload to a loopback FTP server.
#include "builder_logic/publishing_commands.h"

#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support/scripted_editing_host.h"
#include "theme/theme_catalogue.h"
#include "transfer/curl_ftp_client.h"

namespace pm::test {
namespace {

// Notes each file instead of playing it, so a test can compare what would have been heard, in
// order.
class NoSound final : public SoundPlayer {
public:
    std::vector<std::filesystem::path> played;
    void PlayWaveFile(const std::filesystem::path& file) override { played.push_back(file); }
};

// Notes the pages and addresses a command opens, so no browser starts during the tests. Start
// keeps no record, so a test that cares about started programs has to add one.
class OpenRecorder final : public DesktopOpener {
public:
    std::vector<std::string> opened;
    void Open(const std::string& target) override { opened.push_back(target); }
    void Start(const std::filesystem::path&, const std::vector<std::string>&) override {}
};

// Gives each test a started album with one section, "Trip", holding two small JPEGs, and a context
// wired to recorders in place of the real desktop and sound. The upload client is the real one, so
// what an upload reaches depends on the port a test passes to CompleteOnlineSettings.
class PublishingCommands : public EditingTest {
protected:
    // Themes are looked up through the editor at the time of the call, so the context sees the
    // editor's current list. The section selection starts empty and is dealt with in the body,
    // before a command gets the context.
    PublishingCommands()
        : context{.album = editor.EditedAlbum(),
                  .progress = progress,
                  .themes = [this](const std::string& name) { return editor.Themes().ThemeForPage(name); },
                  .desktop = desktop,
                  .sound = sound,
                  .sounds = {true, (app / "done.wav").string()},
                  .uploadClient = &client,
                  .ftp = {},
                  .clock = clock,
                  .appDir = app.path(),
                  .tempDir = app / "tmp",
                  .selectSection = {},
                  .thumbnailThreads = 1,
                  .warn = {}} {
        std::filesystem::create_directories(app / "preview");
        std::filesystem::create_directories(app / "tmp");
        ConnectSectionSelection(editor, context);
        StartAlbum();
        AddSection("Trip");
        for (int i = 0; i < 2; ++i) {
            const auto photo = app / "photos" / ("p" + std::to_string(i) + ".jpg");
            // The last argument differs for each photo, so p0.jpg and p1.jpg get different
            // patterns.
            WriteJpeg(photo, PatternPicture(40, 30, static_cast<unsigned>(i + 1)));
            host.pictures.push_back(photo.string());
        }
        editor.AddPictures();
        // The index picture is set in the views and not in the album, as an edit that is still to
        // be committed.
        editor.views.itemForIndex = host.pictures[0];
        // Setting up the album may have shown tips of its own. Clearing them lets the tests
        // compare the whole list with what their commands showed.
        host.tips.clear();
    }

    // Fills in what the upload commands check before they ask anything. The port is no album
    // setting and goes into the context: a listening server's port makes the upload real, a closed
    // one makes any attempt fail on the local machine.
    void CompleteOnlineSettings(int port) {
        editor.SetWebsiteURL("http://example.test");
        editor.SetFtpHost("127.0.0.1");
        editor.SetAlbumRoot("album");
        editor.SetUsername(FtpTestServer::UserName(FtpUser::Full));
        editor.SetPassword(FtpTestServer::Password(FtpUser::Full));
        context.ftp.port = port;
    }

    // Members are built in the order they are declared, so the progress, desktop, sound and client
    // must stay above the context, whose initialiser uses them.
    SilentProgress progress;
    OpenRecorder desktop;
    NoSound sound;
    CurlFtpClient client;
    PublishContext context;
};

// The settings are checked before the question, so each command leaves one tip and no
// confirmation. This tip ignores the tips switch, unlike the checklist tip of the previews.
TEST_F(PublishingCommands, UploadWithIncompleteSettingsShowsTheFtpTipEvenWithTipsOff) {
    host.tipsOn = false;
    RunNow(UploadSectionCommand(editor, host), context);
    RunNow(UploadAlbumCommand(editor, host), context);
    EXPECT_EQ(host.tips,
              (std::vector<std::pair<std::string, TipOccasion>>{{"tip_needftp.htm", TipOccasion::NeedUploadSettings},
                                                                {"tip_needftp.htm", TipOccasion::NeedUploadSettings}}));
    EXPECT_TRUE(host.confirmations.empty());
    EXPECT_EQ(editor.EditedAlbum().sections[0].lastUploaded, "");
    EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(PublishingCommands, UploadAnsweredNoDoesNothing) {
    CompleteOnlineSettings(ClosedLoopbackPort());
    // An edit held only in the views. If a command committed before asking, the text would turn up
    // in the section's caption despite the answer no.
    editor.views.caption = "not committed";
    RunNow(UploadSectionCommand(editor, host), context);
    RunNow(UploadAlbumCommand(editor, host), context);
    RunNow(UploadAlbumIndexCommand(editor, host), context);
    RunNow(UploadSectionIndexPagesCommand(editor, host), context);
    // The section and album uploads name what they send, while the two index commands ask only the
    // bare question. No answers are scripted here, and the host then answers no.
    EXPECT_EQ(host.confirmations,
              (std::vector<std::string>{"Upload the current section [Trip]\n\nAre you sure?",
                                        "Upload the whole album.\n\nAre you sure?", "Are you sure?", "Are you sure?"}));
    EXPECT_EQ(editor.EditedAlbum().sections[0].caption, "");
    EXPECT_EQ(editor.EditedAlbum().sections[0].lastUploaded, "");
    EXPECT_TRUE(host.tips.empty());
}

TEST_F(PublishingCommands, UploadSectionSendsTheSectionPlaysTheSoundAndOpensItsAddress) {
    FtpTestServer server;
    // This folder is the album root that CompleteOnlineSettings names, made on the server before
    // the upload starts.
    std::filesystem::create_directories(server.Root() / "album");
    CompleteOnlineSettings(server.Port());
    editor.views.caption = "On the road";
    host.confirmAnswers = {true};
    RunNow(UploadSectionCommand(editor, host), context);
    const std::filesystem::path sent = server.Root() / "album" / "Trip";
    EXPECT_TRUE(std::filesystem::exists(sent / "index.html")) << server.LogText();
    // Thumbnails are numbered from zero, so the first picture gives 0-t.jpg, while the full
    // pictures keep their own file names, as p1.jpg shows.
    EXPECT_TRUE(std::filesystem::exists(sent / "0-t.jpg"));
    EXPECT_TRUE(std::filesystem::exists(sent / "p1.jpg"));
    EXPECT_NE(ReadText(sent / "index.html").find("On the road"), std::string::npos);  // committed first
    EXPECT_EQ(editor.EditedAlbum().sections[0].caption, "On the road");
    EXPECT_NE(editor.EditedAlbum().sections[0].lastUploaded, "");
    // The address is the website URL followed by the section's name. The FTP album root "album" is
    // part of the path on the server but not of this address.
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"http://example.test/Trip/index.html"});
    EXPECT_EQ(sound.played, std::vector<std::filesystem::path>{app / "done.wav"});
}

// Previews are built under the application folder's "preview" and opened as local files. The index
// preview and the album preview open the same page, the album's index.html, so it appears twice in
// the list.
TEST_F(PublishingCommands, PreviewsCommitShowTheChecklistTipAndOpenThePage) {
    editor.views.caption = "Previewed";
    RunNow(PreviewSectionCommand(editor, host), context);
    EXPECT_EQ(editor.EditedAlbum().sections[0].caption, "Previewed");
    EXPECT_TRUE(std::filesystem::exists(app / "preview" / "Trip" / "index.html"));
    RunNow(PreviewIndexCommand(editor, host), context);
    RunNow(PreviewAlbumCommand(editor, host), context);
    EXPECT_EQ(host.tips, (std::vector<std::pair<std::string, TipOccasion>>(
                             3, {"tip_checklist.htm", TipOccasion::PreviewStarted})));
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{(app / "preview" / "Trip" / "index.html").string(),
                                                        (app / "preview" / "index.html").string(),
                                                        (app / "preview" / "index.html").string()}));
    // With tips off the count stays at the three from before, although the preview itself still
    // runs.
    host.tipsOn = false;
    RunNow(PreviewSectionCommand(editor, host), context);
    EXPECT_EQ(host.tips.size(), 3u);
}

// The section goes straight into the album with values out of range, so no view has corrected
// them. The build must do so itself: 0 thumbnails a page becomes 1, 20000000 across becomes 10, a
// width of 9000 becomes 600, and the unknown theme becomes "Blue".
TEST_F(PublishingCommands, ASectionNeverShownIsBuiltWithTheValuesItsViewsShow) {
    Section stored;
    stored.name = "Stored";
    stored.itemForIndex = host.pictures[0];
    stored.pictures = {host.pictures[0], host.pictures[1], host.pictures[0]};
    stored.thumbnailsPerPage = 0;
    stored.thumbnailsAcrossPage = 20000000;
    stored.thumbnailWidth = 9000;
    stored.themeName = "Gone";
    editor.EditedAlbum().sections.push_back(stored);
    RunNow(PreviewAlbumCommand(editor, host), context);
    const std::string page = ReadText(app / "preview" / "Stored" / "index.html");
    // The table's width follows from the corrected values: 10 across times 600 is 6000, and 20
    // more make 6020. The stored values would give a far larger number.
    EXPECT_NE(page.find("<table width=\"6020\" align=\"center\""), std::string::npos);
    // Three pictures at one a page need three pages, so p3.html exists only if the 0 was raised to
    // 1.
    EXPECT_TRUE(std::filesystem::exists(app / "preview" / "Stored" / "p3.html")) << "one picture a page";
    // The corrected values are also written back to the album, not just used for the pages.
    const Section& built = editor.EditedAlbum().sections.at(1);
    EXPECT_EQ(built.thumbnailsPerPage, 1);
    EXPECT_EQ(built.thumbnailsAcrossPage, 10);
    EXPECT_EQ(built.thumbnailWidth, 600);
    EXPECT_EQ(built.themeName, "Blue") << "the theme the list shows";
}

TEST_F(PublishingCommands, PreviewSectionWithTheRootSelectedDoesNothing) {
    // Index -1 stands for the album's root, so there is no current section. The section commands
    // then return before any tip, question or page.
    editor.SelectNode(-1);
    RunNow(PreviewSectionCommand(editor, host), context);
    RunNow(UploadSectionCommand(editor, host), context);
    RunNow(UploadSectionIndexPagesCommand(editor, host), context);
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_TRUE(host.tips.empty());
    EXPECT_TRUE(host.confirmations.empty());
}

TEST_F(PublishingCommands, BuildLocalAutomaticAsksForTheFolderAndBuildsEverything) {
    RunNow(BuildLocalAutomaticCommand(editor, host), context);  // cancelled
    EXPECT_TRUE(desktop.opened.empty());
    const std::filesystem::path target = app / "copy";
    // The folder comes with a trailing slash, and the files must still land directly in it.
    host.folder = target.string() + "/";
    editor.views.caption = "Local";
    RunNow(BuildLocalAutomaticCommand(editor, host), context);
    EXPECT_TRUE(std::filesystem::exists(target / "index.html"));
    EXPECT_TRUE(std::filesystem::exists(target / "autorun.inf"));
    EXPECT_TRUE(std::filesystem::exists(target / "Trip" / "p0.jpg"));
    EXPECT_EQ(editor.EditedAlbum().sections[0].caption, "Local");
    ASSERT_EQ(desktop.opened.size(), 1u);
    // Compared as paths and not as strings, so a doubled separator from the trailing slash would
    // make no difference.
    EXPECT_EQ(std::filesystem::path(desktop.opened[0]), target / "index.html");
}

// The question depends on what the folder holds before the build: a missing folder raises none,
// and other files raise one that lists those the build would overwrite. Answering no must leave
// the folder as it was, without autorun.inf and without a page opened.
TEST_F(PublishingCommands, BuildingIntoAFolderOfOtherFilesAsksFirstAndNamesWhatItReplaces) {
    const std::filesystem::path target = app / "home";
    const std::string question = target.string() + " already holds files. Build the album into it anyway?\n\n";
    struct Case {
        const char* what;
        std::vector<std::string> files;  // under the folder, before the build
        bool answer;
        std::string asked;  // empty: no question
    } cases[] = {
        {"a folder not made yet", {}, true, ""},
        {"a folder of the user's",
         {"letter.txt", "Music/song.ogg"},
         false,
         question + "The build replaces none of them."},
        {"a folder of the user's, answered yes", {"letter.txt"}, true, question + "The build replaces none of them."},
        {"a folder of the user's with files of the build's names",
         {"index.html", "Trip/p1.jpg", "Trip/notes.txt"},
         false,
         question + "The build replaces these files:\nTrip/p1.jpg\nindex.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no folder at all, so files built or written by the case before
        // cannot change the question.
        std::filesystem::remove_all(target);
        for (const std::string& name : c.files) WriteText(target / name, "the user's");
        host.confirmations.clear();
        host.confirmAnswers = {c.answer};
        host.folder = target.string() + "/";
        desktop.opened.clear();
        RunNow(BuildLocalAutomaticCommand(editor, host), context);
        EXPECT_EQ(host.confirmations, c.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked});
        // A build takes place if nothing was asked or if the answer was yes.
        const bool built = c.asked.empty() || c.answer;
        EXPECT_EQ(std::filesystem::exists(target / "autorun.inf"), built);
        EXPECT_EQ(desktop.opened.size(), built ? 1u : 0u);
        for (const std::string& name : c.files) {
            // After a refusal every listed file must be untouched. After a build this holds only
            // for names the build does not use, so index.html and Trip/p1.jpg are left out of that
            // check.
            if (!built || name == "letter.txt" || name == "Music/song.ogg" || name == "Trip/notes.txt") {
                EXPECT_EQ(ReadText(target / name), "the user's") << name;
            }
        }
    }
    // A folder that holds only what an earlier build made is built into without a question.
    host.confirmations.clear();
    // The last case was refused, so the folder still holds index.html, Trip/p1.jpg and
    // Trip/notes.txt. Once the notes are gone, only names that the build itself writes remain.
    // Removing the files that are not there is no error.
    std::filesystem::remove(target / "letter.txt");
    std::filesystem::remove_all(target / "Music");
    std::filesystem::remove(target / "Trip" / "notes.txt");
    RunNow(BuildLocalAutomaticCommand(editor, host), context);
    EXPECT_EQ(host.confirmations, std::vector<std::string>{});
}

}  // namespace
}  // namespace pm::test
