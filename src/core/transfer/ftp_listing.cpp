#include "transfer/ftp_listing.h"

#include <charconv>

namespace pm {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off count blank-separated fields; returns them and leaves rest at what follows
// the blanks after the last one. nullopt when the line has fewer fields or nothing after.
std::optional<std::vector<std::string_view>> TakeFields(std::string_view line, int count, std::string_view& rest) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        if (pos == start) return std::nullopt;
        fields.push_back(line.substr(start, pos - start));
    }
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size()) return std::nullopt;
    rest = line.substr(pos);
    return fields;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// "12-21-26" or "12-21-2026".
bool IsWindowsDate(std::string_view field) {
    const std::size_t first = field.find('-');
    const std::size_t second = field.find('-', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    return IsDigits(field.substr(0, first)) && IsDigits(field.substr(first + 1, second - first - 1)) &&
           IsDigits(field.substr(second + 1));
}

std::optional<std::uint64_t> SizeField(std::string_view field, bool isFolder) {
    if (isFolder || !IsDigits(field)) return std::nullopt;
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), size);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return size;
}

}  // namespace

std::optional<FtpListingEntry> ParseListingLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    std::string_view name;
    std::string_view probe;
    const auto first = TakeFields(line, 1, probe);
    if (!first) return std::nullopt;
    if (IsWindowsDate((*first)[0])) {
        const auto fields = TakeFields(line, 3, name);
        if (!fields) return std::nullopt;
        const bool isFolder = (*fields)[2] == "<DIR>";
        return FtpListingEntry{std::string(name), isFolder, SizeField((*fields)[2], isFolder)};
    }
    const auto fields = TakeFields(line, 8, name);
    if (!fields) return std::nullopt;
    const std::string_view mode = (*fields)[0];
    if (mode.size() < 10) return std::nullopt;
    const bool isFolder = mode.front() == 'd';
    return FtpListingEntry{std::string(name), isFolder, SizeField((*fields)[4], isFolder)};
}

std::vector<std::string> ListingLines(std::string_view data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

bool ListingHasFolder(const std::vector<std::string>& lines, std::string_view name) {
    for (const std::string& line : lines) {
        const auto entry = ParseListingLine(line);
        if (entry && entry->isFolder && entry->name == name) return true;
    }
    return false;
}

}  // namespace pm
