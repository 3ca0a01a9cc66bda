#include "support/named_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>

namespace pm::test {

void MakeNamedPipe(const std::filesystem::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path << ": " << std::strerror(errno);
}

bool ReturnsWithoutAWriter(const std::filesystem::path& pipe, const std::function<void()>& read) {
    using namespace std::chrono_literals;
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(3s) == std::future_status::ready) {
        done.get();
        return true;
    }
    // A reader waiting in open() lets a writer open without waiting; once the writer
    // closes, the reader sees the end of the file.
    while (done.wait_for(50ms) != std::future_status::ready) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    try {
        done.get();
    } catch (...) {
        // What a reader that waited did afterwards does not matter.
    }
    return false;
}

}  // namespace pm::test
