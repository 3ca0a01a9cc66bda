// The connection test's log against a real FTP server, and the quick configuration.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app_paths.h"
#include "platform/cancellation.h"
#include "platform/error.h"
#include "support/ftp_test_server.h"
#include "support/temp_folder.h"
#include "support/unpacked_ftp_server.h"
#include "support/vsftpd_test_server.h"
#include "transfer/curl_ftp_client.h"
#include "transfer/ftp_test_run.h"
#include "transfer/quick_configuration.h"

namespace pm {
namespace {
namespace fs = std::filesystem;
using test::FtpTestServer;
using test::FtpUser;

// Fixture for the connection test over plain FTP: SetUp puts a small data/ftptest.bmp into a
// temporary app folder and makes that the app folder, where RunFtpTest finds its test file when no
// path is passed. Run then drives the real client against the fixture's own server, and the tests
// compare the log lines it gathered.
class FtpTestRun : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteText(app / "data" / "ftptest.bmp", "BM test picture");
        SetAppDir(app.path());
    }
    // Runs before the members are destroyed, so the app folder is reset while the temporary one
    // still exists.
    void TearDown() override { SetAppDir({}); }

    // Returns the log and leaves the verdict in succeeded. It also checks on every normal return
    // that the connection is closed. When RunFtpTest throws, the log is lost and succeeded keeps
    // its old value, so tests that expect an exception call RunFtpTest themselves.
    std::vector<std::string> Run(const FtpLogin& login, const std::string& remoteDir) {
        std::vector<std::string> log;
        succeeded = RunFtpTest(client, login, remoteDir, [&](const std::string& line) { log.push_back(line); });
        EXPECT_FALSE(client.Connected());
        return log;
    }

    bool succeeded = false;
    test::TempFolder app;
    FtpTestServer server;
    CurlFtpClient client{FtpLimits{std::chrono::seconds(2), std::chrono::seconds(2), std::chrono::seconds(2)}};
};

// The exact lines of a passing run, in order. The plain and the TLS tests both compare against the
// whole list, so a changed wording or an added line fails them together.
const std::vector<std::string> kPassingLog = {"Connected.",
                                              "Changed RemoteDir to photos",
                                              "Listing the folder...",
                                              "Uploading file \"ftptest.bmp\"...",
                                              "Deleting file \"ftptest.bmp\"...",
                                              "Disconnected"};

TEST_F(FtpTestRun, GoodSettingsListTheFolderAndSendAndDeleteTheTestFile) {
    fs::create_directory(server.Root() / "photos");
    // Only what the server logs after this point belongs to the run, so the length is taken first
    // and cut off below.
    const std::size_t logBefore = server.LogText().size();
    EXPECT_EQ(Run(server.Login(), "photos"), kPassingLog);
    EXPECT_TRUE(fs::is_empty(server.Root() / "photos")) << "the test file is deleted again";
    const std::string said = server.LogText().substr(logBefore);
    // The folder is empty after a passing run, but also if nothing was ever sent. The server's own
    // log tells the two apart: it shows a completed upload and a DELE.
    EXPECT_NE(said.find("photos/ftptest.bmp completed=1"), std::string::npos) << said;
    EXPECT_NE(said.find("DELE"), std::string::npos) << said;
    EXPECT_TRUE(succeeded);
}

// The cancel is requested from inside the log callback, so the flag goes up in the middle of a
// run, after the folder change and before the upload. The run has to end with Cancelled, yet still
// close the connection and log "Disconnected" before the exception gets here.
TEST_F(FtpTestRun, ACancelStopsTheRunAtOnceAndClosesTheConnection) {
    fs::create_directory(server.Root() / "photos");
    CancelFlag cancel;
    std::vector<std::string> log;
    EXPECT_THROW(RunFtpTest(
                     client, server.Login(), "photos",
                     [&](const std::string& line) {
                         log.push_back(line);
                         if (line == "Listing the folder...") cancel.Request();
                     },
                     &cancel),
                 Cancelled);
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(log.back(), "Disconnected") << ::testing::PrintToString(log);
    EXPECT_TRUE(fs::is_empty(server.Root() / "photos")) << "nothing was sent";
}

