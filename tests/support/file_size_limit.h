#pragma once
// A full disk for one test: while a FileSizeLimit lives, the process cannot write a file
// beyond the given size, and a write past it fails with EFBIG as a write to a full disk
// fails with ENOSPC. The signal the kernel sends then is ignored meanwhile.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace pm::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    struct sigaction signalBefore_ {};
};

}  // namespace pm::test
