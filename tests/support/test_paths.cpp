#include "support/test_paths.h"

#include <cstdlib>

namespace pm::test {

namespace {
// The build's own folders, unless the environment names others.
std::filesystem::path FromEnv(const char* name, const char* builtIn) {
    const char* v = std::getenv(name);
    return v && *v ? v : builtIn;
}
}  // namespace

std::filesystem::path SourceDir() { return FromEnv("PELMORA_SOURCE_DIR", PELMORA_SOURCE_DIR); }
std::filesystem::path BuiltAppDir() { return FromEnv("PELMORA_BUILD_APP_DIR", PELMORA_BUILD_APP_DIR); }

}  // namespace pm::test
