#pragma once
// A second real FTP server on 127.0.0.1 for tests: Debian's vsftpd, the server many web hosts
// run, in the foreground on a free port with a configuration written into a scratch folder,
// and ended when the object is destroyed.
//
//   pm::test::VsftpdTestServer server;
//   server.MakeFolder("albums/trip");       // a folder the server may write into
//   pm::CurlFtpClient client;
//   client.Connect(server.Login());
//   ... server.Root() / "albums/trip/file.txt" is what arrived.
//
// The login is anonymous (any password), so that no account of the system is needed; it may
// upload, make folders, overwrite, delete and rename. Started by root, vsftpd locks the login
// into Root() as web hosts do and writes as the system's "ftp" user, so only folders made
// with MakeFolder (or by the server) take uploads. Started by another user it runs as that
// user without the lock (vsftpd can lock in only as root).
#include <filesystem>
#include <string>
#include <vector>

#include "support/daemon.h"
#include "support/temp_folder.h"
#include "transfer/ftp_client.h"

namespace pm::test {

struct VsftpdOptions {
    // FTP with TLS as vsftpd's own TLS options set it up (ssl_enable=YES), required for the
    // login and every transfer, with session reuse on the data connections left required
    // (vsftpd's default), and a self-signed certificate for 127.0.0.1 (CertificateFile).
    bool tls = false;
};

class VsftpdTestServer {
public:
    // Starts vsftpd and waits (at most 15 s) until it takes connections; throws with
    // vsftpd's own message on failure.
    explicit VsftpdTestServer(VsftpdOptions options = {});
    ~VsftpdTestServer();
    VsftpdTestServer(const VsftpdTestServer&) = delete;
    VsftpdTestServer& operator=(const VsftpdTestServer&) = delete;

    int Port() const { return port_; }
    // The folder the login starts in.
    const std::filesystem::path& Root() const { return root_; }
    // Makes the folder relative (and those above it) below Root(), writable by the server.
    void MakeFolder(const std::filesystem::path& relative) const;
    // vsftpd's log of every command and reply and of each upload, for counts and failure
    // messages.
    std::string LogText() const;
    // The files the server stored completely after the log had logSize characters, relative
    // to Root() with "/" between the parts, in the order they came.
    std::vector<std::string> StoredSince(std::size_t logSize) const;

    static std::string UserName() { return "anonymous"; }
    static std::string Password() { return "tester@example.invalid"; }
    // The TLS server's certificate (PEM), to trust it.
    std::filesystem::path CertificateFile() const { return folder_ / "server.pem"; }
    // Host 127.0.0.1, this port, the anonymous login, passive mode; FTP with TLS trusting
    // CertificateFile() when the server has TLS.
    FtpLogin Login() const;

private:
    // Starts vsftpd on port; false when the port was taken meanwhile.
    bool Start(int port);

    VsftpdOptions options_;
    TempFolder folder_;
    std::filesystem::path root_;
    bool locked_ = false;  // the login is locked into Root()
    int port_ = 0;
    Daemon daemon_;  // last: it ends before its folder goes; its sessions die with it
};

}  // namespace pm::test
