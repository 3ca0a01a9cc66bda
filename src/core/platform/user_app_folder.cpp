/*
 * Makes or updates a user's application folder by comparing the version stamped in it with the
 * installed one. Without a stamp the whole installed tree is copied; with an older stamp only the
 * factory themes and the help pages are; otherwise nothing is written. The stamp is written last,
 * so a start that failed part way is repeated by the next one.
 */
#include "platform/user_app_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/error.h"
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

void WriteVersion(const fs::path& file, const std::string& version) {
    std::ofstream out(file, std::ios::trunc);
    out << version << "\n";
    if (!out.flush()) throw Error("Cannot write " + file.string());
}

void CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) throw Error("Cannot copy " + from.string() + " to " + to.string() + ": " + error.message());
}

bool IsFactoryTheme(const fs::path& themeFolder) {
    std::ifstream in(themeFolder / "this.theme", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return IniFile::Parse(text.str()).ReadInteger("Main", "Factory", 0) == 1;
}

// The factory themes and the help pages as the newer installation ships them.
void Refresh(const fs::path& installed, const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(installed / "themes", error)) {
        // The mark is read from the installed theme, not the user's copy. Copying over a folder of
        // the same name replaces the files that ship and leaves those found only there.
        if (entry.is_directory() && IsFactoryTheme(entry.path()))
            CopyTree(entry.path(), folder / "themes" / entry.path().filename());
    }
    if (fs::is_directory(installed / "help")) CopyTree(installed / "help", folder / "help");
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

void PrepareUserAppFolder(const fs::path& installed, const fs::path& folder) {
    const std::string version = ReadVersion(installed / "VERSION");
    const fs::path stamp = folder / kInstalledVersionFile;
    std::error_code error;
    if (!fs::exists(stamp, error)) {
        CopyTree(installed, folder);
        // The stamp written below carries this version instead.
        fs::remove(folder / "VERSION", error);
    } else if (CompareVersions(ReadVersion(stamp), version) < 0) {
        Refresh(installed, folder);
    } else {
        return;
    }
    // This runs after a refresh too, so a folder deleted since the first start comes back; one
    // that exists is left as it is.
    for (const char* writable : {"preview", "saves", "pmtheme"}) fs::create_directories(folder / writable, error);
    WriteVersion(stamp, version);
}

}  // namespace pm
