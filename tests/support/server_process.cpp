/*
 * Launches a Python script as a server and learns its port from the first line it prints. The
 * constructor joins the script to two pipes, spawns it and lets ReadLine wait for the port. The
 * write end of the input pipe stays open as long as the object holds the server. Stop undoes all
 * this, both in the destructor and when the constructor fails after the spawn.
 */
#include "support/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace pm::test {
namespace {

// Reads one line from fd, waiting at most until deadline.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    for (;;) {
        // The time left is worked out anew for each byte, so a server that prints slowly cannot
        // stretch the wait beyond the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("the server did not report its port in time");
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to give up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) <= 0) throw std::runtime_error("the server ended before it listened");
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& script, const std::vector<std::string>& arguments,
                             const std::filesystem::path& errorLog) {
    std::vector<std::string> args = {"/usr/bin/python3", script.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2], in[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // O_CLOEXEC matters for in[1]: if the server inherited the write end of its own input, that
    // input would never close for it when the test goes away.
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (errorLog.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the server's ends, so that ReadLine meets the end of the file if the server
    // dies before printing a line.
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        throw std::runtime_error("cannot start /usr/bin/python3 " + script.string());
    }
    // Both members are set before the port is read, because Stop needs them to clean up if that
    // fails.
    pid_ = pid;
    stdinFd_ = in[1];
    try {
        port_ = std::stoi(ReadLine(out[0], std::chrono::steady_clock::now() + std::chrono::seconds(15)));
    } catch (const std::exception& e) {
        close(out[0]);
        // A constructor that throws gets no destructor call, so the server has to be stopped here.
        // This also covers a first line that is not a number, for which std::stoi throws.
        Stop();
        throw std::runtime_error(e.what());
    }
    close(out[0]);
    if (port_ <= 0) {
        Stop();
        throw std::runtime_error("the server reported no port");
    }
}

ServerProcess::~ServerProcess() { Stop(); }

// Resetting pid_ and stdinFd_ to -1 makes a second call do nothing. The waitpid after SIGKILL
// collects the process, so no zombie is left and the pid is not signalled again.
void ServerProcess::Stop() {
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

}  // namespace pm::test