// The connection is made before the login is refused, so "Connected." comes first. The closing is
// logged before the "!! " line with the server's reply. A refused login is told through the log
// and a false result, not thrown, and the photos folder is never reached, so it is not created
// here.
TEST_F(FtpTestRun, WrongPasswordIsLoggedWithTheServersRefusal) {
    FtpLogin login = server.Login();
    login.password = "wrong";
    const auto log = Run(login, "photos");
    // ASSERT rather than EXPECT, since the lines below index into the log and a shorter one would
    // be read past its end.
    ASSERT_EQ(log.size(), 4u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], "Connected.");
    EXPECT_EQ(log[1], "Disconnected");
    EXPECT_TRUE(log[2].starts_with("!! ")) << log[2];
    EXPECT_NE(log[2].find("530 Authentication failed."), std::string::npos) << log[2];
    EXPECT_EQ(log[3], "Could not connect.");
    EXPECT_FALSE(succeeded);
}

TEST_F(FtpTestRun, UnreachableServerLogsNoConnectedLine) {
    FtpLogin login = server.Login();
    // A port nobody listens on. "Disconnected" is logged even though "Connected." never was.
    login.port = test::ClosedLoopbackPort();
    const auto log = Run(login, "photos");
    ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], "Disconnected");
    EXPECT_TRUE(log[1].starts_with("!! Could not connect to the FTP server 127.0.0.1")) << log[1];
    EXPECT_EQ(log[2], "Could not connect.");
}

// A folder that cannot be entered does not end the run. The log has the six lines of a passing run
// plus the "!! " line, which follows "Changed RemoteDir to" because that line is written even when
// the change fails. The file is sent and deleted in the login folder, but the result is still
// false.
TEST_F(FtpTestRun, AMissingFolderIsLoggedAndTheTestGoesOnInTheLoginFolder) {
    for (const std::string folder : {"", "no such folder"}) {
        SCOPED_TRACE(folder);
        // Clears what a failed earlier pass may have left, so that the check at the end speaks for
        // this pass alone. Removing a file that is not there is no error.
        fs::remove(server.Root() / "ftptest.bmp");
        const auto log = Run(server.Login(), folder);
        ASSERT_EQ(log.size(), 7u) << ::testing::PrintToString(log);
        EXPECT_EQ(log[1], "Changed RemoteDir to " + folder);
        EXPECT_TRUE(log[2].starts_with("!! ")) << log[2];
        EXPECT_EQ(log[3], "Listing the folder...");
        EXPECT_EQ(log[4], "Uploading file \"ftptest.bmp\"...");
        EXPECT_EQ(log[5], "Deleting file \"ftptest.bmp\"...");
        EXPECT_EQ(log[6], "Disconnected");
        EXPECT_FALSE(fs::exists(server.Root() / "ftptest.bmp"));
        EXPECT_FALSE(succeeded);
    }
}

