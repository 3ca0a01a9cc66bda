/*
 * Runs an Apache httpd that serves a scratch folder over WebDAV and TLS, then reads its access log
 * to tell a test what arrived. The constructor lays out folders, certificate and password file
 * before Start writes a configuration and launches the server, once per port tried. Config fixes
 * the layout of the log lines that StoredSince and PutsSince parse, so the three must change
 * together. Both work on LogText, from an offset a test takes as the size of an earlier LogText.
 */
#include "support/webdav_test_server.h"

#include <pwd.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/ftp_test_server.h"
#include "support/run_process.h"
#include "support/tls_certificate.h"

namespace pm::test {
namespace fs = std::filesystem;
namespace {

constexpr const char* kModules = "/usr/lib/apache2/modules/";
// The system user httpd serves as when started by root; it may not serve as root.
constexpr const char* kServingUser = "nobody";
constexpr const char* kServingGroup = "nogroup";

// A file that does not exist yet counts as empty, so the logs can be read before httpd has created
// them.
std::string ReadIfThere(const fs::path& path) { return fs::exists(path) ? ReadText(path) : std::string(); }

std::string Config(int port, const fs::path& folder, const fs::path& root, bool dropsToNobody) {
    std::string text =
        "ServerRoot " + folder.string() + "\nServerName 127.0.0.1\nListen 127.0.0.1:" + std::to_string(port) + "\n";
    // Each name fills both the module symbol and the file name: "dav_fs" gives "LoadModule
    // dav_fs_module /usr/lib/apache2/modules/mod_dav_fs.so".
    for (const char* module :
         {"mpm_event", "authn_core", "authn_file", "authz_core", "authz_user", "auth_basic", "dav", "dav_fs", "ssl"})
        text += std::string("LoadModule ") + module + "_module " + kModules + "mod_" + module + ".so\n";
    if (dropsToNobody) text += std::string("User ") + kServingUser + "\nGroup " + kServingGroup + "\n";
    // The pid file, runtime files and mutexes go into this server's own scratch folder, so servers
    // running side by side do not share them.
    const std::string run = (folder / "run").string();
    text += "PidFile " + run + "/httpd.pid\nDefaultRuntimeDir " + run + "\nMutex file:" + run +
            " default\n"
            "StartServers 1\nThreadsPerChild 8\nMinSpareThreads 1\nMaxSpareThreads 16\n"
            "ErrorLog " +
            (folder / "error.log").string() +
            "\nLogLevel warn\n"
            // Method, final status and the path as decoded: what the tests count.
            "LogFormat \"%m %>s \\\"%U\\\"\" dav\nCustomLog " +
            (folder / "access.log").string() +
            " dav\n"
            "SSLEngine on\nSSLCertificateFile " +
            (folder / "server.pem").string() + "\nSSLCertificateKeyFile " + (folder / "server.pem.key").string() +
            "\nDavLockDB " + (folder / "lock" / "DavLock").string() + "\nDocumentRoot " + root.string() +
            "\n<Directory " + root.string() + ">\n  Dav On\n  AuthType Basic\n  AuthName \"albums\"\n  AuthUserFile " +
            (folder / "users").string() + "\n  Require valid-user\n</Directory>\n";
    return text;
}

// Changes the owner of this one path, not of what lies below it, and takes the group from the
// user's passwd entry rather than from kServingGroup. Changing the owner to another user needs
// root, hence the dropsToNobody_ check before each call.
void GiveToServingUser(const fs::path& path) {
    const passwd* user = getpwnam(kServingUser);
    if (user == nullptr) throw std::runtime_error(std::string("no system user ") + kServingUser + " for httpd");
    if (chown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
        throw std::runtime_error("cannot give " + path.string() + " to the user " + kServingUser);
}

}  // namespace

WebDavTestServer::WebDavTestServer() : root_(folder_ / "root"), dropsToNobody_(geteuid() == 0) {
    fs::create_directories(root_);
    fs::create_directories(folder_ / "run");
    fs::create_directories(folder_ / "lock");
    MakeSelfSignedCertificate(CertificateFile());
    const ProcessResult hashed = RunProcess("/usr/bin/openssl", {"passwd", "-apr1", Password()});
    if (hashed.exitCode != 0) throw std::runtime_error("openssl made no password hash: " + hashed.err);
    // One "user:hash" line; openssl ends its output with a newline, which also ends this line.
    WriteText(folder_ / "users", UserName() + ":" + hashed.out);
    if (dropsToNobody_) {
        // The serving user reaches the root, the lock database and the users through the
        // scratch folder, and reads nothing else of it.
        fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // Added to the permissions the file already has, because httpd opens the password file at
        // each login, when it already runs as the serving user.
        fs::permissions(folder_ / "users", fs::perms::others_read, fs::perm_options::add);
        GiveToServingUser(root_);
        GiveToServingUser(folder_ / "lock");
    }
    // The free port may be taken before httpd binds it (tests run in parallel): then again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (Start(ClosedLoopbackPort())) return;
    }
    throw std::runtime_error("httpd found no free port: " + ReadIfThere(folder_ / "error.log"));
}

WebDavTestServer::~WebDavTestServer() = default;

// Returns true once the port answers and false only for a port already in use, which makes the
// constructor try another; other failures throw. port_ is set only on success.
bool WebDavTestServer::Start(int port) {
    const fs::path config = folder_ / "httpd.conf";
    WriteText(config, Config(port, folder_.path(), root_, dropsToNobody_));
    const fs::path output = folder_ / "httpd.out";
    daemon_.Start({"/usr/sbin/apache2", "-f", config.string(), "-DFOREGROUND"}, output);
    switch (daemon_.UntilPortTakesConnections(port)) {
        case Daemon::Wait::Ready: port_ = port; return true;
        case Daemon::Wait::Ended: {
            // The reason may stand in the process output or in the error log, depending on how far
            // httpd got, so both are searched.
            const std::string said = ReadIfThere(output) + ReadIfThere(folder_ / "error.log");
            if (said.find("Address already in use") != std::string::npos) return false;
            throw std::runtime_error("httpd ended at start: " + said);
        }
        case Daemon::Wait::TimedOut: break;
    }
    throw std::runtime_error("httpd took no connection in time: " + ReadIfThere(output));
}

void WebDavTestServer::MakeFolder(const fs::path& relative) const {
    fs::path folder = root_;
    for (const fs::path& part : relative) {
        // Goes down one part at a time so that each level gets the serving user as owner:
        // "albums/trip" handles root/albums, then root/albums/trip. The path must be relative,
        // since appending an absolute part would replace root_.
        folder /= part;
        fs::create_directories(folder);
        if (dropsToNobody_) GiveToServingUser(folder);
    }
}

std::string WebDavTestServer::LogText() const {
    // httpd writes a request's line once its answer has gone out, so a client may read the
    // answer first: wait until the log has stood still for a moment.
    const fs::path log = folder_ / "access.log";
    std::string text = ReadIfThere(log);
    // Two equal readings 20 ms apart end the wait; a log that keeps growing is returned as it
    // stands after 100 rounds, about two seconds.
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string again = ReadIfThere(log);
        if (again == text) break;
        text = std::move(again);
    }
    return text;
}

