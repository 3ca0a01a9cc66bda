#include "platform/app_paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace pm {
namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
fs::path g_appDirOverride;
}  // namespace

fs::path AppDir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_appDirOverride.empty()) return g_appDirOverride;
    }
    if (const char* env = std::getenv("PELMORA_APP_DIR"); env && *env) return fs::absolute(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

void SetAppDir(const fs::path& dir) {
    std::lock_guard lock(g_mutex);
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

}  // namespace pm
