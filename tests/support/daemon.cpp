/*
 * Runs a child process with its output redirected to a file. The state shared by the methods is
 * pid_, which is positive only from a successful Start until the child is reaped, either by Stop
 * or by the polling loop that waits for its port.
 */
#include "support/daemon.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <thread>

#include "support/ftp_test_server.h"

extern char** environ;

namespace pm::test {

void Daemon::Start(const std::vector<std::string>& args, const std::filesystem::path& output, bool outputOnInput) {
    Stop();
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    // These pointers refer into copies, so copies must neither change nor go away before
    // posix_spawn returns.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputOnInput) {
        posix_spawn_file_actions_addopen(&actions, 0, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Duplicating the descriptor instead of opening the file again gives both streams one file
        // offset, so they do not overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args.front());
    pid_ = pid;
}

Daemon::Wait Daemon::UntilPortTakesConnections(int port, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!LoopbackPortTakesConnections(port)) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. A match means it has been reaped,
        // so pid_ is cleared to keep Stop from signalling a number the system may reuse.
        if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return Wait::Ended;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            return Wait::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Wait::Ready;
}

void Daemon::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

}  // namespace pm::test
