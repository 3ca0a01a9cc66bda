/*
 * Works out the programs' folders from environment variables, the place of the executable and
 * fixed fallbacks. AppDir asks its sources in order: the override kept by SetAppDir, then
 * PELMORA_APP_DIR, then DefaultAppDir, whose answer is kept for the rest of the run. The override
 * is shared between threads under a mutex. A variable that is set but empty counts as unset.
 */
#include "platform/app_paths.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "platform/user_app_folder.h"

namespace pm {
namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
fs::path g_appDirOverride;
}  // namespace

fs::path ProgramDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path SuiteProgram(const std::string& name) {
    std::error_code ec;
    fs::path inAppDir = AppDir() / name;
    fs::path beside = ProgramDir() / name;
    // The application folder wins when both copies exist, and its path is also the answer when
    // neither does, so the result may name a missing file.
    if (!fs::exists(inAppDir, ec) && fs::exists(beside, ec)) return beside;
    return inAppDir;
}

fs::path DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
    return TempDir() / "pelmora-data";
}

namespace {

// Where the application folder is when nothing names it; made once per run.
fs::path DefaultAppDir() {
    fs::path programs = ProgramDir();
    std::error_code ec;
    const bool dataBeside = fs::is_directory(programs / "themes", ec);
    if (dataBeside && access(programs.c_str(), W_OK) == 0) return programs;
    // From /usr/bin this gives /usr/share/pelmora; the ".." is resolved in the text alone, without
    // following links on the disk.
    const fs::path installed = (programs / ".." / "share" / "pelmora").lexically_normal();
    if (!fs::is_directory(installed / "themes", ec)) return programs;
    fs::path own = DataHome() / "pelmora" / "app";
    // Told on standard error, the one place every program of the suite has at start-up.
    if (const std::string notice = PrepareUserAppFolder(installed, own); !notice.empty())
        std::fputs(notice.c_str(), stderr);
    return own;
}

}  // namespace

fs::path AppDir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_appDirOverride.empty()) return g_appDirOverride;
    }
    if (const char* env = std::getenv("PELMORA_APP_DIR"); env && *env) return fs::absolute(env);
    // Initialised by the first call that gets this far, and once only even when several threads
    // arrive together.
    static const fs::path kDir = DefaultAppDir();
    return kDir;
}

void SetAppDir(const fs::path& dir) {
    std::lock_guard lock(g_mutex);
    // Made absolute now, so that a later change of the working directory does not move it.
    g_appDirOverride = dir.empty() ? fs::path() : fs::absolute(dir);
}

fs::path TempDir() {
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : dir;
}

fs::path ConfigDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "pelmora";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "pelmora";
    return TempDir() / "pelmora-config";
}

fs::path CacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "pelmora";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "pelmora";
    return TempDir() / "pelmora-cache";
}

}  // namespace pm
