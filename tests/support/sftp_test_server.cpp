#include "support/sftp_test_server.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/ftp_test_server.h"
#include "support/run_process.h"

extern char** environ;

namespace pm::test {
namespace fs = std::filesystem;
namespace {

void Run(const std::vector<std::string>& args) {
    const ProcessResult r = RunProcess(args.front(), {args.begin() + 1, args.end()});
    if (r.exitCode != 0) throw std::runtime_error(args.front() + " failed: " + r.err);
}

std::string UserName() {
    const passwd* user = getpwuid(getuid());
    if (user == nullptr) throw std::runtime_error("the user running the test has no name");
    return user->pw_name;
}

}  // namespace

SftpTestServer::SftpTestServer() : root_(folder_ / "root") {
    fs::create_directories(root_);
    fs::create_directories(ClientSshFolder());
    const fs::path server = folder_ / "server";
    fs::create_directories(server);
    Run({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "test host", "-f",
         (server / "host_key").string()});
    Run({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "test client", "-f",
         (ClientSshFolder() / "id_ed25519").string()});
    fs::copy_file(ClientSshFolder() / "id_ed25519.pub", server / "authorized_keys");
    // sshd started by root keeps its unprivileged part in this folder, which the system
    // makes only for its own sshd.
    if (geteuid() == 0) fs::create_directories("/run/sshd");

    port_ = ClosedLoopbackPort();
    WriteText(server / "sshd_config", "Port " + std::to_string(port_) +
                                          "\n"
                                          "ListenAddress 127.0.0.1\n"
                                          "HostKey " +
                                          (server / "host_key").string() + "\nPidFile " +
                                          (server / "sshd.pid").string() + "\nAuthorizedKeysFile " +
                                          (server / "authorized_keys").string() +
                                          "\n"
                                          "StrictModes no\n"
                                          "PubkeyAuthentication yes\n"
                                          "PasswordAuthentication no\n"
                                          "KbdInteractiveAuthentication no\n"
                                          "UsePAM no\n"
                                          "LogLevel VERBOSE\n"
                                          "Subsystem sftp internal-sftp -d " +
                                          root_.string() + "\n");

    std::vector<std::string> args = {"/usr/sbin/sshd", "-D", "-e", "-f", (server / "sshd_config").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "sshd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start /usr/sbin/sshd for the SFTP test server");
    pid_ = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!LoopbackPortTakesConnections(port_)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the SFTP test server ended at start: " + LogText());
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            throw std::runtime_error("the SFTP test server took no connection in time: " + LogText());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

SftpTestServer::~SftpTestServer() { Stop(); }

void SftpTestServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

std::string SftpTestServer::HostKeyLine() const {
    std::istringstream in(ReadText(folder_ / "server" / "host_key.pub"));
    std::string type, key;
    in >> type >> key;
    return "[127.0.0.1]:" + std::to_string(port_) + " " + type + " " + key;
}

std::string SftpTestServer::HostKeyFingerprint() const {
    const ProcessResult r =
        RunProcess("/usr/bin/ssh-keygen", {"-l", "-E", "sha256", "-f", (folder_ / "server" / "host_key.pub").string()});
    std::istringstream in(r.out);
    std::string bits, fingerprint;
    in >> bits >> fingerprint;
    return fingerprint;
}

void SftpTestServer::TrustHostKey() const { WriteText(ClientSshFolder() / "known_hosts", HostKeyLine() + "\n"); }

std::string SftpTestServer::LogText() const { return ReadText(folder_ / "sshd.log"); }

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
