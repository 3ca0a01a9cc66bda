#pragma once
// The FTP servers web hosts run besides vsftpd, for tests on 127.0.0.1: proftpd with its
// mod_tls and pure-ftpd, each requiring TLS for the login and every transfer with its
// default TLS options, a self-signed certificate for 127.0.0.1 (CertificateFile) and one
// user who logs in to Root(). Debian's packages of the FTP servers exclude one another, so
// the build unpacks these two beside the installed vsftpd (scripts/unpack-servers.sh) and
// runs them from there. Ended when the object is destroyed.
//
//   pm::test::UnpackedFtpServer server(pm::test::UnpackedFtpServer::Program::Proftpd);
//   pm::CurlFtpClient client;
//   client.Connect(server.Login());   // FTP with TLS, trusting the server's certificate
#include <filesystem>
#include <string>
#include <vector>

#include "support/daemon.h"
#include "support/temp_folder.h"
#include "transfer/ftp_client.h"

namespace pm::test {

class UnpackedFtpServer {
public:
    enum class Program { Proftpd, PureFtpd };

    // Starts the server and waits (at most 15 s) until it takes connections; throws with
    // the server's own words on failure, or saying how to unpack it when it is missing.
    explicit UnpackedFtpServer(Program program);
    ~UnpackedFtpServer();
    UnpackedFtpServer(const UnpackedFtpServer&) = delete;
    UnpackedFtpServer& operator=(const UnpackedFtpServer&) = delete;

    int Port() const { return port_; }
    // The folder the login starts in (the user's home, which the login is locked into).
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path CertificateFile() const { return folder_ / "server.pem"; }
    // Makes the folder relative (and those above it) below Root(), writable by the server.
    void MakeFolder(const std::filesystem::path& relative) const;
    // The server's log of transfers (and, for proftpd, of TLS), for failure messages.
    std::string LogText() const;
    // The files the server stored completely after the transfer log had logSize characters,
    // relative to Root() with "/" between the parts, in the order they came.
    std::vector<std::string> StoredSince(std::size_t logSize) const;
    // The uploads the server logged since then, whatever became of them (pure-ftpd logs
    // only those that completed).
    int UploadsSince(std::size_t logSize) const;
    // The transfer log's size now.
    std::size_t TransferLogSize() const;

    static std::string UserName() { return "tester"; }
    static std::string Password() { return "secret word"; }
    // Host 127.0.0.1, this port, the user, passive mode, FTP with TLS trusting CertificateFile().
    FtpLogin Login() const;

private:
    bool Start(int port);
    void StartAuthenticator();
    std::string TransferLog() const;

    Program program_;
    TempFolder folder_;
    std::filesystem::path root_;
    int port_ = 0;
    Daemon authenticator_;  // pure-ftpd's: answers for the one user
    Daemon daemon_;         // last: it ends before its folder goes
};

// The folder the servers are unpacked into (a Debian file tree: usr/sbin/...).
std::filesystem::path UnpackedServersDir();

}  // namespace pm::test
