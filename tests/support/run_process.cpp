/*
 * Starts a program as a child with fork and execve and returns its exit code along with what it
 * wrote to standard output and standard error. The argument and environment arrays are built
 * before the fork, the parent then drains both pipes until each reaches its end, and only after
 * that waits for the child. RunCli goes through the same path with the program and application
 * folder filled in.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "support/shipped_app_folder.h"
#include "support/test_paths.h"

extern char** environ;

namespace pm::test {

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // argv holds pointers into these strings, so argStore must be complete before the first
    // pointer is taken and must outlive execve.
    std::vector<std::string> argStore{program.string()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // An inherited variable is left out when env names it, so env's value is the only one:
        // with HOME=/x in env, the inherited HOME=/root is skipped and HOME=/x is added below.
        if (!env.count(entry.substr(0, entry.find('=')))) envStore.push_back(entry);
    }
    for (const auto& [k, v] : env) envStore.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies 0, 1 and 2, while the original pipe ends close
        // at execve. Exit code 127 means that the program could not be started.
        int devnull = ::open("/dev/null", O_RDONLY);
        ::dup2(devnull, 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ProcessResult result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buf[65536];
    // Both pipes are watched together, since a child blocked on one full pipe would never end
    // while the parent waited on the other.
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll passes over a negative descriptor, so the other pipe keeps its place in the
                // array.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ProcessResult RunCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    // Without a folder of the test's own the program would take the build's application
    // folder, which is a person's.
    std::map<std::string, std::string> withAppDir = env;
    // emplace keeps a PELMORA_APP_DIR that the caller put in env.
    if (std::find(args.begin(), args.end(), "--app-dir") == args.end())
        withAppDir.emplace("PELMORA_APP_DIR", ShippedAppDir().string());
    return RunProcess(BuiltAppDir() / "pelmora-cli", args, withAppDir);
}

}  // namespace pm::test
