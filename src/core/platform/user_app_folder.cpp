#include "platform/user_app_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/content_hash.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

std::string ReadVersion(const fs::path& file) {
    std::ifstream in(file);
    std::string version;
    // A missing or empty file leaves the text empty, which CompareVersions counts as 0.
    std::getline(in, version);
    while (!version.empty() && (version.back() == '\r' || version.back() == ' ')) version.pop_back();
    return version;
}

// What a name is, without following a link at it.
fs::file_type TypeAt(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// Removes what is at path when it is not of the type wanted, so that a copy never follows
// a link (or meets a file where it makes a folder). A folder in the way is left: the copy
// into it fails and says so.
void ClearFor(const fs::path& path, fs::file_type wanted) {
    const fs::file_type found = TypeAt(path);
    if (found == fs::file_type::not_found || found == wanted || found == fs::file_type::directory) return;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw Error("Cannot replace " + path.string() + ": " + ec.message());
}

// Copies the folder from, file by file, into to: links in the source are not copied, and
// links in the target are replaced, never followed. Returns the files copied, relative to
// base, with their content hashes.
void CopyTreeNoFollow(const fs::path& from, const fs::path& to, const fs::path& base,
                      std::map<std::string, std::string>& copied) {
    ClearFor(to, fs::file_type::directory);
    CreateFolders(to);
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path source = it->path();
        const fs::path target = to / source.filename();
        const fs::file_type type = TypeAt(source);
        if (type == fs::file_type::directory) {
            CopyTreeNoFollow(source, target, base, copied);
        } else if (type == fs::file_type::regular) {
            ClearFor(target, fs::file_type::regular);
            CopyFileReplacing(source, target, DiskSync::NoWait);
            if (const auto hash = FileContentHash(target))
                copied[target.lexically_relative(base).generic_string()] = *hash;
        }
    }
    if (ec) throw Error("Cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
}

bool IsFactoryTheme(const fs::path& themeFolder) {
    const auto text = ReadFileBytes(themeFolder / "this.theme");
    return text && IniFile::Parse(*text).ReadInteger("Main", "Factory", 0) == 1;
}

// The record of the files an installation copied into the folder: relative path to
// content hash. What matches it is the installation's, unchanged; anything else the user
// made or changed.
constexpr const char* kInstalledFilesName = ".installed-files";
constexpr std::string_view kInstalledFilesFirstLine = "pelmora installed files 1";
using InstalledFiles = std::map<std::string, std::string>;

InstalledFiles ReadInstalledFiles(const fs::path& folder) {
    InstalledFiles files;
    const auto text = ReadFileBytes(folder / kInstalledFilesName);
    if (!text) return files;
    std::istringstream lines(*text);
    std::string line;
    if (!std::getline(lines, line) || line != kInstalledFilesFirstLine) return files;
    while (std::getline(lines, line)) {
        const std::size_t blank = line.find(' ');
        if (blank != kContentHashDigits || blank + 1 >= line.size()) return {};  // damaged: nothing is known
        files[line.substr(blank + 1)] = line.substr(0, blank);
    }
    return files;
}

void WriteInstalledFiles(const fs::path& folder, const InstalledFiles& files) {
    std::string text = std::string(kInstalledFilesFirstLine) + "\n";
    for (const auto& [name, hash] : files) text.append(hash).append(" ").append(name).append("\n");
    ClearFor(folder / kInstalledFilesName, fs::file_type::regular);
    WriteFileAtomic(folder / kInstalledFilesName, text);
}

// Whether the folder (relative to base) holds exactly the files the record gives for it,
// each as it was installed, and nothing else: no link, no other file, no changed one.
bool IsAsInstalled(const fs::path& base, const fs::path& folder, const InstalledFiles& installed) {
    if (TypeAt(folder) != fs::file_type::directory) return false;
    const std::string prefix = folder.lexically_relative(base).generic_string() + "/";
    std::size_t listed = 0;
    for (auto it = installed.lower_bound(prefix); it != installed.end() && it->first.starts_with(prefix); ++it)
        ++listed;
    if (listed == 0) return false;
    std::size_t found = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_type type = TypeAt(it->path());
        if (type == fs::file_type::directory) continue;
        if (type != fs::file_type::regular) return false;
        const auto entry = installed.find(it->path().lexically_relative(base).generic_string());
        const auto hash = FileContentHash(it->path());
        if (entry == installed.end() || !hash || *hash != entry->second) return false;
        ++found;
    }
    return !ec && found == listed;
}

void ForgetFolder(InstalledFiles& installed, const fs::path& base, const fs::path& folder) {
    const std::string prefix = folder.lexically_relative(base).generic_string() + "/";
    for (auto it = installed.lower_bound(prefix); it != installed.end() && it->first.starts_with(prefix);)
        it = installed.erase(it);
}

