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

bool IsMonth(std::string_view text) {
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (const std::string_view month : kMonths)
        if (text.size() == 3 && (text[0] | 0x20) == (month[0] | 0x20) && (text[1] | 0x20) == month[1] &&
            (text[2] | 0x20) == month[2])
            return true;
    return false;
}

// "00:01" or "0:01".
bool IsClockTime(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && IsDigits(text.substr(0, colon)) && IsDigits(text.substr(colon + 1));
}

// "2027-01-04".
bool IsIsoDate(std::string_view text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && IsDigits(text.substr(0, 4)) &&
           IsDigits(text.substr(5, 2)) && IsDigits(text.substr(8, 2));
}

struct Field {
    std::string_view text;
    std::size_t end;  // where it ends in the line
};

// A Unix-style line: the mode, then links, owner and often a group, the size, a date ("Jan 4
// 00:01", "Jan 4 2026" or "2027-01-04 00:01") and the name; "name -> target" for a link.
// The date is found by its form, so that a line without a group column reads as well.
std::optional<FtpListingEntry> ParseUnixLine(std::string_view line) {
    std::vector<Field> fields;
    std::size_t pos = 0;
    // The mode, at most four fields before the size, the size and three of a date.
    while (fields.size() < 9) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        if (pos == start) break;
        fields.push_back({line.substr(start, pos - start), pos});
    }
    if (fields.empty()) return std::nullopt;
    const std::string_view mode = fields[0].text;
    if (mode.size() < 10 || std::string_view("-dlbcps").find(mode.front()) == std::string_view::npos)
        return std::nullopt;
    // Links and owner come first: the size is the fourth field or later.
    for (std::size_t size = 3; size + 2 < fields.size(); ++size) {
        std::size_t dateEnd = 0;
        if (IsMonth(fields[size + 1].text) && IsDigits(fields[size + 2].text) && size + 3 < fields.size() &&
            (IsClockTime(fields[size + 3].text) || IsDigits(fields[size + 3].text)))
            dateEnd = fields[size + 3].end;
        else if (IsIsoDate(fields[size + 1].text) && IsClockTime(fields[size + 2].text))
            dateEnd = fields[size + 2].end;
        if (dateEnd == 0) continue;
        while (dateEnd < line.size() && IsBlank(line[dateEnd])) ++dateEnd;
        std::string_view name = line.substr(dateEnd);
        if (name.empty()) return std::nullopt;
        const bool isLink = mode.front() == 'l';
        if (isLink) name = name.substr(0, name.find(" -> "));
        const bool isFolder = mode.front() == 'd';
        // A link's size is that of its target's name, not of a file.
        return FtpListingEntry{std::string(name), isFolder,
                               isLink ? std::nullopt : SizeField(fields[size].text, isFolder)};
    }
    return std::nullopt;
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
    return ParseUnixLine(line);
}

std::string UnixListingLine(const FtpListingEntry& entry) {
    const std::string size = entry.isFolder ? "0" : entry.size ? std::to_string(*entry.size) : "-";
    return std::string(entry.isFolder ? "drwxr-xr-x" : "-rw-r--r--") + " 1 owner group " + size + " Jan 1 00:00 " +
           entry.name;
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
