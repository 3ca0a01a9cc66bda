// new, check, build, preview and upload, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "album/album_file.h"
#include "platform/file_io.h"
#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/sftp_test_server.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::ReadText;
using test::WriteText;

// Drives the album commands from making an album to uploading it, and judges them by exit status,
// printed text, the files on disk and the files on the test servers. Most tests begin with
// NewAlbum, which leaves a two-section album on disk; the upload tests then add a login to that
// file and a port to the preferences before they run the command. FilesBelow turns a folder into a
// set of relative paths, so that a built or uploaded tree can be searched or compared with
// another. StoredSince counts transfers from the FTP server's log.
std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders are not listed, so a tree of empty folders gives an empty set. Paths use forward
        // slashes, as in "Beach/p0.jpg".
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return files;
}

// Holds the application folder, the photos, the album and the user's folders below one temporary
// folder. The constructor's file names matter: several tests expect exact picture numbers and
// orders that follow from them.
class PublishCommands : public ::testing::Test {
protected:
    PublishCommands() {
        // "Blue" comes before "Green", so an album made without --theme shows whether the first
        // theme was taken.
        WriteText(App() / "themes" / "blue" / "this.theme", "[Main]\r\nName=Blue\r\n[Top]\r\nColour=0000FF\r\n");
        WriteText(App() / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
        std::filesystem::create_directories(App() / "preview");
        Photo("photos/beach/b.jpg");
        // The upper-case ending has to be accepted, and the name sorts ahead of b.jpg, which makes
        // this the first picture of Beach.
        Photo("photos/beach/a.JPG");
        Photo("photos/beach/later/c.jpeg");  // not a "*.jpg" file
        Photo("photos/beach/later/d.jpg");
        Photo("photos/hills/h.jpg");
        WriteText(dir_ / "photos" / "beach" / "notes.txt", "not a picture");
    }
    void Photo(const std::string& relative) {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        test::WriteJpeg(dir_ / relative, test::PatternPicture(64, 48));
    }
    std::filesystem::path App() const { return dir_ / "app"; }
    std::filesystem::path AlbumFile() const { return dir_ / "trip.pma"; }
    std::map<std::string, std::string> Env() const {
        // Configuration and cache both lie in the temporary folder, so neither the user's
        // preferences nor the records of earlier uploads can influence a run. The fixed locale and
        // time zone keep the output the same on any machine.
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()},
                {"XDG_CACHE_HOME", (dir_ / "cache").string()},
                {"LC_ALL", "C"},
                {"TZ", "UTC"}};
    }
    test::ProcessResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--app-dir", App().string()});
        return test::RunCli(args, Env());
    }
    void NewAlbum() {
        auto r =
            Cli({"new", AlbumFile().string(), "--title", "Our Trip", "--theme", "Green", "--section", "Beach",
                 (dir_ / "photos" / "beach").string(), "--section", "Hills", (dir_ / "photos" / "hills").string()});
        // An ASSERT in a helper returns from the helper only; the calling test continues and would
        // then fail on its own checks.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.out, AlbumFile().string() + "\n");
    }
    // The preferences name the server's port; the album's online settings point at its
    // folder "web", with a clear-text password, as an album file may hold one.
    void UseServer(const test::FtpTestServer& server) {
        // Call this after NewAlbum, because it edits the album file that NewAlbum wrote. The
        // remote folder must exist, since an upload does not make the album's root unless asked
        // to.
        std::filesystem::create_directories(server.Root() / "web");
        WriteText(dir_ / "config" / "pelmora" / "pelmora.ini",
                  "[FTP]\r\nFTPPort=" + std::to_string(server.Port()) + "\r\nFTPPassive=1\r\n");
        std::string text = ReadText(AlbumFile());
        const std::string login = "ftphost=127.0.0.1\r\nftpalbumroot=web\r\nftpusername=" +
                                  test::FtpTestServer::UserName(test::FtpUser::Full) +
                                  "\r\nftppassword=" + test::FtpTestServer::Password(test::FtpUser::Full) +
                                  "\r\nwebsiteurl=http://example.invalid/trip\r\n";
        // "[Album]" and its line end are 7 + 2 = 9 characters, so the login lands directly below
        // the header and ahead of whatever the section already holds.
        text.insert(text.find("[Album]\r\n") + 9, login);
        WriteText(AlbumFile(), text);
    }

    test::TempFolder dir_;
};

