#include "platform/desktop.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace pm {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argvStore;
    argvStore.push_back(program);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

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
            ::execvp(argv[0], argv.data());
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

void XdgDesktopOpener::Open(const std::string& target) { SpawnDetached("xdg-open", {target}); }

void XdgDesktopOpener::Start(const std::filesystem::path& program, const std::vector<std::string>& args) {
    SpawnDetached(program.string(), args);
}

}  // namespace pm
