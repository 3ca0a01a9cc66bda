#include "support/ftp_test_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/test_paths.h"

extern char** environ;

namespace pm::test {
namespace fs = std::filesystem;
namespace {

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

// Reads one line from fd, waiting at most until deadline.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("the FTP test server did not report its port in time");
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0) throw std::runtime_error("the FTP test server ended before it listened");
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

int ClosedLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(s);
    if (!ok) throw std::runtime_error("no free port on 127.0.0.1");
    return ntohs(address.sin_port);
}

FtpTestServer::FtpTestServer(FtpServerOptions options) : root_(folder_ / "root") {
    fs::create_directories(root_);
    const fs::path script = SourceDir() / "tests" / "support" / "ftp_server.py";
    const fs::path log = folder_ / "server.log";

    std::vector<std::string> args = {"/usr/bin/python3", script.string(), root_.string()};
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
    if (options.tls) {
        args.emplace_back("--tls");
        args.emplace_back(CertificateFile().string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2], in[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        throw std::runtime_error("cannot start /usr/bin/python3 for the FTP test server");
    }
    pid_ = pid;
    stdinFd_ = in[1];  // the server ends by itself when this closes
    try {
        const std::string line = ReadLine(out[0], std::chrono::steady_clock::now() + std::chrono::seconds(15));
        port_ = std::stoi(line);
    } catch (...) {
        close(out[0]);
        const std::string serverLog = LogText();
        Stop();
        throw std::runtime_error("FTP test server failed to start: " + serverLog);
    }
    close(out[0]);
}

FtpTestServer::~FtpTestServer() { Stop(); }

void FtpTestServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (stdinFd_ >= 0) {
        close(stdinFd_);
        stdinFd_ = -1;
    }
}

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

FtpLogin FtpTestServer::Login(FtpUser user) const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = port_;
    login.user = UserName(user);
    login.password = Password(user);
    login.passive = true;
    return login;
}

}  // namespace pm::test
