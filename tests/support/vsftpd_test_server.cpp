#include "support/vsftpd_test_server.h"

#include <pwd.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "support/ftp_test_server.h"
#include "support/tls_certificate.h"

namespace pm::test {
namespace fs = std::filesystem;
namespace {

// The system user vsftpd writes as for anonymous logins when started by root (made by
// Debian's package); its home must exist, vsftpd enters it before Root().
constexpr const char* kAnonymousUser = "ftp";

// vsftpd's TLS as its manual sets it up, for anonymous logins: the certificate, TLS
// required for the login and the data, session reuse left at its default (required).
std::string TlsConfig(const fs::path& certificate) {
    return "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
           "rsa_cert_file=" +
           certificate.string() + "\nrsa_private_key_file=" + certificate.string() + ".key\n";
}

std::string Config(int port, const fs::path& root, const fs::path& empty, const fs::path& log, bool locked) {
    std::string text = "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" + std::to_string(port) +
                       "\nbackground=NO\n"
                       "anonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
                       "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                       // Overwriting a file is a deletion to vsftpd: sending a page again needs it.
                       "anon_other_write_enable=YES\n"
                       "anon_umask=022\n"
                       "anon_root=" +
                       root.string() + "\nsecure_chroot_dir=" + empty.string() +
                       "\n"
                       "pasv_enable=YES\npasv_address=127.0.0.1\n"
                       "xferlog_enable=YES\nxferlog_std_format=NO\nlog_ftp_protocol=YES\nsyslog_enable=NO\n"
                       "vsftpd_log_file=" +
                       log.string() +
                       "\n"
                       // Debian's build filters system calls, which some container kernels refuse.
                       "seccomp_sandbox=NO\n";
    if (locked) {
        text += std::string("ftp_username=") + kAnonymousUser + "\n";
    } else {
        text += "run_as_launching_user=YES\n";
    }
    return text;
}

std::string ReadIfThere(const fs::path& path) { return fs::exists(path) ? ReadText(path) : std::string(); }

}  // namespace

VsftpdTestServer::VsftpdTestServer(VsftpdOptions options)
    : options_(options), root_(folder_ / "root"), locked_(geteuid() == 0) {
    fs::create_directories(root_);
    if (options_.tls) MakeSelfSignedCertificate(CertificateFile());
    // vsftpd refuses a login locked into a folder that its user may write.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(folder_ / "empty");
    // The free port may be taken before vsftpd binds it (tests run in parallel): then again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (Start(ClosedLoopbackPort())) return;
    }
    throw std::runtime_error("vsftpd found no free port: " + ReadIfThere(folder_ / "vsftpd.out"));
}

VsftpdTestServer::~VsftpdTestServer() = default;

bool VsftpdTestServer::Start(int port) {
    const fs::path config = folder_ / "vsftpd.conf";
    WriteText(config, Config(port, root_, folder_ / "empty", folder_ / "vsftpd.log", locked_) +
                          (options_.tls ? TlsConfig(CertificateFile()) : std::string()));
    const fs::path output = folder_ / "vsftpd.out";
    // vsftpd writes its "500 OOPS: ..." at start to its standard input (an inetd server's
    // connection), so that goes into the file too.
    daemon_.Start({"/usr/sbin/vsftpd", config.string()}, output, true);
    switch (daemon_.UntilPortTakesConnections(port)) {
        case Daemon::Wait::Ready: port_ = port; return true;
        case Daemon::Wait::Ended: {
            const std::string said = ReadIfThere(output);
            if (said.find("could not bind listening") != std::string::npos) return false;
            throw std::runtime_error("vsftpd ended at start: " + said);
        }
        case Daemon::Wait::TimedOut: break;
    }
    throw std::runtime_error("vsftpd took no connection in time: " + ReadIfThere(output));
}

void VsftpdTestServer::MakeFolder(const fs::path& relative) const {
    fs::path folder = root_;
    for (const fs::path& part : relative) {
        folder /= part;
        fs::create_directories(folder);
        if (!locked_) continue;
        const passwd* user = getpwnam(kAnonymousUser);
        if (user == nullptr) throw std::runtime_error(std::string("no system user ") + kAnonymousUser + " for vsftpd");
        if (chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot give " + folder.string() + " to the user " + kAnonymousUser);
    }
}

std::string VsftpdTestServer::LogText() const { return ReadIfThere(folder_ / "vsftpd.log"); }

std::vector<std::string> VsftpdTestServer::StoredSince(std::size_t logSize) const {
    // vsftpd logs a finished upload as: ... OK UPLOAD: Client "127.0.0.1", "/path", 5 bytes, ...
    // with the path as the login sees it.
    const std::string seen = locked_ ? "/" : root_.lexically_normal().string() + "/";
    const std::string marker = "] OK UPLOAD: Client \"127.0.0.1\", \"" + seen;
    std::vector<std::string> stored;
    std::istringstream lines(LogText().substr(std::min(logSize, LogText().size())));
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(marker);
        if (at == std::string::npos) continue;
        const auto start = at + marker.size();
        const auto end = line.rfind("\", ");
        if (end == std::string::npos || end < start) continue;
        stored.push_back(line.substr(start, end - start));
    }
    return stored;
}

FtpLogin VsftpdTestServer::Login() const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = port_;
    login.user = UserName();
    login.password = Password();
    login.passive = true;
    if (options_.tls) {
        login.connection = ConnectionKind::FtpTls;
        login.caFile = CertificateFile().string();
    }
    return login;
}

}  // namespace pm::test
