#pragma once
// A real WebDAV server on 127.0.0.1 for tests: Debian's Apache httpd with mod_dav, mod_dav_fs
// and mod_ssl, the set-up web hosts run, in the foreground on a free port over TLS with a
// self-signed certificate, with a configuration of its own in a scratch folder, and ended
// when the object is destroyed.
//
//   pm::test::WebDavTestServer server;
//   server.MakeFolder("albums/trip");
//   pm::WebDavClient client;
//   client.Connect(server.Login());
//   ... server.Root() / "albums/trip/file.txt" is what arrived.
//
// One user with a password (HTTP's Basic login) may do everything below Root(), which is the
// server's "/". Started by root, httpd serves as the system's "nobody", so only folders made
// with MakeFolder (or by the server) take uploads.
#include <filesystem>
#include <string>
#include <vector>

#include "support/daemon.h"
#include "support/temp_folder.h"
#include "transfer/ftp_client.h"

namespace pm::test {

class WebDavTestServer {
public:
    // Starts httpd and waits (at most 15 s) until it takes connections; throws with httpd's
    // own message on failure.
    WebDavTestServer();
    ~WebDavTestServer();
    WebDavTestServer(const WebDavTestServer&) = delete;
    WebDavTestServer& operator=(const WebDavTestServer&) = delete;

    int Port() const { return port_; }
    // The folder of the server's "/".
    const std::filesystem::path& Root() const { return root_; }
    // Makes the folder relative (and those above it) below Root(), writable by the server.
    void MakeFolder(const std::filesystem::path& relative) const;
    // The server's log of requests, a line each: method, status and the decoded path in
    // double quotes ("PUT 201 "/albums/trip/index.html""). Read once the server has written
    // what it answered before.
    std::string LogText() const;
    // The files a PUT stored (201 or 204) after the log had logSize characters, relative to
    // Root() with "/" between the parts, in the order they came.
    std::vector<std::string> StoredSince(std::size_t logSize) const;
    // The PUT requests since then, whatever became of them.
    int PutsSince(std::size_t logSize) const;

    static std::string UserName() { return "tester"; }
    static std::string Password() { return "secret word"; }
    // The server's certificate (PEM), to trust it.
    std::filesystem::path CertificateFile() const { return folder_ / "server.pem"; }
    // Host 127.0.0.1, this port, the user, WebDAV trusting CertificateFile().
    FtpLogin Login() const;

private:
    // Starts httpd on port; false when the port was taken meanwhile.
    bool Start(int port);

    TempFolder folder_;
    std::filesystem::path root_;
    bool dropsToNobody_ = false;  // started by root: serves as nobody
    int port_ = 0;
    Daemon daemon_;  // last: it ends before its folder goes
};

}  // namespace pm::test
