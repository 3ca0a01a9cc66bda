#include "platform/desktop.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace pm {

namespace {

// The argument vector of execvp, made before fork: nothing allocates between fork and exec.
struct Argv {
    std::vector<std::string> store;
    std::vector<char*> pointers;

    Argv(const std::string& program, const std::vector<std::string>& args) {
        store.push_back(program);
        store.insert(store.end(), args.begin(), args.end());
        for (auto& a : store) pointers.push_back(a.data());
        pointers.push_back(nullptr);
    }
};

}  // namespace

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    Argv argv(program, args);
    // Double fork: the program is adopted by init, so it never lingers as a zombie of ours
    // and we never wait for it. Only async-signal-safe calls run between fork and exec.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv.pointers[0], argv.pointers.data());
            char failed = 1;
            [[maybe_unused]] auto n = ::write(pipeFds[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The write end closes on a successful exec; a byte means exec failed.
    char failed = 0;
    ssize_t n;
    do {
        n = ::read(pipeFds[0], &failed, 1);
    } while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

void SpawnWatched(const std::string& program, const std::vector<std::string>& args, int windowSeconds,
                  std::function<void(bool succeeded)> done) {
    Argv argv(program, args);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        done(false);
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        done(false);
        return;
    }
    if (child == 0) {
        ::setsid();
        ::execvp(argv.pointers[0], argv.pointers.data());
        char failed = 1;
        [[maybe_unused]] auto n = ::write(pipeFds[1], &failed, 1);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The thread reaps the child, so it never lingers as a zombie, whenever it ends.
    std::thread([child, readFd = pipeFds[0], started, windowSeconds, done = std::move(done)] {
        char failed = 0;
        ssize_t n;
        do {
            n = ::read(readFd, &failed, 1);
        } while (n < 0 && errno == EINTR);
        ::close(readFd);
        int status = 0;
        pid_t reaped;
        do {
            reaped = ::waitpid(child, &status, 0);
        } while (reaped < 0 && errno == EINTR);
        if (n != 0) {
            done(false);  // exec failed
            return;
        }
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(windowSeconds);
        done(late || (reaped == child && WIFEXITED(status) && WEXITSTATUS(status) == 0));
    }).detach();
}

XdgDesktopOpener::XdgDesktopOpener(FailureHandler onFailure, std::string opener)
    : onFailure_(std::move(onFailure)), opener_(std::move(opener)) {}

void XdgDesktopOpener::Open(const std::string& target) {
    if (!onFailure_) {
        SpawnDetached(opener_, {target});
        return;
    }
    SpawnWatched(opener_, {target}, kFailureWindowSeconds, [handler = onFailure_, target](bool succeeded) {
        if (!succeeded) handler(target);
    });
}

std::string NoBrowserMessage(const std::string& target) {
    return "No web browser could be started to show this page. To see it, open this address in a web browser:\n\n" +
           target;
}

void XdgDesktopOpener::Start(const std::filesystem::path& program, const std::vector<std::string>& args) {
    SpawnDetached(program.string(), args);
}

}  // namespace pm
