/*
 * Gives a descriptor and a C stream one owner each, which can be moved but not copied, so that no
 * handle is closed twice. Moving leaves the source empty, and every close goes through reset,
 * which skips an empty owner.
 */
#pragma once
// Owners of open files: a descriptor and a C stream, each closed by its destructor.
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace pm {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    // Descriptor 0 is a valid one, so only negative values mean empty.
    explicit operator bool() const { return fd_ >= 0; }
    // Gives up ownership: the caller closes the descriptor.
    int release() { return std::exchange(fd_, -1); }
    // Closes the held descriptor before taking fd, so fd must not be the one already held: its
    // number would be kept after closing.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// Has no release: the stream leaves its owner only by a move.
class UniqueFile {
public:
    UniqueFile() = default;
    explicit UniqueFile(std::FILE* file) : file_(file) {}
    ~UniqueFile() { reset(); }
    UniqueFile(UniqueFile&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
    UniqueFile& operator=(UniqueFile&& other) noexcept {
        if (this != &other) reset(std::exchange(other.file_, nullptr));
        return *this;
    }
    UniqueFile(const UniqueFile&) = delete;
    UniqueFile& operator=(const UniqueFile&) = delete;

    std::FILE* get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }
    void reset(std::FILE* file = nullptr) {
        if (file_) std::fclose(file_);
        file_ = file;
    }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace pm
