/*
 * Runs proftpd or pure-ftpd from the unpacked tree and reads back from its transfer log what was
 * uploaded. The constructor prepares the login folder, the certificate and the accounts (a
 * password file for proftpd, a running pure-authd for pure-ftpd) and then lets Start try ports. A
 * test takes TransferLogSize before its uploads and gives that number to StoredSince or
 * UploadsSince, which look at the log from there on. The log formats asked for at start and the
 * parsing in these two have to change together.
 */
#include "support/unpacked_ftp_server.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "support/ftp_test_server.h"
#include "support/run_process.h"
#include "support/tls_certificate.h"

namespace pm::test {
namespace fs = std::filesystem;
namespace {

// The system user the sessions run as when the server is started by root (Debian's vsftpd
// package makes it); otherwise they run as the user who started it.
constexpr const char* kSessionUser = "ftp";

struct Ids {
    uid_t uid;
    gid_t gid;
};

// The owner of the folders made for the login and the account the sessions are given; both must be
// the same user, or uploads would be refused.
Ids SessionIds() {
    if (geteuid() != 0) return {getuid(), getgid()};
    const passwd* user = getpwnam(kSessionUser);
    if (user == nullptr)
        throw std::runtime_error(std::string("no system user ") + kSessionUser + " for the FTP server");
    return {user->pw_uid, user->pw_gid};
}

fs::path UnpackedProgram(const char* name) {
    fs::path path = UnpackedServersDir() / "usr" / "sbin" / name;
    if (!fs::exists(path))
        throw std::runtime_error(path.string() + " is missing: the build unpacks it (scripts/unpack-servers.sh " +
                                 UnpackedServersDir().string() + ")");
    return path;
}

std::string ReadIfThere(const fs::path& path) { return fs::exists(path) ? ReadText(path) : std::string(); }

// Turns %XX into its byte: at the % of "a%20b" the two digits give 0x20, a blank, and i skips
// them. A % with fewer than two characters after it stays as it is.
std::string Decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The file names are those the constructor writes (passwd, group, server.pem) and those read back
// later: Start looks in system.log for a port in use, StoredSince parses transfer.log, where an
// upload is a line such as STOR|success|/path.
std::string ProftpdConfig(int port, const fs::path& folder, bool root) {
    const std::string f = folder.string();
    std::string text = "ServerType standalone\nPort " + std::to_string(port) +
                       "\nDefaultAddress 127.0.0.1\nSocketBindTight on\nUseIPv6 off\n"
                       "PidFile " +
                       f + "/proftpd.pid\nScoreboardFile " + f +
                       "/proftpd.scoreboard\nDelayTable none\nWtmpLog off\nUseReverseDNS off\n"
                       "ModulePath " +
                       (UnpackedServersDir() / "usr/lib/proftpd").string() +
                       "\nLoadModule mod_tls.c\n"
                       "AuthOrder mod_auth_file.c\nAuthUserFile " +
                       f + "/passwd\nAuthGroupFile " + f +
                       "/group\nRequireValidShell off\nUmask 022\nAllowOverwrite on\n"
                       "SystemLog " +
                       f +
                       "/system.log\nTransferLog none\n"
                       // Names as they are: the transfer log writes blanks as "_".
                       "LogFormat upload \"%m|%{transfer-status}|%f\"\nExtendedLog " +
                       f +
                       "/transfer.log WRITE upload\n"
                       // mod_tls as it comes: its default protocols and options, which
                       // require data connections to reuse the control connection's session.
                       "TLSEngine on\nTLSRequired on\nTLSRSACertificateFile " +
                       f + "/server.pem\nTLSRSACertificateKeyFile " + f + "/server.pem.key\nTLSLog " + f + "/tls.log\n";
    // Only root can lock a login into its folder or run the sessions as another user.
    if (root) text += "User nobody\nGroup nogroup\nDefaultRoot ~\n";
    return text;
}

}  // namespace

fs::path UnpackedServersDir() { return PELMORA_UNPACKED_SERVERS_DIR; }

UnpackedFtpServer::UnpackedFtpServer(Program program) : program_(program), root_(folder_ / "root") {
    // The sessions run as another user, who must reach the login folder.
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(root_);
    const Ids ids = SessionIds();
    if (chown(root_.c_str(), ids.uid, ids.gid) != 0) throw std::runtime_error("cannot give away " + root_.string());
    MakeSelfSignedCertificate(CertificateFile());
    fs::permissions(CertificateFile().string() + ".key", fs::perms::owner_read | fs::perms::owner_write);
    if (program_ == Program::Proftpd) {
        // -5 makes a SHA-256 crypt hash for the password field. The newline openssl prints after
        // it must go, or it would split the account line.
        const ProcessResult hash = RunProcess("/usr/bin/openssl", {"passwd", "-5", Password()});
        if (hash.exitCode != 0) throw std::runtime_error("openssl made no password hash: " + hash.err);
        std::string line = hash.out.substr(0, hash.out.find('\n'));
        // Name, hash, uid, gid, an empty description, home and shell, as in the system's passwd
        // file; /bin/false passes because the configuration has RequireValidShell off.
        WriteText(folder_ / "passwd", UserName() + ":" + line + ":" + std::to_string(ids.uid) + ":" +
                                          std::to_string(ids.gid) + "::" + root_.string() + ":/bin/false\n");
        WriteText(folder_ / "group", "nogroup:x:" + std::to_string(ids.gid) + ":\n");
        // proftpd refuses an account file that others may read.
        fs::permissions(folder_ / "passwd", fs::perms::owner_read | fs::perms::owner_write);
    } else {
        StartAuthenticator();
    }
    // Another process may take the port before the server binds it, so a port in use is replaced
    // by a new one, for five attempts at most.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (Start(ClosedLoopbackPort())) return;
    }
    throw std::runtime_error("the FTP server found no free port: " + ReadIfThere(folder_ / "server.out"));
}

