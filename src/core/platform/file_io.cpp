#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/error.h"
#include "platform/regular_file.h"

namespace pm {
namespace fs = std::filesystem;

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    const OpenedFile opened = OpenRegularFile(path);
    if (!opened.fd) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(opened.fd.get(), buffer, sizeof buffer);
        if (n == 0) return data;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

namespace {

[[noreturn]] void ThrowWriteError(const fs::path& path, int err) {
    throw Error("Cannot write the file \"" + path.string() + "\": " + std::strerror(err) + ".");
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // The result of close(2): 0, or -1 with errno set.
    int Close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 ? 0 : ::close(fd);
    }

private:
    int fd_;
};

// The file a save replaces: path itself, or the file a symbolic link at path finally
// points to, so that the link stays a link and its target gets the new content.
fs::path SaveTarget(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) ThrowWriteError(path, ec.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    ThrowWriteError(path, ELOOP);
}

// A named pipe, a device or a socket under the name is nothing a save may replace:
// renaming a file over it would put a file where the system, or the user, keeps something
// else (a device node replaced by a picture). A folder refuses the rename by itself.
void RefuseNonRegularTarget(const fs::path& target, const fs::path& path) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return;
    throw Error("Cannot write the file \"" + path.string() + "\": it is not a file.");
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name still stands for the file open at fd.
bool NameIsFile(const fs::path& name, int fd) {
    struct stat byName {
    }, byDescriptor{};
    return ::lstat(name.c_str(), &byName) == 0 && ::fstat(fd, &byDescriptor) == 0 && SameFile(byName, byDescriptor);
}

// A save holds an exclusive lock on its temporary file from the moment the file has a
// name until it is renamed into place, and the lock ends with the process: a temporary
// file nobody holds was left by a save that was killed. Removes the file at temp when it
// was left so; waits while a running save holds it. Returns when the caller may try to
// take the name again.
void ClearLeftTemporary(const fs::path& temp, const fs::path& path) {
    Descriptor left(::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!left.Valid()) {
        if (errno == ENOENT) return;  // renamed away in the meantime
        // Not a file this program could have left open (a link, a file it cannot read):
        // the name is taken all the same by nothing but leftovers.
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) ThrowWriteError(path, errno);
        return;
    }
    // A folder (or a device) is nothing a save leaves, and taking the name again would
    // meet it for ever.
    if (struct stat st{}; ::fstat(left.Get(), &st) == 0 && !S_ISREG(st.st_mode)) ThrowWriteError(path, EEXIST);
    // Another save of the same file renames its temporary file within moments.
    constexpr int kWaitSteps = 3000;
    for (int step = 0; ::flock(left.Get(), LOCK_EX | LOCK_NB) != 0; ++step) {
        if (errno != EWOULDBLOCK && errno != EINTR) ThrowWriteError(path, errno);
        if (step == kWaitSteps) ThrowWriteError(path, EBUSY);
        ::usleep(10000);
    }
    if (NameIsFile(temp, left.Get())) ::unlink(temp.c_str());
}

void WriteAll(int fd, std::string_view content, const fs::path& path) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowWriteError(path, errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The replaced file's mode, and its owner and group as far as this user may give them.
void TakeIdentity(int fd, const std::optional<struct stat>& replaced) {
    if (!replaced) return;
    if (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid()) {
        if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid);
    }
    (void)::fchmod(fd, replaced->st_mode & 07777);
}

void FinishWriting(int fd, DiskSync sync, const fs::path& path) {
    if (sync == DiskSync::Wait && ::fsync(fd) != 0) ThrowWriteError(path, errno);
    // Only a start: a failure here shows again, and is reported, at SyncFile.
    if (sync == DiskSync::Started) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Fills the new file open at fd; may be called a second time for another file.
using ContentWriter = std::function<void(int fd)>;

// New files get this mode, less the umask.
constexpr mode_t kNewFileMode = 0644;

// Writes the content into a file without a name in folder; an invalid descriptor when
// the file system cannot make one.
Descriptor WriteUnnamed(const fs::path& folder, const ContentWriter& write, const std::optional<struct stat>& replaced,
                        DiskSync sync, const fs::path& path) {
    Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
    if (!fd.Valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Descriptor();
        ThrowWriteError(path, errno);
    }
    write(fd.Get());
    TakeIdentity(fd.Get(), replaced);
    FinishWriting(fd.Get(), sync, path);
    // Locked before it gets its name: nobody can take it for a leftover.
    if (::flock(fd.Get(), LOCK_EX) != 0) ThrowWriteError(path, errno);
    return fd;
}

// Gives the unnamed file at fd the name temp; false when the system cannot (no /proc).
bool NameUnnamed(int fd, const fs::path& temp, const fs::path& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (;;) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == EPERM || (errno == ENOENT && !FolderExists("/proc/self/fd"))) return false;
        if (errno != EEXIST) ThrowWriteError(path, errno);
        ClearLeftTemporary(temp, path);
    }
}

