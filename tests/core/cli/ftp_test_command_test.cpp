// pelmora-cli ftp-test against a real FTP server and a real WebDAV server on loopback.
#include <gtest/gtest.h>

#include "support/ftp_test_server.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/webdav_test_server.h"

namespace pm {
namespace {
namespace fs = std::filesystem;
using test::FtpTestServer;
using test::FtpUser;

// Runs the ftp-test command as a separate process against servers on this machine, and compares
// its exit status, its printed lines and what the server logged or still holds. With the fixture,
// a test first writes the album, which carries host, folder and login, then the preferences, which
// carry the port and the passive switch, and then calls Run. Both have to be written before Run,
// because the server's port stands in the preferences alone. The WebDAV test does without the
// fixture and sets up its own folder, server and files.
class FtpTestCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is 23 characters long, and the server's log is later searched for bytes=23, so
        // the two must change together.
        test::WriteText(dir_ / "app" / "data" / "ftptest.bmp", "BM picture for the test");
        fs::create_directory(server_.Root() / "photos");
    }

    // Names neither a connection nor a port, so the command falls back on plain FTP and on the
    // port from WritePreferences. The password goes in as clear text.
    void WriteAlbum(FtpUser user, const std::string& password, const std::string& root) {
        test::WriteText(dir_ / "trip.pma",
                        "[Album]\r\nname=trip\r\nsectioncount=0\r\n"
                        "websiteurl=http://example.com\r\nftphost=127.0.0.1\r\n"
                        "ftpalbumroot=" +
                            root + "\r\nftpusername=" + FtpTestServer::UserName(user) + "\r\nftppassword=" + password +
                            "\r\n");
    }
    void WritePreferences(bool passive) {
        test::WriteText(dir_ / "config" / "pelmora" / "pelmora.ini",
                        "[FTP]\r\nFTPPassive=" + std::string(passive ? "1" : "0") +
                            "\r\nFTPPort=" + std::to_string(server_.Port()) + "\r\n");
    }
    // XDG_CONFIG_HOME is the folder above pelmora/pelmora.ini, where WritePreferences puts the
    // file. LC_ALL=C fixes the locale, as the tests compare messages word for word. Extra
    // arguments follow the album's path.
    test::ProcessResult Run(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--app-dir", (dir_ / "app").string(), "ftp-test",
                                         (dir_ / "trip.pma").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunCli(args, {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}});
    }

    test::TempFolder dir_;
    FtpTestServer server_;
};

TEST_F(FtpTestCommand, GoodSettingsSendAndDeleteTheTestFileInTheAlbumRoot) {
    WriteAlbum(FtpUser::Full, FtpTestServer::Password(FtpUser::Full), "photos");
    WritePreferences(true);
    const auto r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Connected.\nChanged RemoteDir to photos\nListing the folder...\nUploading file \"ftptest.bmp\"...\n"
              "Deleting file \"ftptest.bmp\"...\nDisconnected\n");
    // The command deletes the file again, so the log is the one place that shows it arrived whole.
    EXPECT_NE(server_.LogText().find("photos/ftptest.bmp completed=1 bytes=23"), std::string::npos)
        << server_.LogText();
    EXPECT_TRUE(fs::is_empty(server_.Root() / "photos"));
}

TEST_F(FtpTestCommand, RemoteDirOptionAndActiveModeFromThePreferences) {
    fs::create_directory(server_.Root() / "other place");
    WriteAlbum(FtpUser::Full, FtpTestServer::Password(FtpUser::Full), "photos");
    WritePreferences(false);
    const auto r = Run({"--remote-dir", "other place"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The option wins over the album's own folder "photos", which still exists on the server and
    // must stay unused.
    EXPECT_NE(server_.LogText().find("other place/ftptest.bmp completed=1"), std::string::npos) << r.out;
    EXPECT_EQ(server_.LogText().find("photos/ftptest.bmp"), std::string::npos) << r.out;
}

TEST_F(FtpTestCommand, WrongPasswordIsLoggedAndFails) {
    WriteAlbum(FtpUser::Full, "wrong", "photos");
    WritePreferences(true);
    const auto r = Run();
    EXPECT_EQ(r.exitCode, 1);
    // "Connected." comes before the login, so that line alone does not mean success; the exit
    // status and the last line tell.
    EXPECT_EQ(r.out,
              "Connected.\nDisconnected\n!! Could not log in to the FTP server 127.0.0.1 as \"full\": "
              "530 Authentication failed.\nCould not connect.\n");
    EXPECT_EQ(r.out.find("wrong"), std::string::npos) << "the password is never shown";
}

TEST_F(FtpTestCommand, RefusedTestFileIsAnError) {
    WriteAlbum(FtpUser::NoWrite, FtpTestServer::Password(FtpUser::NoWrite), "photos");
    WritePreferences(true);
    const auto r = Run();
    EXPECT_EQ(r.exitCode, 1);
    // The output goes from the upload straight to "Disconnected", with no deletion, since nothing
    // was stored. The server's 550 reply goes to standard error instead.
    EXPECT_TRUE(r.out.ends_with("Uploading file \"ftptest.bmp\"...\nDisconnected\n")) << r.out;
    EXPECT_NE(r.err.find("550"), std::string::npos) << r.err;
}

TEST(FtpTestCommandOnWebDav, TheAlbumsConnectionAndPortAndTheTrustedCertificatesOfThePreferences) {
    test::TempFolder dir;
    test::WebDavTestServer server;
    server.MakeFolder("photos");
    test::WriteText(dir / "app" / "data" / "ftptest.bmp", "BM picture for the test");
    // Writes both files afresh on each call, so the two runs differ in nothing but the password.
    const auto run = [&](const std::string& password) {
        test::WriteText(dir / "trip.pma",
                        "[Album]\r\nname=trip\r\nsectioncount=0\r\n"
                        "websiteurl=https://example.com\r\nftphost=127.0.0.1\r\n"
                        "ftpalbumroot=photos\r\nftpusername=" +
                            test::WebDavTestServer::UserName() + "\r\nftppassword=" + password +
                            "\r\nconnection=webdav\r\nftpport=" + std::to_string(server.Port()) + "\r\n");
        // Port 21 is a decoy: the run reaches the server only if the album's ftpport wins over it.
        // TLSCAFile names the certificate file of the test server.
        test::WriteText(dir / "config" / "pelmora" / "pelmora.ini",
                        "[FTP]\r\nFTPPort=21\r\nTLSCAFile=" + server.CertificateFile().string() + "\r\n");
        return test::RunCli({"--app-dir", (dir / "app").string(), "ftp-test", (dir / "trip.pma").string()},
                            {{"XDG_CONFIG_HOME", (dir / "config").string()}, {"LC_ALL", "C"}});
    };
    auto r = run(test::WebDavTestServer::Password());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Connected.\nChanged RemoteDir to photos\nListing the folder...\nUploading file \"ftptest.bmp\"...\n"
              "Deleting file \"ftptest.bmp\"...\nDisconnected\n");
    // Counting from 0 takes in all that was stored since the server started, which must be the
    // test file alone.
    EXPECT_EQ(server.StoredSince(0), std::vector<std::string>{"photos/ftptest.bmp"});
    EXPECT_TRUE(fs::is_empty(server.Root() / "photos"));

    r = run("wrong");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "Connected.\nDisconnected\n!! Could not log in to the WebDAV server 127.0.0.1 as \"tester\": "
              "401 Unauthorized.\nCould not connect.\n");
}

}  // namespace
}  // namespace pm