// Members go in reverse order: the server ends first, then pure-authd, then the folder with their
// files.
UnpackedFtpServer::~UnpackedFtpServer() = default;

void UnpackedFtpServer::StartAuthenticator() {
    // pure-ftpd asks pure-authd, which runs this for every login with the user's words in
    // its environment.
    const Ids ids = SessionIds();
    const fs::path script = folder_ / "authenticate.sh";
    // User name and password stand between single quotes in the script, so neither may contain
    // one. The "/./" after the folder marks where pure-ftpd locks the login in.
    WriteText(script, "#!/bin/sh\nif [ \"$AUTHD_ACCOUNT\" = '" + UserName() + "' ] && [ \"$AUTHD_PASSWORD\" = '" +
                          Password() + "' ]; then\n  printf 'auth_ok:1\\nuid:" + std::to_string(ids.uid) +
                          "\\ngid:" + std::to_string(ids.gid) + "\\ndir:" + root_.string() +
                          "/./\\nend\\n'\nelse\n  printf 'auth_ok:0\\nend\\n'\nfi\n");
    fs::permissions(script, fs::perms::owner_all);
    const fs::path socket = folder_ / "authd.sock";
    authenticator_.Start({UnpackedProgram("pure-authd").string(), "-s", socket.string(), "-r", script.string()},
                         folder_ / "authd.out");
    // pure-ftpd is given this socket next, so it has to exist first; 150 waits of 20 ms make about
    // 3 s at most.
    for (int i = 0; i < 150 && !fs::exists(socket); ++i) usleep(20000);
    if (!fs::exists(socket))
        throw std::runtime_error("pure-authd did not start: " + ReadIfThere(folder_ / "authd.out"));
}

