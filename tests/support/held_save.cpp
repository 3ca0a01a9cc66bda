#include "support/held_save.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pm::test {

HeldSave::HeldSave(const std::filesystem::path& file)
    : temp_(file.parent_path() / ("." + file.filename().string() + ".tmp")) {
    // The name and the lock are those WriteFileAtomic and CopyFileReplacing take while
    // they write.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
        throw std::runtime_error("cannot hold " + temp_.string() + ": " + std::strerror(errno));
    // Watched only now, so that the opening above is not taken for a writer's.
    watch_ = ::inotify_init1(IN_CLOEXEC);
    if (watch_ < 0 || ::inotify_add_watch(watch_, temp_.c_str(), IN_OPEN) < 0) {
        const std::string problem = std::strerror(errno);
        Release();
        throw std::runtime_error("cannot watch " + temp_.string() + ": " + problem);
    }
}

HeldSave::~HeldSave() { Release(); }

bool HeldSave::AwaitWriter() {
    if (watch_ < 0) return false;
    pollfd ready{watch_, POLLIN, 0};
    if (::poll(&ready, 1, 60'000) != 1) return false;
    std::array<char, 4096> events{};
    return ::read(watch_, events.data(), events.size()) > 0;
}

void HeldSave::Release() {
    if (fd_ < 0) return;
    ::unlink(temp_.c_str());
    ::close(fd_);
    fd_ = -1;
    if (watch_ >= 0) ::close(watch_);
    watch_ = -1;
}

}  // namespace pm::test
