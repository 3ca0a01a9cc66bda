/*
 * Runs a real OpenSSH server on the loopback address for tests, with its keys, configuration and
 * log in a folder of its own. The constructor makes the host keys and a client key, authorises the
 * client key, writes the configuration, starts sshd and returns once the port takes connections.
 * The other methods work on those files: they describe the host key, swap the client key, make the
 * host known to the client, or read the log. Login joins the port and the client's key folder into
 * what a client needs to connect.
 */
#include "support/sftp_test_server.h"

#include <pwd.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/ftp_test_server.h"
#include "support/run_process.h"

namespace pm::test {
namespace fs = std::filesystem;
namespace {

// The first element is the program and the rest its arguments, so args must not be empty. A
// failing command throws with its error output, which stops the setup at that step.
void Run(const std::vector<std::string>& args) {
    const ProcessResult r = RunProcess(args.front(), {args.begin() + 1, args.end()});
    if (r.exitCode != 0) throw std::runtime_error(args.front() + " failed: " + r.err);
}

// sshd run by an ordinary user can only log in that same user, so the login name has to be the
// account running the test.
std::string UserName() {
    const passwd* user = getpwuid(getuid());
    if (user == nullptr) throw std::runtime_error("the user running the test has no name");
    return user->pw_name;
}

}  // namespace

// root_ is built from folder_, so folder_ must be declared before it.
SftpTestServer::SftpTestServer() : root_(folder_ / "root") {
    fs::create_directories(root_);
    fs::create_directories(ClientSshFolder());
    const fs::path server = folder_ / "server";
    fs::create_directories(server);
    // A host key of each type, as OpenSSH makes them when it is installed.
    std::string hostKeys;
    for (const char* type : {"ed25519", "ecdsa", "rsa"}) {
        const fs::path key = server / (std::string("host_key_") + type);
        std::vector<std::string> args = {"/usr/bin/ssh-keygen", "-q", "-t",        type, "-N", "", "-C",
                                         "test host",           "-f", key.string()};
        // Position 4 is just after the type, which gives "-t rsa -b 2048 -N ...".
        if (std::string(type) == "rsa") args.insert(args.begin() + 4, {"-b", "2048"});  // made faster than 3072
        Run(args);
        hostKeys += "HostKey " + key.string() + "\n";
    }
    Run({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "test client", "-f",
         (ClientSshFolder() / "id_ed25519").string()});
    // This is the one key the server accepts until UseClientKey adds another.
    fs::copy_file(ClientSshFolder() / "id_ed25519.pub", server / "authorized_keys");
    // sshd started by root keeps its unprivileged part in this folder, which the system
    // makes only for its own sshd.
    if (geteuid() == 0) fs::create_directories("/run/sshd");

    // The port is settled before the configuration is written, because sshd, HostKeyLine and Login
    // must all use the same number.
    port_ = ClosedLoopbackPort();
    // StrictModes no keeps sshd from refusing authorized_keys over the ownership or mode of the
    // folders above it. With passwords and keyboard-interactive off, a public key is the way in.
    // The -d option sets only the folder a session starts in; it does not confine the session to
    // root_.
    WriteText(server / "sshd_config", "Port " + std::to_string(port_) +
                                          "\n"
                                          "ListenAddress 127.0.0.1\n" +
                                          hostKeys + "PidFile " + (server / "sshd.pid").string() +
                                          "\nAuthorizedKeysFile " + (server / "authorized_keys").string() +
                                          "\n"
                                          "StrictModes no\n"
                                          "PubkeyAuthentication yes\n"
                                          "PasswordAuthentication no\n"
                                          "KbdInteractiveAuthentication no\n"
                                          "UsePAM no\n"
                                          "LogLevel VERBOSE\n"
                                          "Subsystem sftp internal-sftp -d " +
                                          root_.string() + "\n");

    // sshd wants to be started by its absolute path. -D keeps it in the foreground, so the started
    // process is the server itself, and -e sends its log to standard error.
    daemon_.Start({"/usr/sbin/sshd", "-D", "-e", "-f", (server / "sshd_config").string()}, folder_ / "sshd.log");
    switch (daemon_.UntilPortTakesConnections(port_)) {
        case Daemon::Wait::Ready: return;
        case Daemon::Wait::Ended: throw std::runtime_error("the SFTP test server ended at start: " + LogText());
        case Daemon::Wait::TimedOut:
            throw std::runtime_error("the SFTP test server took no connection in time: " + LogText());
    }
}

SftpTestServer::~SftpTestServer() = default;

std::string SftpTestServer::HostKeyLine(const std::string& type) const {
    std::istringstream in(ReadText(folder_ / "server" / ("host_key_" + type + ".pub")));
    std::string keyType, key;
    in >> keyType >> key;
    return "[127.0.0.1]:" + std::to_string(port_) + " " + keyType + " " + key;
}

// ssh-keygen -l prints the key size, the fingerprint and then the comment, as in "256 SHA256:abc
// test host (ED25519)", so the second word is taken.
std::string SftpTestServer::HostKeyFingerprint(const std::string& type) const {
    const ProcessResult r =
        RunProcess("/usr/bin/ssh-keygen",
                   {"-l", "-E", "sha256", "-f", (folder_ / "server" / ("host_key_" + type + ".pub")).string()});
    std::istringstream in(r.out);
    std::string bits, fingerprint;
    in >> bits >> fingerprint;
    return fingerprint;
}

void SftpTestServer::UseClientKey(const std::string& type) const {
    const fs::path key = ClientSshFolder() / ("id_" + type);
    Run({"/usr/bin/ssh-keygen", "-q", "-t", type, "-N", "", "-C", "test client", "-f", key.string()});
    // With the first private key gone, a client using this folder has only the new one to offer.
    // The server goes on accepting both, as the new public key is added after the old.
    fs::remove(ClientSshFolder() / "id_ed25519");
    const fs::path authorized = folder_ / "server" / "authorized_keys";
    WriteText(authorized, ReadText(authorized) + ReadText(key.string() + ".pub"));
}

// The constructor writes no known_hosts, so the host is unknown to the client until this has run.
void SftpTestServer::TrustHostKey() const { WriteText(ClientSshFolder() / "known_hosts", HostKeyLine() + "\n"); }

std::string SftpTestServer::LogText() const { return ReadText(folder_ / "sshd.log"); }

// No password is set, since the server takes none; the client has to find its key in sshFolder.
FtpLogin SftpTestServer::Login() const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = port_;
    login.user = UserName();
    login.connection = ConnectionKind::Sftp;
    login.sshFolder = ClientSshFolder();
    return login;
}

}  // namespace pm::test
