#include "support/http_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "support/test_paths.h"

extern char** environ;

namespace pm::test {

HttpTestServer::HttpTestServer(Mode mode) : root_(folder_ / "site") {
    std::filesystem::create_directories(root_);
    std::vector<std::string> args = {"/usr/bin/python3",
                                     (SourceDir() / "tests" / "support" / "http_server.py").string(), root_.string()};
    if (mode == Mode::Silent) args.emplace_back("--silent");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2], in[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdinFd_ = in[1];
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start /usr/bin/python3 for the web test server");
    }
    pid_ = pid;
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
        char c = 0;
        if (read(out[0], &c, 1) != 1 || c == '\n') break;
        line += c;
    }
    close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
    if (port_ <= 0) {
        Stop();
        throw std::runtime_error("the web test server did not report its port");
    }
}

HttpTestServer::~HttpTestServer() { Stop(); }

void HttpTestServer::Stop() {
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

std::string HttpTestServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace pm::test