// Where no unnamed file can be made: a named one, locked at once.
Descriptor WriteNamed(const fs::path& temp, const ContentWriter& write, const std::optional<struct stat>& replaced,
                      DiskSync sync, const fs::path& path) {
    Descriptor fd;
    for (;;) {
        fd = Descriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
        if (fd.Valid()) break;
        if (errno != EEXIST) ThrowWriteError(path, errno);
        ClearLeftTemporary(temp, path);
    }
    try {
        if (::flock(fd.Get(), LOCK_EX) != 0) ThrowWriteError(path, errno);
        write(fd.Get());
        TakeIdentity(fd.Get(), replaced);
        FinishWriting(fd.Get(), sync, path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    return fd;
}

// What WriteFileAtomic and CopyFileReplacing share: the new content, made by write,
// replaces path in one step or not at all.
void ReplaceFile(const fs::path& path, const ContentWriter& write, DiskSync sync) {
    const fs::path target = SaveTarget(path);
    RefuseNonRegularTarget(target, path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // One temporary name per file, hidden: a save that is killed leaves at most this one
    // file, which the next save of the same file removes.
    const fs::path temp = folder / ("." + target.filename().string() + ".tmp");
    std::optional<struct stat> replaced;
    if (struct stat st{}; ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) replaced = st;

    Descriptor fd = WriteUnnamed(folder, write, replaced, sync, path);
    if (!fd.Valid() || !NameUnnamed(fd.Get(), temp, path)) {
        fd.Close();
        fd = WriteNamed(temp, write, replaced, sync, path);
    }
    if (!NameIsFile(temp, fd.Get())) ThrowWriteError(path, ENOENT);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowWriteError(path, err);
    }
    if (fd.Close() != 0) ThrowWriteError(path, errno);
}

}  // namespace

void WriteFileAtomic(const fs::path& path, std::string_view content, DiskSync sync) {
    ReplaceFile(
        path, [&](int fd) { WriteAll(fd, content, path); }, sync);
}

void CopyFileReplacing(const fs::path& from, const fs::path& to, DiskSync sync) {
    const auto copyError = [&](const std::string& problem) {
        return Error("Cannot copy \"" + from.string() + "\" to \"" + to.string() + "\": " + problem + ".");
    };
    const OpenedFile source = OpenRegularFile(from);
    if (!source.fd) throw copyError(source.problem);
    std::string buffer(256 * 1024, '\0');
    ReplaceFile(
        to,
        [&](int fd) {
            if (::lseek(source.fd.get(), 0, SEEK_SET) != 0) throw copyError(std::strerror(errno));
            for (;;) {
                const ssize_t n = ::read(source.fd.get(), buffer.data(), buffer.size());
                if (n == 0) return;
                if (n < 0) {
                    if (errno == EINTR) continue;
                    throw copyError(std::strerror(errno));
                }
                WriteAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)), to);
            }
        },
        sync);
}

void CheckReplaceable(const fs::path& path) { RefuseNonRegularTarget(SaveTarget(path), path); }

void SyncFile(const fs::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.Valid() || ::fsync(fd.Get()) != 0) ThrowWriteError(path, errno);
}

namespace {

// Makes folder and each missing folder above it with mode (less the umask unless
// exactMode). A folder that cannot be made is reported with its own reason, not with the
// one of the first step that then finds it missing.
void MakeFolderChain(const fs::path& folder, mode_t mode, bool exactMode) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), mode) == 0) {
            if (exactMode) (void)::chmod(made.c_str(), mode);  // the umask may have taken more
            continue;
        }
        const int err = errno;
        if (err == EEXIST && FolderExists(made)) continue;
        throw Error("Cannot create the folder \"" + made.string() +
                    "\": " + std::strerror(err == EEXIST ? ENOTDIR : err) + ".");
    }
}

}  // namespace

void CreateFolders(const fs::path& folder) { MakeFolderChain(folder, 0777, false); }

void CreatePrivateFolders(const fs::path& folder) { MakeFolderChain(folder, 0700, true); }

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::uint64_t> FileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

std::vector<fs::path> ListFolder(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return entries;
}

std::string JoinLinesCrlf(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace pm
