/*
 * Runs the FTP server script in a process of its own and gives tests what they need to log in to
 * it. The constructor turns the options into command line arguments and hands them to
 * ServerProcess, which then supplies the port that Login puts beside the user's name and password.
 * The served folder, the log and the certificate share one temporary folder. Two free functions
 * work on loopback ports without any server.
 */
#include "support/ftp_test_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/test_paths.h"

namespace pm::test {
namespace fs = std::filesystem;
namespace {

// The word the script gets after --silent. None has no word and falls through to the empty string,
// so callers test for it first.
const char* SilenceName(FtpSilence silence) {
    switch (silence) {
        case FtpSilence::Greeting: return "greeting";
        case FtpSilence::AfterLogin: return "after-login";
        case FtpSilence::Transfer: return "transfer";
        case FtpSilence::None: break;
    }
    return "";
}

const char* TrickleName(FtpTrickle trickle) {
    switch (trickle) {
        case FtpTrickle::Replies: return "replies";
        case FtpTrickle::Data: return "data";
        case FtpTrickle::None: break;
    }
    return "";
}

}  // namespace

void PrintTo(FtpSilence silence, std::ostream* out) {
    *out << (silence == FtpSilence::None ? "not silent" : SilenceName(silence));
}

void PrintTo(FtpTrickle trickle, std::ostream* out) {
    *out << (trickle == FtpTrickle::None ? "no trickle" : TrickleName(trickle));
}

// Binding to port 0, as the zeroed address asks, makes the kernel choose a free port, and
// getsockname reads back which one. The socket never listens, so connecting to that port is
// refused.
int ClosedLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Closed before the check, so that the failing path gives the descriptor back too.
    close(s);
    if (!ok) throw std::runtime_error("no free port on 127.0.0.1");
    return ntohs(address.sin_port);
}

// A socket that cannot be made counts as no connection. One that connects is closed at once, with
// nothing sent.
bool LoopbackPortTakesConnections(int port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
}

// The root is a folder below the temporary one, so the log and the certificate lie outside what
// the users see and tests inspect.
FtpTestServer::FtpTestServer(FtpServerOptions options) : root_(folder_ / "root") {
    fs::create_directories(root_);
    const fs::path script = SourceDir() / "tests" / "support" / "ftp_server.py";
    const fs::path log = folder_ / "server.log";

    std::vector<std::string> args = {root_.string()};
    if (options.refuseFirstStor) args.emplace_back("--refuse-stor-once");
    if (options.silence != FtpSilence::None) {
        args.emplace_back("--silent");
        args.emplace_back(SilenceName(options.silence));
    }
    if (options.trickle != FtpTrickle::None) {
        args.emplace_back("--trickle");
        args.emplace_back(TrickleName(options.trickle));
    }
    if (options.endlessListing) args.emplace_back("--endless-listing");
    if (options.storDelayMs > 0) {
        args.emplace_back("--stor-delay-ms");
        args.emplace_back(std::to_string(options.storDelayMs));
    }
    if (options.maxConnections > 0) {
        args.emplace_back("--max-connections");
        args.emplace_back(std::to_string(options.maxConnections));
    }
    if (options.tls) {
        args.emplace_back("--tls");
        args.emplace_back(CertificateFile().string());
    }
    if (options.refuseProtectedData) args.emplace_back("--refuse-prot");
    // When this constructor throws, folder_ is destroyed and the log goes with it, so the log's
    // text is copied into the message here.
    try {
        process_.emplace(script, args, log);
    } catch (const std::exception& e) {
        throw std::runtime_error("FTP test server failed to start: " + std::string(e.what()) + "\n" + LogText());
    }
}

// A log that cannot be opened gives an empty string, not an error.
std::string FtpTestServer::LogText() const {
    std::ifstream in(folder_ / "server.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string FtpTestServer::UserName(FtpUser user) {
    switch (user) {
        case FtpUser::NoMakeDir: return "nomkd";
        case FtpUser::NoWrite: return "nowrite";
        case FtpUser::Full: break;
    }
    return "full";
}

std::string FtpTestServer::Password(FtpUser user) { return UserName(user) + "-pass"; }

// Port() reads process_, which is set once the constructor has returned.
FtpLogin FtpTestServer::Login(FtpUser user) const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = Port();
    login.user = UserName(user);
    login.password = Password(user);
    login.passive = true;
    return login;
}

}  // namespace pm::test