// Writes the settings for this port, starts the server and waits. True means it takes connections,
// false that the port was in use; other outcomes throw.
bool UnpackedFtpServer::Start(int port) {
    const fs::path output = folder_ / "server.out";
    if (program_ == Program::Proftpd) {
        WriteText(folder_ / "proftpd.conf", ProftpdConfig(port, folder_.path(), geteuid() == 0));
        daemon_.Start({UnpackedProgram("proftpd").string(), "-n", "-q", "-c", (folder_ / "proftpd.conf").string()},
                      output);
    } else {
        // pure-ftpd takes its certificate and key from one file.
        WriteText(folder_ / "server-and-key.pem",
                  ReadText(CertificateFile().string() + ".key") + ReadText(CertificateFile()));
        fs::permissions(folder_ / "server-and-key.pem", fs::perms::owner_read | fs::perms::owner_write);
        daemon_.Start({UnpackedProgram("pure-ftpd").string(), "-S", "127.0.0.1," + std::to_string(port), "-l",
                       "extauth:" + (folder_ / "authd.sock").string(), "-E", "-A", "-Y", "2", "-2",
                       (folder_ / "server-and-key.pem").string(), "-O", "clf:" + (folder_ / "transfer.log").string()},
                      output);
    }
    switch (daemon_.UntilPortTakesConnections(port)) {
        case Daemon::Wait::Ready: port_ = port; return true;
        case Daemon::Wait::Ended: {
            const std::string said = ReadIfThere(output) + ReadIfThere(folder_ / "system.log");
            if (said.find("in use") != std::string::npos) return false;
            throw std::runtime_error("the FTP server ended at start: " + said);
        }
        case Daemon::Wait::TimedOut: break;
    }
    throw std::runtime_error("the FTP server took no connection in time: " + ReadIfThere(output));
}

void UnpackedFtpServer::MakeFolder(const fs::path& relative) const {
    const Ids ids = SessionIds();
    fs::path folder = root_;
    // Goes down one part at a time, so that for "a/b" both a and a/b change owner; making the
    // whole path at once would leave a to the user running the test.
    for (const fs::path& part : relative) {
        folder /= part;
        fs::create_directories(folder);
        if (chown(folder.c_str(), ids.uid, ids.gid) != 0)
            throw std::runtime_error("cannot give away " + folder.string());
    }
}

std::string UnpackedFtpServer::TransferLog() const { return ReadIfThere(folder_ / "transfer.log"); }

std::size_t UnpackedFtpServer::TransferLogSize() const { return TransferLog().size(); }

std::string UnpackedFtpServer::LogText() const {
    return TransferLog() + ReadIfThere(folder_ / "tls.log") + ReadIfThere(folder_ / "server.out");
}

std::vector<std::string> UnpackedFtpServer::StoredSince(std::size_t logSize) const {
    const std::string log = TransferLog();
    // substr throws for a start beyond the end, so the start is capped and a logSize larger than
    // the log gives no lines.
    std::istringstream lines(log.substr(std::min(logSize, log.size())));
    // The slash at the end keeps out a neighbour such as root2 and is cut off with the prefix,
    // leaving paths relative to Root().
    const std::string prefix = root_.lexically_normal().string() + "/";
    std::vector<std::string> stored;
    for (std::string line; std::getline(lines, line);) {
        std::string path;
        if (program_ == Program::Proftpd) {
            // STOR|success|/path (the extended log's format above)
            const std::string done = "STOR|success|";
            if (line.rfind(done, 0) != 0) continue;
            path = line.substr(done.size());
        } else {
            // clf: HOST - USER [DATE] "PUT /path/with%20escapes" 200 SIZE
            const auto start = line.find("\"PUT ");
            const auto end = line.find("\" 200 ");
            if (start == std::string::npos || end == std::string::npos) continue;
            // The 5 skips the quote, PUT and the blank. With Root() at /r, "PUT /r/a%20b" 200 5
            // gives /r/a%20b, decoded to "/r/a b" and stored as "a b".
            path = Decoded(line.substr(start + 5, end - start - 5));
        }
        if (path.rfind(prefix, 0) == 0) stored.push_back(path.substr(prefix.size()));
    }
    return stored;
}

// Counts by the command alone, whatever the status: STOR|success|/r/a and STOR|failed|/r/b make 2
// here but one path in StoredSince.
int UnpackedFtpServer::UploadsSince(std::size_t logSize) const {
    const std::string log = TransferLog();
    std::istringstream lines(log.substr(std::min(logSize, log.size())));
    const std::string marker = program_ == Program::Proftpd ? "STOR|" : "\"PUT ";
    int uploads = 0;
    for (std::string line; std::getline(lines, line);) uploads += line.find(marker) != std::string::npos ? 1 : 0;
    return uploads;
}

FtpLogin UnpackedFtpServer::Login() const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = port_;
    login.user = UserName();
    login.password = Password();
    login.passive = true;
    login.connection = ConnectionKind::FtpTls;
    // The certificate signs itself, so it is also the authority the client checks it with; host
    // has to be the address it names.
    login.caFile = CertificateFile().string();
    return login;
}

}  // namespace pm::test
