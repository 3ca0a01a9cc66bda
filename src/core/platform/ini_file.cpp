/*
 * Keeps an INI text as a list of lines, with an index beside it from lower-case block and key
 * names to line numbers. Parse fills the list and Reindex builds the index from it. A lookup goes
 * through FindBlock to a line and cuts the value out of it there and then, so cleaning happens on
 * reading and the lines keep their raw form. WriteString changes the lines and rebuilds the index
 * when a line was added, and Text joins the same lines again.
 */
#include "platform/ini_file.h"

#include <charconv>
#include <limits>

#include "platform/data_protection.h"
#include "platform/file_io.h"
#include "platform/text_codec.h"

namespace pm {

namespace {

constexpr std::size_t kMaxValueLength = 2047;

// Folds A to Z only; other letters keep their case. The index and the lookups must both use it, or
// a stored name would not be found.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// "[name]" (spaces allowed around) gives name.
std::optional<std::string_view> BlockHeader(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first "]" is ignored: "[ Main ] x" gives "Main", and "[]" gives an empty
    // name.
    return Trim(line.substr(1, close - 1));
}

// A line that starts with "=" has an empty key and still counts as an entry; only a line without
// "=" gives nullopt.
std::optional<std::string_view> EntryKey(std::string_view line) {
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            ini.lines_.emplace_back(text.substr(start));
            break;
        }
        ini.lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one line end: in "a\r\nb" the CR is at 1, so start moves to 2 and then past the
        // LF to 3. A line end at the very end of the text adds no empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    ini.Reindex();
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return {};
    return Parse(DecodeFileText(*bytes));
}

// Starts from nothing each time, because one inserted line shifts the numbers of all lines after
// it. Block pointers obtained earlier from FindBlock are invalid afterwards.
void IniFile::Reindex() {
    blocks_.clear();
    // Stays valid while more blocks are added, since an unordered_map does not move its elements
    // when it grows.
    Block* current = nullptr;
    bool currentIsFirst = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (auto name = BlockHeader(line)) {
            auto [it, inserted] = blocks_.try_emplace(Lower(*name));
            current = &it->second;
            currentIsFirst = inserted;
            if (inserted) {
                current->headerLine = i;
                // A block without entries counts its header as the last entry, so that its first
                // key is inserted right below the header.
                current->lastEntryLine = i;
            }
            continue;
        }
        // Later blocks of an already seen name are not read.
        if (!current || !currentIsFirst) continue;
        if (auto key = EntryKey(line)) {
            // try_emplace leaves a key that is already there alone, so the first line wins.
            // lastEntryLine moves on even for a repeated key, which puts new keys below it.
            current->keys.try_emplace(Lower(*key), i);
            current->lastEntryLine = i;
        }
    }
}

const IniFile::Block* IniFile::FindBlock(std::string_view block) const {
    auto it = blocks_.find(Lower(block));
    return it == blocks_.end() ? nullptr : &it->second;
}

bool IniFile::HasBlock(std::string_view block) const { return FindBlock(block) != nullptr; }

std::vector<std::string> IniFile::BlockNames() const {
    std::vector<std::string> names;
    names.reserve(blocks_.size());
    for (const auto& [name, block] : blocks_) names.push_back(name);
    return names;
}

std::string IniFile::CleanValue(std::string_view raw) {
    // Control characters go first, since one at the end would otherwise shield the spaces before
    // it from Trim. Trimming comes before unquoting, so spaces inside the quotation marks survive.
    const std::string printable = DropControlCharacters(raw);
    std::string_view v = Trim(printable);
    // The size test keeps a lone quotation mark from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    // size() counts bytes and is never below the number of characters, so a short value skips the
    // cut. Utf8Prefix counts characters: 1500 two-byte letters, 3000 bytes, come back whole.
    if (v.size() > kMaxValueLength && !v.starts_with(kProtectedPrefix)) return Utf8Prefix(v, kMaxValueLength);
    return std::string(v);
}

std::optional<std::string> IniFile::Value(std::string_view block, std::string_view key) const {
    const Block* b = FindBlock(block);
    if (!b) return std::nullopt;
    auto it = b->keys.find(Lower(key));
    if (it == b->keys.end()) return std::nullopt;
    const std::string& line = lines_[it->second];
    // Reindex enters only lines that hold "=", so find succeeds here.
    return CleanValue(std::string_view(line).substr(line.find('=') + 1));
}

std::string IniFile::ReadString(std::string_view block, std::string_view key, std::string_view fallback) const {
    auto v = Value(block, key);
    return v ? *v : std::string(fallback);
}

std::optional<int> IniFile::ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" fails the size test and is read as decimal, where the "x" is left over and gives
    // nullopt.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // Wider than int, so that the range can be tested after the sign is applied: "-2147483648"
    // fits, "2147483648" gives nullopt.
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (base == 16 && !negative && value > std::numeric_limits<int>::max() &&
        value <= std::numeric_limits<unsigned int>::max())
        value = static_cast<int>(static_cast<unsigned int>(value));  // 0xFFFFFFFF is -1
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

int IniFile::ReadInteger(std::string_view block, std::string_view key, int fallback) const {
    auto v = Value(block, key);
    if (!v) return fallback;
    // The fallback also stands in for a value that is present but is no integer.
    return ParseInteger(*v).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view block, std::string_view key, bool fallback) const {
    // Text such as "yes" is no integer and so gives the fallback, not true.
    return ReadInteger(block, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view block, std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + std::string(value);
    const Block* b = FindBlock(block);
    if (!b) {
        // Sets a new block off with one empty line, unless the text is empty or already ends in a
        // blank line.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(block) + "]");
        lines_.push_back(std::move(line));
    } else if (auto it = b->keys.find(Lower(key)); it != b->keys.end()) {
        // The whole line is replaced, so the key takes the caller's spelling and spaces around "="
        // are gone.
        lines_[it->second] = std::move(line);
        return;  // no line moved: the index stays right
    } else {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(b->lastEntryLine + 1), std::move(line));
    }
    Reindex();
}

void IniFile::WriteInteger(std::string_view block, std::string_view key, int value) {
    WriteString(block, key, std::to_string(value));
}

std::string IniFile::Text() const { return JoinLinesCrlf(lines_); }

void IniFile::Save(const std::filesystem::path& path) const { WriteFileAtomic(path, Text()); }

}  // namespace pm
