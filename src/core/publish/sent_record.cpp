#include "publish/sent_record.h"

#include <charconv>
#include <vector>

#include "platform/content_hash.h"
#include "platform/file_io.h"

namespace pm {
namespace {

constexpr std::string_view kFirstLine = "pelmora sent files 1";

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
        // hash, blank, size, blank, name (which may hold blanks)
        const std::string_view line = (*lines)[i];
        const std::size_t first = line.find(' ');
        if (first == std::string_view::npos) return std::nullopt;
        const std::size_t second = line.find(' ', first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        const std::string_view hash = line.substr(0, first);
        const auto size = ParseSize(line.substr(first + 1, second - first - 1));
        const std::string name(line.substr(second + 1));
        if (!IsHash(hash) || !size || !CanRecordName(name)) return std::nullopt;
        if (!files.emplace(name, SentFile{*size, std::string(hash)}).second) return std::nullopt;
    }
    return files;
}

std::string SentRecordText(const SentFiles& files) {
    std::vector<std::string> lines{std::string(kFirstLine)};
    for (const auto& [name, file] : files) lines.push_back(file.hash + " " + std::to_string(file.size) + " " + name);
    return JoinLinesCrlf(lines);
}

std::optional<SentFiles> ReadSentRecord(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return ParseSentRecord(*bytes);
}

void WriteSentRecord(const std::filesystem::path& path, const SentFiles& files) {
    CreatePrivateFolders(path.parent_path());
    // A record lost in a crash costs one full upload; waiting for the disk after every
    // file would cost more on every upload.
    WriteFileAtomic(path, SentRecordText(files), DiskSync::NoWait);
}

}  // namespace pm
