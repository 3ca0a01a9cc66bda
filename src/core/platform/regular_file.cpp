#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace pm {

OpenedFile OpenRegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK makes opening a pipe return at once; O_NOCTTY keeps a terminal named by
    // mistake from becoming the program's own.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return {{}, std::strerror(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {{}, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {{}, "it is not a file"};
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return {{}, std::strerror(errno)};
    return {std::move(fd), {}};
}

OpenedStream OpenRegularFileStream(const std::filesystem::path& path) {
    OpenedFile opened = OpenRegularFile(path);
    if (!opened.fd) return {{}, std::move(opened.problem)};
    UniqueFile file(::fdopen(opened.fd.get(), "rb"));
    if (!file) return {{}, std::strerror(errno)};
    opened.fd.release();  // the stream closes it now
    return {std::move(file), {}};
}

}  // namespace pm
