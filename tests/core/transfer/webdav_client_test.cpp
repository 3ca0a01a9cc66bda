// The WebDAV client against a real WebDAV server on loopback: Apache httpd with mod_dav over
// TLS, with a certificate of its own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>

#include "platform/cancellation.h"
#include "platform/error.h"
#include "support/temp_folder.h"
#include "support/webdav_test_server.h"
#include "transfer/ftp_listing.h"
#include "transfer/ftp_test_run.h"
#include "transfer/server_client.h"
#include "transfer/webdav_client.h"

namespace pm {
namespace {
namespace fs = std::filesystem;
using test::WebDavTestServer;

// Five seconds for each of the three limits, used by both the WebDavClient of the fixture and the
// ServerClient of the last test.
constexpr FtpLimits kShortLimits{std::chrono::seconds(5), std::chrono::seconds(5), std::chrono::seconds(5)};

// Runs action and gives back the text of the pm::Error it throws. Another kind of exception passes
// through and fails the test; if nothing is thrown, the failure is recorded here and the caller
// carries on with an empty text.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no pm::Error was thrown";
    return {};
}

// The listing as entries, by name.
std::map<std::string, FtpListingEntry> Listed(FtpClient& client) {
    std::map<std::string, FtpListingEntry> entries;
    for (const std::string& line : client.List()) {
        const auto entry = ParseListingLine(line);
        // A line that cannot be parsed fails the test but is then skipped, so the remaining
        // entries can still be compared. Two lines with one name would leave a single entry, the
        // later one.
        EXPECT_TRUE(entry) << line;
        if (entry) entries[entry->name] = *entry;
    }
    return entries;
}

// GoogleTest builds a new fixture for each test, so no test sees the folders of another. Members
// are destroyed in reverse order: the client goes first, while its server still exists.
class WebDav : public ::testing::Test {
protected:
    WebDavTestServer server_;
    test::TempFolder local_;
    WebDavClient client_{kShortLimits};
};

TEST_F(WebDav, FoldersAndFilesWithAnyNameAreMadeListedAndRemoved) {
    server_.MakeFolder("albums");
    client_.Connect(server_.Login());
    ASSERT_TRUE(client_.Connected());
    client_.ChangeDir("albums");
    const std::string folder = "\xc3\x89t\xc3\xa9 2026 #1";  // UTF-8, a blank, a hash
    // In a URL, "%" starts an escape, "?" starts the query and the "#" of the folder name starts
    // the fragment. These names reach the server whole only if the client encodes them, and come
    // back equal only if the listing is decoded.
    const std::string file = "50% off?.jpg";
    client_.MakeDir(folder);
    client_.ChangeDir(folder);
    // The current folder is told in plain characters, not URL-encoded, and without a leading
    // slash.
    EXPECT_EQ(client_.CurrentDir(), "albums/" + folder);
    test::WriteText(local_ / "a.jpg", "a longer first version");
    client_.Put(local_ / "a.jpg", file);
    test::WriteText(local_ / "a.jpg", "second");
    client_.Put(local_ / "a.jpg", file);  // replaced, not appended
    client_.MakeDir("inner");
    EXPECT_EQ(test::ReadText(server_.Root() / "albums" / folder / file), "second");

    auto listed = Listed(client_);
    // The two entries are the picture and "inner". This is an ASSERT because operator[] below
    // would quietly add a blank entry for a name that is missing.
    ASSERT_EQ(listed.size(), 2u) << "the folder's own entry is left out";
    EXPECT_FALSE(listed[file].isFolder);
    // "second" has 6 bytes and the first version had 22, so a leftover of the longer text would
    // show in the size.
    EXPECT_EQ(listed[file].size, 6u);
    EXPECT_TRUE(listed["inner"].isFolder);

    client_.ChangeDir("..");
    EXPECT_TRUE(Listed(client_)[folder].isFolder);
    client_.ChangeDir(folder);
    client_.Delete(file);
    client_.RemoveDir("inner");
    EXPECT_TRUE(Listed(client_).empty());
    // A leading slash starts again from the top, whatever the current folder is. The client has to
    // step out here because the next call removes the folder it stands in, named relative to
    // "albums".
    client_.ChangeDir("/albums");
    client_.RemoveDir(folder);
    EXPECT_TRUE(fs::is_empty(server_.Root() / "albums"));
    client_.Disconnect();
    EXPECT_FALSE(client_.Connected());
}

TEST_F(WebDav, RefusalsSayTheStatusAndLeaveTheConnectionOpen) {
    server_.MakeFolder("albums/full");
    test::WriteText(server_.Root() / "albums" / "full" / "kept.jpg", "kept");
    test::WriteText(local_ / "a.jpg", "a");
    client_.Connect(server_.Login());
    // The cases run in this order on one connection and each starts in the folder the one before
    // left. The third finds "albums" only if the two failed ChangeDir calls left the client at the
    // top, and the fifth goes back to "/" because the fourth ended inside "albums/full". Inserting
    // or moving a case changes what the later ones see.
    const struct {
        const char* what;
        std::function<void()> step;
        std::string said;
    } cases[] = {
        {"a missing folder", [&] { client_.ChangeDir("albums/missing"); },
         "Could not change to the folder \"albums/missing\" on the WebDAV server: 404 Not Found."},
        {"a file is no folder (asked for as a folder, Apache finds none)",
         [&] { client_.ChangeDir("albums/full/kept.jpg"); },
         "Could not change to the folder \"albums/full/kept.jpg\" on the WebDAV server: 404 Not Found."},
        {"a folder that is there", [&] { client_.MakeDir("albums"); },
         "Could not make the folder \"albums\" on the WebDAV server: 405 Method Not Allowed."},
        {"a file into a missing folder",
         [&] {
             // The client enters the folder while it exists, then the folder is removed on disk
             // behind its back. That way Put meets the missing parent and gets the 409; in the
             // other order ChangeDir would already fail with 404.
             client_.ChangeDir("albums/full");
             fs::remove_all(server_.Root() / "albums" / "full");
             client_.Put(local_ / "a.jpg", "a.jpg");
         },
         "Could not send a.jpg to the WebDAV server as \"a.jpg\": 409 Conflict."},
        {"deleting a folder as a file", [&] { client_.ChangeDir("/"), client_.Delete("albums"); },
         "Could not delete the file \"albums\" on the WebDAV server: it is a folder, which would go with "
         "everything in it."},
        {"deleting what is not there", [&] { client_.Delete("none.jpg"); },
         "Could not delete the file \"none.jpg\" on the WebDAV server: 404 Not Found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorText(c.step), c.said);
        // A refused request is an answer, not a broken connection, so the next case can go on
        // without logging in again.
        EXPECT_TRUE(client_.Connected());
    }
    // The fourth case removed this folder from the disk. It is made again with a file in it, so
    // that RemoveDir has something to refuse.
    server_.MakeFolder("albums/full");
    test::WriteText(server_.Root() / "albums" / "full" / "kept.jpg", "kept");
    client_.ChangeDir("albums");
    EXPECT_EQ(ErrorText([&] { client_.RemoveDir("full"); }),
              "Could not remove the folder \"full\" on the WebDAV server: the folder is not empty.");
    // A WebDAV DELETE on a folder takes its contents along, so the client has to find out that the
    // folder is not empty before sending one. The surviving file shows that it did.
    EXPECT_TRUE(fs::exists(server_.Root() / "albums" / "full" / "kept.jpg"));
}

// Accepts one connection on loopback, keeps what arrives on it and answers as a plain web
// server would: a port that speaks HTTP without TLS.
class PlainHttpPort {
public:
    // Binds and listens before the thread starts, so a client may connect as soon as the
    // constructor returns: the connection waits in the backlog until accept takes it.
    PlainHttpPort() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // sin_port stays zero, which lets the system pick a free port; getsockname then writes the
        // chosen one back into the same address. Test runs side by side therefore do not fight
        // over a fixed number.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port to listen on");
        port_ = ntohs(address.sin_port);
        // Started last, when listener_ and port_ are set. The body of the constructor runs after
        // all members are built, so received_ is ready although it is declared after thread_.
        thread_ = std::thread([this] {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // This is the way out when the destructor shuts the listener down before any client
            // has called.
            if (connection < 0) return;
            char buffer[4096];
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            // A single read of at most 4096 bytes is kept. If the client closes at once or the
            // read fails, received_ stays empty.
            if (n > 0) received_.assign(buffer, static_cast<std::size_t>(n));
            const std::string answer = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
            (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(connection);
        });
    }
    // Shutting the listener down wakes a thread still blocked in accept; without it the join would
    // wait forever if no client ever came.
    ~PlainHttpPort() {
        ::shutdown(listener_, SHUT_RDWR);
        // The join comes before the close, so the thread cannot be using the descriptor when its
        // number is given back to the system.
        thread_.join();
        ::close(listener_);
    }
    // The thread holds this and the object owns a socket, so a copy would close the same
    // descriptor twice.
    PlainHttpPort(const PlainHttpPort&) = delete;
    PlainHttpPort& operator=(const PlainHttpPort&) = delete;
    int Port() const { return port_; }
    // What arrived; read after the client is done.
    const std::string& Received() const { return received_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string received_;
};

TEST_F(WebDav, AWrongPasswordCertificateOrHostNameStopsTheConnectionSayingWhy) {
    test::TempFolder other;
    const fs::path otherCertificate = other / "other.pem";
    {
        // Lives just for this block. Its certificate is copied out first, because the file is
        // needed after this second server is gone.
        WebDavTestServer another;  // a certificate for 127.0.0.1 that the login does not trust
        fs::copy_file(another.CertificateFile(), otherCertificate);
    }
    // Each case changes one field of a good login. The message must begin with starts and contain
    // holds somewhere; the end is left open where the reason is worded by the TLS library or names
    // a path.
    const struct {
        const char* what;
        std::function<void(FtpLogin&)> change;
        std::string starts;
        std::string holds;
    } cases[] = {
        {"wrong password", [](FtpLogin& l) { l.password = "wrong"; },
         "Could not log in to the WebDAV server 127.0.0.1 as \"tester\": 401 Unauthorized.", ""},
        {"unknown user", [](FtpLogin& l) { l.user = "nobody here"; },
         "Could not log in to the WebDAV server 127.0.0.1 as \"nobody here\": 401 Unauthorized.", ""},
        {"certificate of no one trusted", [](FtpLogin& l) { l.caFile.clear(); },
         "The certificate of the WebDAV server 127.0.0.1 cannot be trusted, so nothing was sent: ",
         "Trusted certificates (TLS)"},
        {"another certificate trusted", [&](FtpLogin& l) { l.caFile = otherCertificate.string(); },
         "The certificate of the WebDAV server 127.0.0.1 cannot be trusted, so nothing was sent: ", ""},
        {"a host name the certificate does not name", [](FtpLogin& l) { l.host = "localhost"; },
         "The certificate of the WebDAV server localhost cannot be trusted, so nothing was sent: ", "localhost"},
        {"a file of certificates that cannot be read", [&](FtpLogin& l) { l.caFile = (other / "none.pem").string(); },
         "The certificate of the WebDAV server 127.0.0.1 cannot be checked: the certificates to trust in \"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh login for each case, so that a change made by one does not carry over to the
        // next.
        FtpLogin login = server_.Login();
        c.change(login);
        // The two counts tell how far Connect came. With a wrong password or user the TLS
        // connection stood and the server answered 401, so connected is 1; with a certificate
        // problem it is 0. In both, disconnected must be called exactly once.
        int connected = 0, disconnected = 0;
        const std::string said = ErrorText([&] {
            client_.Connect(login, {.connected = [&] { ++connected; }, .disconnected = [&] { ++disconnected; }});
        });
        EXPECT_TRUE(said.starts_with(c.starts)) << said;
        EXPECT_NE(said.find(c.holds), std::string::npos) << said;
        // The client shares FtpLogin and the FtpClient interface with the FTP code, but its
        // messages must not speak of FTP.
        EXPECT_EQ(said.find("FTP"), std::string::npos) << said;
        EXPECT_FALSE(client_.Connected());
        EXPECT_EQ(disconnected, 1);
        EXPECT_EQ(connected, c.starts.starts_with("Could not log in") ? 1 : 0) << "the server answered";
    }
    // Counted from the start of the server, so it covers all the cases above together.
    EXPECT_EQ(server_.PutsSince(0), 0);
}

TEST_F(WebDav, APortWithoutTlsNeverSeesThePassword) {
    PlainHttpPort plain;
    FtpLogin login = server_.Login();
    // Host, user and password stay right; the port alone now leads to a server that answers
    // without TLS.
    login.port = plain.Port();
    const std::string said = ErrorText([&] { client_.Connect(login); });
    EXPECT_TRUE(said.starts_with("Could not make a TLS connection to the WebDAV server 127.0.0.1 (")) << said;
    EXPECT_NE(said.find("so the password was not sent"), std::string::npos) << said;
    EXPECT_FALSE(client_.Connected());
    // Without this check the two searches below would also pass for a client that never reached
    // the port.
    EXPECT_FALSE(plain.Received().empty()) << "the client did call";
    EXPECT_EQ(plain.Received().find(WebDavTestServer::Password()), std::string::npos);
    // Basic authentication sends the password in base64, which a search for the plain text would
    // miss, so the header's name is looked for too.
    EXPECT_EQ(plain.Received().find("Authorization"), std::string::npos);
}

TEST_F(WebDav, TheConnectionTestListsSendsAndDeletesAsAnUploadDoes) {
    test::WriteText(local_ / "ftptest.bmp", "BM test picture");
    server_.MakeFolder("photos");
    // One client serves all three runs below, so each run has to leave it disconnected and fit for
    // the next login.
    ServerClient any{kShortLimits};
    std::vector<std::string> log;
    const auto run = [&](const FtpLogin& login, const std::string& folder) {
        // Each run starts with an empty log, so the whole sequence of lines can be compared, order
        // included.
        log.clear();
        return RunFtpTest(
            any, login, folder, [&](const std::string& line) { log.push_back(line); }, nullptr, local_ / "ftptest.bmp");
    };
    EXPECT_TRUE(run(server_.Login(), "photos"));
    EXPECT_EQ(log, (std::vector<std::string>{"Connected.", "Changed RemoteDir to photos", "Listing the folder...",
                                             "Uploading file \"ftptest.bmp\"...", "Deleting file \"ftptest.bmp\"...",
                                             "Disconnected"}));
    // The server's own record shows that the picture did arrive. The empty folder checked next
    // would look the same if nothing had been sent.
    EXPECT_EQ(server_.StoredSince(0), std::vector<std::string>{"photos/ftptest.bmp"});
    EXPECT_TRUE(fs::is_empty(server_.Root() / "photos")) << "the test file is deleted again";
    EXPECT_FALSE(any.Connected());

    FtpLogin wrong = server_.Login();
    wrong.password = "wrong";
    EXPECT_FALSE(run(wrong, "photos"));
    // "Connected." comes even with a wrong password, because the TLS connection stands before the
    // login is refused. The reason follows after "Disconnected".
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Connected.", "Disconnected",
                       "!! Could not log in to the WebDAV server 127.0.0.1 as \"tester\": 401 Unauthorized.",
                       "Could not connect."}));

    CancelFlag cancel;
    log.clear();
    EXPECT_THROW(RunFtpTest(
                     any, server_.Login(), "photos",
                     [&](const std::string& line) {
                         log.push_back(line);
                         // The request is made from inside the log callback, so it always falls
                         // after the connection and before the upload, with no timing involved.
                         if (line == "Listing the folder...") cancel.Request();
                     },
                     &cancel, local_ / "ftptest.bmp"),
                 Cancelled);
    // Cancelling leaves RunFtpTest by an exception instead of a false result, and the connection
    // still has to be closed on the way out.
    EXPECT_FALSE(any.Connected());
    EXPECT_EQ(log.back(), "Disconnected") << ::testing::PrintToString(log);
    // The one file is that of the first run, as the count goes back to the start of the server.
    EXPECT_EQ(server_.StoredSince(0).size(), 1u) << "nothing more was sent";
}

}  // namespace
}  // namespace pm
