#pragma once
// A real FTP server on 127.0.0.1 for tests: Debian's pyftpdlib, started on a free port
// by tests/support/ftp_server.py and ended when the object is destroyed.
//
//   pm::test::FtpTestServer server;                 // serves an empty folder
//   pm::CurlFtpClient client;
//   client.Connect(server.Login(pm::test::FtpUser::Full));
//   ... server.Root() / "file.txt" is what arrived.
//
// Every user logs in to Root(). Full may do everything; NoMakeDir is refused MKD and
// NoWrite is refused STOR. A wrong password is answered after about 0.1 s.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "support/server_process.h"
#include "support/temp_folder.h"
#include "transfer/ftp_client.h"

namespace pm::test {

enum class FtpUser { Full, NoMakeDir, NoWrite };

// Ways the server can misbehave.
enum class FtpSilence {
    None,
    Greeting,    // accepts connections but never greets
    AfterLogin,  // logs users in, then answers no command at all
    Transfer,    // takes the first bytes of an upload, then stops reading
};

// Ways the server can be slow without falling silent.
enum class FtpTrickle {
    None,
    Replies,  // every reply after the login and its PWD comes one byte every 0.25 s
    Data,     // data connections move 256 bytes a second, each way
};

// A parameter of a test names its case when it fails ("after-login", not "2").
void PrintTo(FtpSilence silence, std::ostream* out);
void PrintTo(FtpTrickle trickle, std::ostream* out);

struct FtpServerOptions {
    // The first STOR of the server's life is refused with "451 ..."; later ones succeed.
    bool refuseFirstStor = false;
    FtpSilence silence = FtpSilence::None;
    FtpTrickle trickle = FtpTrickle::None;
    // LIST sends listing lines without end, as fast as the client takes them.
    bool endlessListing = false;
    // Every upload starts this long after its STOR (whole milliseconds), so that a test
    // can act while one file is on its way.
    int storDelayMs = 0;
    // At most this many connections at once from one address (0: any number); the next is
    // refused at its greeting ("421 Too many connections ...").
    int maxConnections = 0;
    // FTP over TLS (explicit), required for the login and every transfer, with a
    // self-signed certificate for 127.0.0.1 made for this server (CertificateFile).
    bool tls = false;
    // With tls: PROT is refused ("534 ..."), so no data connection can be protected.
    bool refuseProtectedData = false;
};

// A port on 127.0.0.1 that nobody listens on (connecting to it is refused).
int ClosedLoopbackPort();
// Whether something on 127.0.0.1 accepts a connection on port.
bool LoopbackPortTakesConnections(int port);

class FtpTestServer {
public:
    // Starts the server and waits (at most 15 s) for its port; throws on failure.
    explicit FtpTestServer(FtpServerOptions options = {});
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return process_->Port(); }
    // The folder every user logs in to; the test may fill and inspect it.
    const std::filesystem::path& Root() const { return root_; }
    // The TLS server's certificate (PEM), to trust it; made when the server starts.
    std::filesystem::path CertificateFile() const { return folder_ / "server.pem"; }
    // The server's own log of commands and replies, for failure messages.
    std::string LogText() const;

    static std::string UserName(FtpUser user);
    static std::string Password(FtpUser user);
    // Host 127.0.0.1, this port, the user's name and password, passive mode.
    FtpLogin Login(FtpUser user = FtpUser::Full) const;

private:
    TempFolder folder_;
    std::filesystem::path root_;
    std::optional<ServerProcess> process_;  // after the folders: ended before they are removed
};

}  // namespace pm::test
