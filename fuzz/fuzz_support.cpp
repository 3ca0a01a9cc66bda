/*
 * Builds one temporary folder tree per process and gives the fuzz targets their file writing and
 * failure reporting. LLVMFuzzerInitialize triggers the build through Scratch(), and later calls
 * return the same path. Failures print to stderr and abort, which skips exit handlers, so a folder
 * already made stays on disk.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/app_paths.h"

namespace pm::fuzz {
namespace fs = std::filesystem;

namespace {

// Constructed before RemoveScratch is registered, so it is still alive when that handler runs; the
// static in Scratch() is destroyed by then.
fs::path g_scratch;

void RemoveScratch() {
    std::error_code error;
    fs::remove_all(g_scratch, error);
}

fs::path MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "pelmora-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make the scratch folder");
        std::abort();
    }
    const fs::path root(pattern);
    // WriteScratchFile creates no folders, so config/pelmora has to exist before the key is
    // written below.
    for (const char* folder : {"app/themes", "app/data/intro", "app/samples", "app/pmtheme", "config/pelmora", "work"})
        fs::create_directories(root / folder);
    SetAppDir(root / "app");
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);

    // A fixed key instead of a random one: seeds may hold passwords sealed with it.
    std::string key(32, '\0');
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>(i);
    WriteScratchFile(root / "config/pelmora/secret.key", key);
    fs::permissions(root / "config/pelmora/secret.key", fs::perms::owner_read | fs::perms::owner_write);
    g_scratch = root;
    std::atexit(RemoveScratch);
    return root;
}

}  // namespace

const fs::path& Scratch() {
    static const fs::path root = MakeScratch();
    return root;
}

void WriteScratchFile(const fs::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The close is checked too: buffered bytes may be written out only there, so a full disk can
    // show up that late.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::perror(("fuzz: cannot write " + path.string()).c_str());
        std::abort();
    }
}

void Fail(const char* file, int line, const char* rule, const std::string& detail) {
    std::fprintf(stderr, "==FUZZ RULE BROKEN== %s:%d: %s\n", file, line, rule);
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
    std::abort();
}

}  // namespace pm::fuzz

// libFuzzer calls this once before the first input: the scratch folder is in place before a
// target asks for AppDir().
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::Scratch();
    return 0;
}