TEST_F(PublishCommands, NewCollectsTheJpgFilesOfEachFolderInNameOrder) {
    NewAlbum();
    const LoadedAlbum loaded = LoadAlbum(AlbumFile());
    const Album& album = loaded.album;
    EXPECT_EQ(album.title, "Our Trip");
    EXPECT_EQ(album.indexThemeName, "Green");
    ASSERT_EQ(album.sections.size(), 2u);
    const auto beach = dir_ / "photos" / "beach";
    EXPECT_EQ(album.sections[0].name, "Beach");
    EXPECT_EQ(album.sections[0].themeName, "Green");
    // Subfolders are searched too, which brings in later/d.jpg after the folder's own files.
    // later/c.jpeg and notes.txt are left out by their endings.
    EXPECT_EQ(album.sections[0].pictures,
              (std::vector<std::string>{(beach / "a.JPG").string(), (beach / "b.jpg").string(),
                                        (beach / "later" / "d.jpg").string()}));
    // Without a choice by the user, the first picture stands for the section on the index page.
    EXPECT_EQ(album.sections[0].itemForIndex, (beach / "a.JPG").string());
    EXPECT_EQ(album.sections[1].pictures, (std::vector<std::string>{(dir_ / "photos" / "hills" / "h.jpg").string()}));
}