// Unlike a refused login or a missing folder, a refused upload leaves RunFtpTest as an Error
// carrying the server's 550 reply. "Disconnected" must already be the last log line by then, so
// the caller never has to close the connection itself.
TEST_F(FtpTestRun, RefusedTestFileIsThrownAfterTheConnectionIsClosed) {
    std::vector<std::string> log;
    try {
        RunFtpTest(client, server.Login(FtpUser::NoWrite), "", [&](const std::string& l) { log.push_back(l); });
        ADD_FAILURE() << "the refused put was not thrown";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("550"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(client.Connected());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Disconnected");
}

// The client is still connected when the test starts. Connecting again ends the old connection and
// tells its own listener, which gives one connect and one disconnect. If the old listeners stayed
// on for the new connection, both counts would be 2.
TEST_F(FtpTestRun, AnEarlierConnectionsListenersHearOnlyItsEnd) {
    int connects = 0, disconnects = 0;
    client.Connect(server.Login(), {.connected = [&] { ++connects; }, .disconnected = [&] { ++disconnects; }});
    const auto log = Run(server.Login(), "");
    EXPECT_EQ(log.front(), "Connected.");  // the earlier connection's end is not in the log
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(disconnects, 1);
}

// FTP with TLS on the servers web hosts run, each with its default TLS set-up: the test
// passes exactly where an upload does, its listing and file on TLS data connections.
enum class TlsServer { Pyftpdlib, Vsftpd, Proftpd, PureFtpd };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, and the suite
// below builds its test names with it. The array is indexed by the enumerator's value, so both
// must keep the same order.
void PrintTo(TlsServer server, std::ostream* out) {
    const char* names[] = {"Pyftpdlib", "Vsftpd", "Proftpd", "PureFtpd"};
    *out << names[static_cast<int>(server)];
}

class ConnectionTestOverTls : public FtpTestRun, public ::testing::WithParamInterface<TlsServer> {};

TEST_P(ConnectionTestOverTls, ListsSendsAndDeletesOverTls) {
    // Declared outside the switch so that the chosen server lives until the end of the test, while
    // the others are never started.
    std::optional<FtpTestServer> pyftpdlib;
    std::optional<test::VsftpdTestServer> vsftpd;
    std::optional<test::UnpackedFtpServer> unpacked;
    FtpLogin login;
    fs::path root;
    switch (GetParam()) {
        case TlsServer::Pyftpdlib:
            pyftpdlib.emplace(test::FtpServerOptions{.tls = true});
            login = pyftpdlib->Login();
            // This helper's login is for plain FTP, so TLS and the certificate to trust are set by
            // hand. The logins of the other servers are used as they come.
            login.connection = ConnectionKind::FtpTls;
            login.caFile = pyftpdlib->CertificateFile().string();
            root = pyftpdlib->Root();
            fs::create_directory(root / "photos");
            break;
        case TlsServer::Vsftpd:
            vsftpd.emplace(test::VsftpdOptions{.tls = true});
            vsftpd->MakeFolder("photos");
            login = vsftpd->Login();
            root = vsftpd->Root();
            break;
        case TlsServer::Proftpd:
        case TlsServer::PureFtpd:
            unpacked.emplace(GetParam() == TlsServer::Proftpd ? test::UnpackedFtpServer::Program::Proftpd
                                                              : test::UnpackedFtpServer::Program::PureFtpd);
            unpacked->MakeFolder("photos");
            login = unpacked->Login();
            root = unpacked->Root();
            break;
    }
    EXPECT_EQ(Run(login, "photos"), kPassingLog);
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(fs::is_empty(root / "photos"));
}

// GoogleTest allows only letters, digits and underscores in these names and needs them unique,
// which the enumerator names satisfy.
INSTANTIATE_TEST_SUITE_P(Servers, ConnectionTestOverTls,
                         ::testing::Values(TlsServer::Pyftpdlib, TlsServer::Vsftpd, TlsServer::Proftpd,
                                           TlsServer::PureFtpd),
                         [](const ::testing::TestParamInfo<TlsServer>& param) {
                             std::ostringstream name;
                             PrintTo(param.param, &name);
                             return name.str();
                         });

TEST(MaskPassword, OneStarPerCharacter) {
    EXPECT_EQ(MaskPassword(""), "");
    EXPECT_EQ(MaskPassword("secret"), "******");
    // Five bytes but four characters: the two-byte UTF-8 letter counts once, so the mask has four
    // stars.
    EXPECT_EQ(MaskPassword("caf\xc3\xa9"), "****");
}

// The position of each value is what callers rely on. Provider 0 logs in as "anonymous" with the
// mail address as password, provider 1 with the account name and an empty password.
TEST(QuickConfiguration, SixValuesPerProvider) {
    const auto aol = QuickConfigurationItems(0, "jane");
    ASSERT_EQ(aol.size(), 6u);
    EXPECT_EQ(aol[0], "http://members.aol.com/jane");
    EXPECT_EQ(aol[1], "members.aol.com");
    EXPECT_EQ(aol[2], "");
    EXPECT_EQ(aol[3], aol[0]);
    EXPECT_EQ(aol[4], "anonymous");
    EXPECT_EQ(aol[5], "jane@aol.com");

    const auto geo = QuickConfigurationItems(1, "jane");
    ASSERT_EQ(geo.size(), 6u);
    EXPECT_EQ(geo[0], "http://www.geocities.com/jane");
    EXPECT_EQ(geo[1], "ftp.geocities.com");
    EXPECT_EQ(geo[2], "");
    EXPECT_EQ(geo[3], geo[0]);
    EXPECT_EQ(geo[4], "jane");
    EXPECT_EQ(geo[5], "");  // the user still has to type the password
}

// Only providers 0 and 1 exist here, so -1 and 2 stand for the values just outside. The two
// functions must agree: the list is empty exactly when the choice is incomplete.
TEST(QuickConfiguration, OkNeedsAProviderAndAnAccount) {
    const struct {
        int provider;
        const char* account;
        bool complete;
    } cases[] = {{-1, "jane", false}, {0, "", false},    {1, "", false},
                 {2, "jane", false},  {0, "jane", true}, {1, "j", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.provider) + " " + c.account);
        EXPECT_EQ(QuickConfigurationComplete(c.provider, c.account), c.complete);
        EXPECT_EQ(QuickConfigurationItems(c.provider, c.account).empty(), !c.complete);
    }
}

}  // namespace
}  // namespace pm
