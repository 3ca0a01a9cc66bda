#pragma once
// INI files (album files, preferences, theme files): parsed once into an index, read with
// tolerant rules, and updatable in place so that lines nobody asked about survive.
//
// Reading rules: block and key names match without regard to letter case; in a block the
// first line for a key counts; lines not of the form key=value are ignored; the value is
// everything after the first "=", without control characters other than tab, trimmed of
// spaces, losing one enclosing pair of double or single quotation marks, and cut to 2047
// characters. A sealed secret ("pmenc1:...") is never cut: a long password's sealed form
// passes 2047 characters, and cut it opens to nothing. Integers are decimal or "0x"
// hexadecimal; anything else gives the default. A flag is an integer, non-zero is true.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pm {

class IniFile {
public:
    IniFile() = default;

    // Parses UTF-8 text (lines ended by CR LF, LF or CR).
    static IniFile Parse(std::string_view text);
    // Reads a file; a missing or unreadable file gives an empty one. Lines that are not
    // UTF-8 are read as Windows-1252.
    static IniFile Load(const std::filesystem::path& path);

    bool HasBlock(std::string_view block) const;
    // The names of the blocks, in lower case, each once, in no particular order.
    std::vector<std::string> BlockNames() const;
    // The value after the reading rules; nullopt when the block or key is missing.
    std::optional<std::string> Value(std::string_view block, std::string_view key) const;

    std::string ReadString(std::string_view block, std::string_view key, std::string_view fallback) const;
    int ReadInteger(std::string_view block, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view block, std::string_view key, bool fallback) const;

    // Sets a key: replaced where it stands, else added after the last key=value line of its
    // block, else in a new block at the end. Every other line is kept as it was.
    void WriteString(std::string_view block, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view block, std::string_view key, int value);

    // The file's text, lines ended by CR LF.
    std::string Text() const;
    // Writes Text() atomically (temporary file, then rename). Throws pm::Error.
    void Save(const std::filesystem::path& path) const;

    // Parses a whole number by the reading rules.
    static std::optional<int> ParseInteger(std::string_view text);
    // Applies the value rules (control characters, trim, unquote, cut) to raw text after "=".
    static std::string CleanValue(std::string_view raw);

private:
    struct Block {
        std::size_t headerLine = 0;                         // index of the "[name]" line
        std::size_t lastEntryLine = 0;                      // last key=value line, or the header
        std::unordered_map<std::string, std::size_t> keys;  // lower-case key -> line
    };

    void Reindex();
    const Block* FindBlock(std::string_view block) const;

    std::vector<std::string> lines_;
    std::unordered_map<std::string, Block> blocks_;  // lower-case name -> first block of that name
};

}  // namespace pm
