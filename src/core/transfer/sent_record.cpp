#include "transfer/sent_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/content_hash.h"
#include "platform/error.h"
#include "platform/file_handles.h"
#include "platform/file_io.h"

namespace pm {
namespace {

constexpr std::string_view kFirstLine = "pelmora sent files 1";
constexpr std::string_view kDropPrefix = "- ";  // no hash starts so

bool IsHash(std::string_view text) {
    if (text.size() != kContentHashDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::uint64_t> ParseSize(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return size;
}

// The lines of text, each without its CR LF; nullopt when the last line is not ended
// (a record cut short by a crash).
std::optional<std::vector<std::string_view>> EndedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

// A record decides what is not sent, so one that someone else could have written (or
// swapped for another) is no record: a file of this user's own, not a link, in a folder
// of this user's that nobody else may write into.
bool IsTrustedRecord(const std::filesystem::path& path, const struct stat& file) {
    if (!S_ISREG(file.st_mode) || file.st_uid != ::geteuid()) return false;
    struct stat folder {};
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    return ::stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() &&
           (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::filesystem::path SentRecordPath(const std::filesystem::path& recordsDir, const RemoteFolder& folder) {
    // Each part ends in a NUL, which none of them can hold, so no two folders share a text.
    std::string key;
    for (const std::string& part :
         {folder.connection, folder.host, std::to_string(folder.port), folder.user, folder.path}) {
        key += part;
        key += '\0';
    }
    return recordsDir / (ContentHash(key).substr(0, 32) + ".sent");
}

bool CanRecordName(const std::string& remoteName) {
    return !remoteName.empty() && remoteName.find_first_of("\r\n") == std::string::npos;
}

std::optional<SentFiles> ParseSentRecord(const std::string& text) {
    const auto lines = EndedLines(text);
    if (!lines || lines->empty() || lines->front() != kFirstLine) return std::nullopt;
    SentFiles files;
    for (std::size_t i = 1; i < lines->size(); ++i) {
        const std::string_view line = (*lines)[i];
        if (line.starts_with(kDropPrefix)) {
            const std::string name(line.substr(kDropPrefix.size()));
            if (!CanRecordName(name)) return std::nullopt;
            files.erase(name);
            continue;
        }
        // hash, blank, size, blank, name (which may hold blanks); a later line for the same
        // name replaces the earlier one.
        const std::size_t first = line.find(' ');
        if (first == std::string_view::npos) return std::nullopt;
        const std::size_t second = line.find(' ', first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        const std::string_view hash = line.substr(0, first);
        const auto size = ParseSize(line.substr(first + 1, second - first - 1));
        const std::string name(line.substr(second + 1));
        if (!IsHash(hash) || !size || !CanRecordName(name)) return std::nullopt;
        files[name] = SentFile{*size, std::string(hash)};
    }
    return files;
}

std::string SentLine(const std::string& name, const SentFile& file) {
    return file.hash + " " + std::to_string(file.size) + " " + name + "\r\n";
}

std::string DroppedLine(const std::string& name) { return std::string(kDropPrefix) + name + "\r\n"; }

std::string SentRecordText(const SentFiles& files) {
    std::string text = std::string(kFirstLine) + "\r\n";
    for (const auto& [name, file] : files) text += SentLine(name, file);
    return text;
}

std::optional<SentFiles> ReadSentRecord(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !IsTrustedRecord(path, info)) return std::nullopt;
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return ParseSentRecord(text);
}

void WriteSentRecord(const std::filesystem::path& path, const SentFiles& files) {
    CreatePrivateFolders(path.parent_path());
    // Also a folder made before, or by someone else's hand, is this user's alone from now on.
    if (!path.parent_path().empty()) (void)::chmod(path.parent_path().c_str(), 0700);
    // A record that is not trusted is replaced, never written through: a link goes, and
    // another user's file is not given its owner's name again.
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && !IsTrustedRecord(path, old) && ::unlink(path.c_str()) != 0 &&
        errno != ENOENT)
        throw Error("Cannot write the file \"" + path.string() + "\": " + std::strerror(errno) + ".");
    // A record lost in a crash costs one full upload; waiting for the disk would cost
    // more on every upload.
    WriteFileAtomic(path, SentRecordText(files), DiskSync::NoWait);
}

void AppendToSentRecord(const std::filesystem::path& path, const std::string& lines) {
    const auto fail = [&](int error) {
        return Error("Cannot write the file \"" + path.string() + "\": " + std::strerror(error) + ".");
    };
    // Only to a record written whole before: a line alone would be no record.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) throw fail(errno);
    // One write, so that lines of two uploads of the same folder never mix within a line.
    for (;;) {
        const ssize_t n = ::write(fd.get(), lines.data(), lines.size());
        if (n == static_cast<ssize_t>(lines.size())) return;
        if (n < 0 && errno == EINTR) continue;
        // A line cut short makes the record unreadable, which sends everything: safe.
        throw fail(n < 0 ? errno : ENOSPC);
    }
}

}  // namespace pm
