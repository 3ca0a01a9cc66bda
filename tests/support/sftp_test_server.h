#pragma once
// A real SFTP server on 127.0.0.1 for tests: Debian's OpenSSH sshd, run from a scratch folder
// on a free port with a host key and a client key made for it, and ended when the object
// is destroyed.
//
//   pm::test::SftpTestServer server;
//   server.TrustHostKey();                   // known_hosts of ClientSshFolder() holds it
//   pm::CurlFtpClient client;
//   client.Connect(server.Login());
//   ... server.Root() / "file.txt" is what arrived.
//
// The user is the one running the test, logged in with the client key (sshd can check no
// password without the system's accounts); the login folder is Root().
#include <filesystem>
#include <string>

#include "support/daemon.h"
#include "support/temp_folder.h"
#include "transfer/ftp_client.h"

namespace pm::test {

class SftpTestServer {
public:
    // Starts sshd and waits (at most 15 s) until it takes connections; throws on failure.
    SftpTestServer();
    ~SftpTestServer();
    SftpTestServer(const SftpTestServer&) = delete;
    SftpTestServer& operator=(const SftpTestServer&) = delete;

    int Port() const { return port_; }
    const std::filesystem::path& Root() const { return root_; }
    // The client's SSH folder: its key (id_ed25519) and, once trusted, known_hosts.
    std::filesystem::path ClientSshFolder() const { return folder_ / "home" / ".ssh"; }
    // The home folder around ClientSshFolder(), for a program run with HOME set to it.
    std::filesystem::path ClientHome() const { return folder_ / "home"; }
    // The server's host key as a line of known_hosts, and its fingerprint as ssh-keygen
    // prints it ("SHA256:..."). The server holds keys of the three types OpenSSH makes
    // ("ed25519", "ecdsa", "rsa"); the ed25519 one is the key of the one-argument forms.
    std::string HostKeyLine(const std::string& type = "ed25519") const;
    std::string HostKeyFingerprint(const std::string& type = "ed25519") const;
    // Gives the client a key of type ("rsa", "ecdsa") in place of its id_ed25519, which the
    // server takes from then on.
    void UseClientKey(const std::string& type) const;
    // Writes HostKeyLine() into the known_hosts of ClientSshFolder().
    void TrustHostKey() const;
    // sshd's log, for failure messages.
    std::string LogText() const;

    // Host 127.0.0.1, this port, the user running the test, SFTP, ClientSshFolder().
    FtpLogin Login() const;

private:
    TempFolder folder_;
    std::filesystem::path root_;
    int port_ = 0;
    Daemon daemon_;  // last: it ends before its folder goes
};

}  // namespace pm::test