TEST_F(PublishCommands, NewLeavesOutAPictureWhoseNameIsNotUtf8AndNamesIt) {
    Photo("photos/old/f\xEAte.jpg");  // a Latin-1 name
    // The same kind of letter written as UTF-8, the two bytes C3 A9, so this picture must be kept.
    Photo("photos/old/\xC3\xA9t\xC3\xA9.jpg");
    const auto old = dir_ / "photos" / "old";
    auto r = Cli({"new", AlbumFile().string(), "--section", "Old", old.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A picture left out is a warning and the status stays 0. The message spells the odd byte as
    // the four characters \xEA, so the output itself remains readable text.
    EXPECT_EQ(r.err, "warning: The picture \"" + old.string() +
                         "/f\\xEAte.jpg\" is not added: its name is not UTF-8 text. Rename it and add it again.\n");
    const std::string text = ReadText(AlbumFile());
    EXPECT_EQ(text.find('\xEA'), std::string::npos) << "the file stays UTF-8";
    const LoadedAlbum loaded = LoadAlbum(AlbumFile());
    ASSERT_EQ(loaded.album.sections.size(), 1u);
    EXPECT_EQ(loaded.album.sections[0].pictures, std::vector<std::string>{(old / "\xC3\xA9t\xC3\xA9.jpg").string()});
    // The picture was never entered in the album, so loading must not report it as lost either.
    EXPECT_TRUE(loaded.missingPictures.empty());
}

TEST_F(PublishCommands, NewWithoutThemeTakesTheFirstAndRefusesBadInput) {
    auto r = Cli({"new", AlbumFile().string(), "--section", "Beach", (dir_ / "photos" / "beach").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LoadAlbum(AlbumFile()).album.indexThemeName, "Blue");

    // Each case is refused for a different reason: an unknown theme, a section name with a slash,
    // and a folder that does not exist.
    struct Case {
        std::vector<std::string> args;
        const char* errPart;
    } cases[] = {
        {{"new", (dir_ / "x.pma").string(), "--theme", "Purple"}, "no theme called \"Purple\""},
        {{"new", (dir_ / "x.pma").string(), "--section", "a/b", dir_.path().string()}, "\"a/b\""},
        {{"new", (dir_ / "x.pma").string(), "--section", "A", (dir_ / "none").string()}, "Cannot find the folder"},
    };
    for (const auto& c : cases) {
        auto bad = Cli(c.args);
        EXPECT_EQ(bad.exitCode, 1) << c.args[1];
        EXPECT_NE(bad.err.find(c.errPart), std::string::npos) << bad.err;
        // All three cases name the same album file, so a refused command that still wrote it would
        // be caught here.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "x.pma"));
    }
}

TEST_F(PublishCommands, CheckPrintsTheSevenItemsAndFailsUntilAllAreDone) {
    NewAlbum();
    auto r = Cli({"check", AlbumFile().string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err, "");
    // "new" alone settles five of the seven items. Descriptions and upload settings are left for
    // the user, and one open item is enough for status 1.
    EXPECT_EQ(r.out,
              "[x] Index Images\n[x] Index Theme\n[x] Index Title\n[x] Section Titles\n"
              "[ ] Section Descriptions\n[x] Section Themes\n[ ] Upload Settings\n");

    LoadedAlbum loaded = LoadAlbum(AlbumFile());
    for (auto& section : loaded.album.sections) section.description = "About " + section.name;
    loaded.album.websiteUrl = "http://example.invalid/trip";
    loaded.album.ftpHost = "127.0.0.1";
    loaded.album.ftpAlbumRoot = "web";
    loaded.album.ftpUsername = "me";
    // The password is left unset on purpose, so that the next check shows it counts as part of the
    // upload settings.
    SaveAlbum(loaded.album, AlbumFile());
    r = Cli({"check", AlbumFile().string()});
    EXPECT_EQ(r.exitCode, 1) << "the password is still missing";
    EXPECT_TRUE(r.out.ends_with("[x] Section Themes\n[ ] Upload Settings\n")) << r.out;

    // A clear-text password, as an album file may hold one (the key that would seal it here
    // is not the command's).
    std::string text = ReadText(AlbumFile());
    text.insert(text.find("[Album]\r\n") + 9, "ftppassword=secret\r\n");
    WriteText(AlbumFile(), text);
    r = Cli({"check", AlbumFile().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "[x] Index Images\n[x] Index Theme\n[x] Index Title\n[x] Section Titles\n"
              "[x] Section Descriptions\n[x] Section Themes\n[x] Upload Settings\n");
}

TEST_F(PublishCommands, CheckListsEveryPictureThatCannotBeUsedAndFails) {
    NewAlbum();
    LoadedAlbum loaded = LoadAlbum(AlbumFile());
    // From here to the first check, all seven items are completed. After that, status 1 can come
    // only from the pictures.
    for (auto& section : loaded.album.sections) section.description = "About " + section.name;
    loaded.album.websiteUrl = "http://example.invalid/trip";
    loaded.album.ftpHost = "127.0.0.1";
    loaded.album.ftpAlbumRoot = "web";
    loaded.album.ftpUsername = "me";
    SaveAlbum(loaded.album, AlbumFile());
    std::string text = ReadText(AlbumFile());
    text.insert(text.find("[Album]\r\n") + 9, "ftppassword=secret\r\n");
    WriteText(AlbumFile(), text);
    ASSERT_EQ(Cli({"check", AlbumFile().string()}).exitCode, 0) << "every item done, every picture good";

    const auto beach = dir_ / "photos" / "beach";
    // These eight bytes are the signature that starts a PNG file. The name still ends in .jpg, so
    // the command has to look at the content to tell.
    WriteText(beach / "b.jpg", "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(dir_ / "photos" / "hills" / "h.jpg");
    const auto r = Cli({"check", AlbumFile().string()});
    EXPECT_EQ(r.exitCode, 1);
    const std::string hills = (dir_ / "photos" / "hills" / "h.jpg").string();
    // h.jpg appears twice because it is both a picture of Hills and, as the only one there, its
    // index picture. b.jpg appears once, since a.JPG is the index picture of Beach.
    EXPECT_TRUE(
        r.out.ends_with("[x] Upload Settings\nPictures that cannot be used:\n"
                        "Section \"Beach\": " +
                        (beach / "b.jpg").string() +
                        " is a PNG picture, not a JPEG file\n"
                        "Section \"Hills\": " +
                        hills +
                        " cannot be found\n"
                        "Album index pictures: " +
                        hills + " cannot be found\n"))
        << r.out;
}

TEST_F(PublishCommands, BuildWritesTheSiteAndPrintsItsIndexPage) {
    NewAlbum();
    const std::string before = ReadText(AlbumFile());
    const auto site = dir_ / "site";
    auto r = Cli({"build", AlbumFile().string(), site.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Standard output carries the page's path and nothing else, so a script can use it directly.
    EXPECT_EQ(r.out, (site / "index.html").string() + "\n");
    EXPECT_TRUE(r.err.empty()) << "no progress when standard error is not a terminal: " << r.err;
    // One index picture per section gives idx1 and idx2. Beach has three pictures numbered from 0,
    // so p2.jpg and 2-t.jpg are its last copy and thumbnail.
    const auto files = FilesBelow(site);
    for (const char* f : {"index.html", "idx1.jpg", "idx2.jpg", "autorun.inf", "Beach/index.html", "Beach/p2.jpg",
                          "Beach/2-t.jpg", "Hills/p0.jpg", "Hills/0-t.jpg"}) {
        EXPECT_TRUE(files.count(f)) << f;
    }
    EXPECT_EQ(ReadText(AlbumFile()), before) << "without --save the album file stays as it was";
}

TEST_F(PublishCommands, BuildWithOptionsAndSave) {
    NewAlbum();
    const auto site = dir_ / "site";
    auto r = Cli({"build", AlbumFile().string(), site.string(), "--sections", "Hills", "--no-index", "--save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(site / "Beach"));
    EXPECT_FALSE(std::filesystem::exists(site / "index.html"));
    // --no-index drops the index page but not autorun.inf.
    EXPECT_TRUE(std::filesystem::exists(site / "autorun.inf"));
    EXPECT_TRUE(std::filesystem::exists(site / "Hills" / "index.html"));
    const Album album = LoadAlbum(AlbumFile()).album;
    // Only the section that was built gets a time: Beach, number 0, stays empty while Hills,
    // number 1, is marked.
    EXPECT_TRUE(album.sections[0].lastUploaded.empty());
    EXPECT_FALSE(album.sections[1].lastUploaded.empty());

    auto unknown = Cli({"build", AlbumFile().string(), site.string(), "--sections", "Nowhere"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no section called \"Nowhere\""), std::string::npos) << unknown.err;
}

TEST_F(PublishCommands, PreviewBuildsIntoTheApplicationFolder) {
    NewAlbum();
    auto section = Cli({"preview", AlbumFile().string(), "--section", "Hills"});
    ASSERT_EQ(section.exitCode, 0) << section.err;
    EXPECT_EQ(section.out, (App() / "preview" / "Hills" / "index.html").string() + "\n");
    EXPECT_NE(ReadText(App() / "preview" / "Hills" / "index.html").find("file://"), std::string::npos);

    auto index = Cli({"preview", AlbumFile().string(), "--index"});
    ASSERT_EQ(index.exitCode, 0) << index.err;
    EXPECT_EQ(index.out, (App() / "preview" / "index.html").string() + "\n");
    // This has to be checked before the --album run below, which does create the Beach folder.
    EXPECT_FALSE(std::filesystem::exists(App() / "preview" / "Beach"));

    auto album = Cli({"preview", AlbumFile().string(), "--album"});
    ASSERT_EQ(album.exitCode, 0) << album.err;
    EXPECT_TRUE(std::filesystem::exists(App() / "preview" / "Beach" / "2-t.jpg"));

    // Naming no part and naming two parts are both usage errors, with status 2 in place of the 1
    // that a failed run gives.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"preview", AlbumFile().string()},
                                                 {"preview", AlbumFile().string(), "--index", "--album"}}) {
        EXPECT_EQ(Cli(args).exitCode, 2);
    }
}

TEST_F(PublishCommands, PreviewOpenHandsThePageToTheDesktop) {
    NewAlbum();
    // An xdg-open of the test's own that notes what it was asked to open.
    const auto bin = dir_ / "bin";
    const auto note = dir_ / "opened.txt";
    // The script writes to a ".part" file and renames it when done, so the waiting loop cannot see
    // a half-written note. printf adds no line end, which allows an exact comparison later.
    WriteText(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + note.string() + ".part\"\nmv \"" +
                                    note.string() + ".part\" \"" + note.string() + "\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    auto env = Env();
    // The test's folder comes first so that its xdg-open is found before a real one. The rest of
    // the path stays, as the script needs mv.
    env["PATH"] = bin.string() + ":" + std::getenv("PATH");
    auto r = test::RunCli({"--app-dir", App().string(), "preview", AlbumFile().string(), "--index", "--open"}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The opener runs detached: wait for its note (bounded, not a measurement).
    for (int i = 0; i < 200 && !std::filesystem::exists(note); ++i) {
        // At most 200 waits of 25 milliseconds, 5 seconds in all, and the loop ends as soon as the
        // note exists.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(ReadText(note), (App() / "preview" / "index.html").string());
}

TEST_F(PublishCommands, UploadSendsTheAlbumToTheServerAndSaves) {
    NewAlbum();
    test::FtpTestServer server;
    UseServer(server);

    auto r = Cli({"upload", AlbumFile().string(), "--save"});
    ASSERT_EQ(r.exitCode, 0) << r.err << server.LogText();
    // The address is the album's website address with the index page added; the server's own host
    // and folder do not appear in it.
    EXPECT_EQ(r.out, "http://example.invalid/trip/index.html\n");
    const auto files = FilesBelow(server.Root() / "web");
    for (const char* f :
         {"index.html", "idx1.jpg", "idx2.jpg", "Beach/index.html", "Beach/p0.jpg", "Beach/2-t.jpg", "Hills/p0.jpg"}) {
        EXPECT_TRUE(files.count(f)) << f;
    }
    // --save writes the upload times back to the album file, so they are found by loading it
    // again.
    EXPECT_FALSE(LoadAlbum(AlbumFile()).album.sections[1].lastUploaded.empty());

    // The partial uploads reuse the same server and album. For a section, the printed address is
    // that section's page and not the album's.
    auto pages = Cli({"upload", AlbumFile().string(), "--pages", "Hills"});
    EXPECT_EQ(pages.exitCode, 0) << pages.err;
    EXPECT_EQ(pages.out, "http://example.invalid/trip/Hills/index.html\n");
    auto index = Cli({"upload", AlbumFile().string(), "--index"});
    EXPECT_EQ(index.exitCode, 0) << index.err;
    auto one = Cli({"upload", AlbumFile().string(), "--section", "Beach"});
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, "http://example.invalid/trip/Beach/index.html\n");
}

TEST_F(PublishCommands, UploadMakesTheSameTreeOverEveryConnection) {
    NewAlbum();
    const std::string original = ReadText(AlbumFile());
    // The album's online settings and the preferences for one kind of connection.
    const auto configure = [&](const std::string& connection, const std::string& user, const std::string& password,
                               int port, const std::string& caFile) {
        // Starts from the untouched album text each time; editing the last version would pile up
        // several logins in one file.
        std::string text = original;
        std::string login = "ftphost=127.0.0.1\r\nftpalbumroot=web\r\nftpusername=" + user +
                            "\r\nftppassword=" + password + "\r\nwebsiteurl=http://example.invalid/trip\r\n";
        // An empty connection writes no line at all, which tests that an album without the setting
        // still goes over plain FTP.
        if (!connection.empty()) login += "connection=" + connection + "\r\n";
        // SFTP takes 22 unless the album names a port; the others the preferences' port.
        if (connection == "sftp") login += "ftpport=" + std::to_string(port) + "\r\n";
        text.insert(text.find("[Album]\r\n") + 9, login);
        WriteText(AlbumFile(), text);
        WriteText(dir_ / "config" / "pelmora" / "pelmora.ini",
                  "[FTP]\r\nFTPPort=" + std::to_string(port) + "\r\nFTPPassive=1\r\n" +
                      (caFile.empty() ? "" : "TLSCAFile=" + caFile + "\r\n"));
    };
    const std::string full = test::FtpTestServer::UserName(test::FtpUser::Full);
    const std::string fullPassword = test::FtpTestServer::Password(test::FtpUser::Full);

    test::FtpTestServer ftp;
    std::filesystem::create_directories(ftp.Root() / "web");
    configure("", full, fullPassword, ftp.Port(), "");
    auto r = Cli({"upload", AlbumFile().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The plain FTP upload sets the standard that the other two connections are measured against.
    const auto expected = FilesBelow(ftp.Root() / "web");
    // Makes sure that the standard is a real tree; two empty sets would compare as equal.
    ASSERT_TRUE(expected.count("Beach/index.html"));

    test::FtpTestServer tls({.tls = true});
    std::filesystem::create_directories(tls.Root() / "web");
    // The first attempt names no certificate file, so the upload must stop before a single file is
    // sent. The second differs only in TLSCAFile and must go through.
    configure("ftps", full, fullPassword, tls.Port(), "");
    r = Cli({"upload", AlbumFile().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("The certificate of the FTP server 127.0.0.1 cannot be trusted"), std::string::npos) << r.err;
    EXPECT_TRUE(FilesBelow(tls.Root() / "web").empty());
    configure("ftps", full, fullPassword, tls.Port(), tls.CertificateFile().string());
    r = Cli({"upload", AlbumFile().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err << tls.LogText();
    EXPECT_EQ(FilesBelow(tls.Root() / "web"), expected);

    test::SftpTestServer sftp;
    std::filesystem::create_directories(sftp.Root() / "web");
    // The password is empty, so the login has to work without one; HOME is set to the client
    // folder that the test server provides.
    configure("sftp", sftp.Login().user, "", sftp.Port(), "");
    std::map<std::string, std::string> env = Env();
    env["HOME"] = sftp.ClientHome().string();
    // Cli has no way to change the environment, so the program is started directly here with the
    // application folder passed by hand.
    r = test::RunCli({"--app-dir", App().string(), "upload", AlbumFile().string()}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is not known on this computer"), std::string::npos) << r.err;
    // Comes after the refused run on purpose: an unknown host key must stop the upload first, and
    // the same command succeeds once the key is known.
    sftp.TrustHostKey();
    r = test::RunCli({"--app-dir", App().string(), "upload", AlbumFile().string()}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err << sftp.LogText();
    EXPECT_EQ(FilesBelow(sftp.Root() / "web"), expected);
}

// How many files the server stored after its log had logSize characters.
int StoredSince(const test::FtpTestServer& server, std::size_t logSize) {
    // Take the log's size before a run and pass it here to count that run alone. A size beyond the
    // log's end would make substr throw. A line counts when it names STOR and ends in completed=1,
    // so broken transfers are left out.
    std::istringstream lines(server.LogText().substr(logSize));
    int stored = 0;
    for (std::string line; std::getline(lines, line);)
        stored += line.find(" STOR ") != std::string::npos && line.find(" completed=1") != std::string::npos;
    return stored;
}

TEST_F(PublishCommands, UploadChangedSendsOnlyWhatChangedForThatRunAlone) {
    NewAlbum();
    test::FtpTestServer server;
    UseServer(server);
    const std::string before = ReadText(AlbumFile());

    auto first = Cli({"upload", AlbumFile().string(), "--changed", "--save"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto files = FilesBelow(server.Root() / "web");
    // Nothing has been recorded yet, so --changed sends everything, and each file exactly once.
    EXPECT_EQ(StoredSince(server, 0), static_cast<int>(files.size())) << server.LogText();
    // The option holds for this one run: even with --save it must not turn into a setting of the
    // album.
    EXPECT_EQ(ReadText(AlbumFile()).find("sendchangedonly"), std::string::npos) << "the album keeps its setting";
    EXPECT_NE(ReadText(AlbumFile()), before) << "saved, with the times of the upload";
    // The three folders are the album's root and its two sections, Beach and Hills.
    EXPECT_EQ(ListFolder(dir_ / "cache" / "pelmora" / "sent").size(), 3u) << "one record per remote folder";

    auto log = server.LogText().size();
    auto second = Cli({"upload", AlbumFile().string(), "--changed"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "http://example.invalid/trip/index.html\n");
    // With nothing changed no file is sent, yet the run succeeds and still prints the address.
    EXPECT_EQ(StoredSince(server, log), 0) << server.LogText().substr(log);

    log = server.LogText().size();
    auto plain = Cli({"upload", AlbumFile().string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // A plain upload ignores the records, sends all files again and then leaves no records behind.
    EXPECT_EQ(StoredSince(server, log), static_cast<int>(files.size())) << "without it, everything as always";
    EXPECT_TRUE(ListFolder(dir_ / "cache" / "pelmora" / "sent").empty());
}

TEST_F(PublishCommands, AMissingAlbumRootIsMadeOnlyWithCreateRoot) {
    NewAlbum();
    test::FtpTestServer server;
    UseServer(server);
    std::string text = ReadText(AlbumFile());
    // "ftpalbumroot=web" is 12 + 1 + 3 = 16 characters, the length to replace. The new root has
    // two levels and a space, and neither level exists on the server.
    text.replace(text.find("ftpalbumroot=web"), 16, "ftpalbumroot=sites/our trip");
    WriteText(AlbumFile(), text);

    auto refused = Cli({"upload", AlbumFile().string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Could not change to the folder \"sites/our trip\""), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Run the upload again with --create-root to make the folder"), std::string::npos)
        << refused.err;
    // The advice must fit the command line, so it names the option and not a dialog of the desktop
    // program.
    EXPECT_EQ(refused.err.find("Online Settings"), std::string::npos) << refused.err;
    // The refused upload must not have made even the upper folder, or the second run would prove
    // less.
    EXPECT_FALSE(std::filesystem::exists(server.Root() / "sites"));

    auto made = Cli({"upload", AlbumFile().string(), "--create-root"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const auto files = FilesBelow(server.Root() / "sites" / "our trip");
    EXPECT_TRUE(files.count("index.html"));
    EXPECT_TRUE(files.count("Beach/index.html"));
    EXPECT_TRUE(files.count("Hills/p0.jpg"));
}

TEST_F(PublishCommands, UploadErrorsGoToStandardErrorWithStatusOne) {
    NewAlbum();
    // NewAlbum leaves the online settings blank and UseServer is not called, so the command fails
    // without needing a server.
    auto incomplete = Cli({"upload", AlbumFile().string()});
    EXPECT_EQ(incomplete.exitCode, 1);
    EXPECT_NE(incomplete.err.find("upload settings are incomplete"), std::string::npos) << incomplete.err;
    EXPECT_TRUE(incomplete.out.empty());
    auto missing = Cli({"upload", (dir_ / "none.pma").string()});
    EXPECT_EQ(missing.exitCode, 1);
    // This album's settings are incomplete too, which would give status 1; status 2 shows that
    // conflicting options are found first.
    EXPECT_EQ(Cli({"upload", AlbumFile().string(), "--index", "--pages", "Hills"}).exitCode, 2);
}

}  // namespace
}  // namespace pm