std::vector<std::string> WebDavTestServer::StoredSince(std::size_t logSize) const {
    const std::string text = LogText();
    std::vector<std::string> stored;
    // substr throws when the start lies beyond the end, so an offset larger than the log is cut to
    // its size and yields no lines.
    std::istringstream lines(text.substr(std::min(logSize, text.size())));
    for (std::string line; std::getline(lines, line);) {
        // 201 answers a PUT that created a file, 204 one that replaced it, so a file sent twice is
        // listed twice.
        for (const std::string stored201or204 : {"PUT 201 \"/", "PUT 204 \"/"}) {
            if (line.rfind(stored201or204, 0) != 0 || line.back() != '"') continue;
            // Cuts off the prefix with its leading slash and the closing quote: PUT 201
            // "/albums/a.txt" has 23 characters, the prefix 10, which leaves the 12 of
            // albums/a.txt.
            stored.push_back(line.substr(stored201or204.size(), line.size() - stored201or204.size() - 1));
        }
    }
    return stored;
}

int WebDavTestServer::PutsSince(std::size_t logSize) const {
    const std::string text = LogText();
    int count = 0;
    std::istringstream lines(text.substr(std::min(logSize, text.size())));
    // The status is not looked at, so a refused "PUT 403" counts here though StoredSince passes
    // over it.
    for (std::string line; std::getline(lines, line);) count += line.rfind("PUT ", 0) == 0 ? 1 : 0;
    return count;
}

FtpLogin WebDavTestServer::Login() const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = port_;
    login.user = UserName();
    login.password = Password();
    login.connection = ConnectionKind::WebDav;
    // The certificate is self-signed, so a client that verifies it has to be given it as its own
    // authority.
    login.caFile = CertificateFile().string();
    return login;
}

}  // namespace pm::test