// The folder a factory theme goes into: its own name, unless the user's theme is there
// (a theme of their own under that name, or the factory theme changed); then beside it.
fs::path FactoryThemeTarget(const fs::path& base, const fs::path& themes, const std::string& name,
                            const InstalledFiles& installed) {
    for (int n = 0;; ++n) {
        const std::string candidate = n == 0   ? name
                                      : n == 1 ? name + " (factory)"
                                               : name + " (factory " + std::to_string(n) + ")";
        fs::path target = themes / candidate;
        if (TypeAt(target) == fs::file_type::not_found || IsAsInstalled(base, target, installed)) return target;
    }
}

// The factory themes and the help pages as the newer installation ships them; what the
// user made or changed stays as it is.
std::string Refresh(const fs::path& installed, const fs::path& folder) {
    InstalledFiles files = ReadInstalledFiles(folder);
    std::vector<std::string> keptThemes;
    const fs::path themes = folder / "themes";
    const fs::file_type themesType = TypeAt(themes);
    std::string notice;
    if (themesType == fs::file_type::directory || themesType == fs::file_type::not_found) {
        std::error_code ec;
        for (fs::directory_iterator it(installed / "themes", ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path source = it->path();
            if (TypeAt(source) != fs::file_type::directory || !IsFactoryTheme(source)) continue;
            const std::string name = source.filename().string();
            const fs::path target = FactoryThemeTarget(folder, themes, name, files);
            if (target.filename() != source.filename())
                keptThemes.push_back("Your theme \"" + name +
                                     "\" was kept as it is; the new factory theme of that name is in \"" +
                                     target.filename().string() + "\".\n");
            std::error_code removed;
            if (TypeAt(target) == fs::file_type::directory) fs::remove_all(target, removed);
            ForgetFolder(files, folder, target);
            CopyTreeNoFollow(source, target, folder, files);
        }
    } else {
        notice +=
            "The themes folder " + themes.string() + " is not a folder; the new factory themes were not installed.\n";
    }
    if (TypeAt(installed / "help") == fs::file_type::directory) {
        ForgetFolder(files, folder, folder / "help");
        CopyTreeNoFollow(installed / "help", folder / "help", folder, files);
    }
    WriteInstalledFiles(folder, files);
    for (const std::string& kept : keptThemes) notice += kept;
    return notice;
}

}  // namespace

// Parts compare as numbers and a missing part counts as 0: "1.9" is below "1.30" because 9 < 30,
// and "2" equals "2.0".
int CompareVersions(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    for (;;) {
        std::string p, q;
        const bool inA = static_cast<bool>(std::getline(x, p, '.'));
        const bool inB = static_cast<bool>(std::getline(y, q, '.'));
        if (!inA && !inB) return 0;
        const long m = p.empty() ? 0 : std::strtol(p.c_str(), nullptr, 10);
        const long n = q.empty() ? 0 : std::strtol(q.c_str(), nullptr, 10);
        if (m != n) return m < n ? -1 : 1;
    }
}

std::string PrepareUserAppFolder(const fs::path& installed, const fs::path& folder) {
    const std::string version = ReadVersion(installed / "VERSION");
    const fs::path stamp = folder / kInstalledVersionFile;
    std::error_code error;
    std::string notice;
    if (!fs::exists(stamp, error)) {
        CreateFolders(folder);
        InstalledFiles files;
        for (fs::directory_iterator it(installed, error), end; !error && it != end; it.increment(error)) {
            const fs::path source = it->path();
            const std::string name = source.filename().string();
            if (name == "VERSION") continue;
            const fs::path target = folder / source.filename();
            if (TypeAt(source) == fs::file_type::directory) {
                CopyTreeNoFollow(source, target, folder, files);
            } else if (TypeAt(source) == fs::file_type::regular) {
                ClearFor(target, fs::file_type::regular);
                CopyFileReplacing(source, target, DiskSync::NoWait);
            }
        }
        if (error) throw Error("Cannot copy " + installed.string() + " to " + folder.string() + ": " + error.message());
        // Only the themes and the help pages are refreshed by a later version.
        InstalledFiles refreshed;
        for (auto& [name, hash] : files)
            if (name.starts_with("themes/") || name.starts_with("help/")) refreshed.emplace(name, hash);
        WriteInstalledFiles(folder, refreshed);
    } else if (CompareVersions(ReadVersion(stamp), version) < 0) {
        notice = Refresh(installed, folder);
    } else {
        return {};
    }
    for (const char* writable : {"preview", "saves", "pmtheme"}) {
        ClearFor(folder / writable, fs::file_type::directory);
        CreateFolders(folder / writable);
    }
    ClearFor(stamp, fs::file_type::regular);
    WriteFileAtomic(stamp, version + "\n");
    return notice;
}

}  // namespace pm
