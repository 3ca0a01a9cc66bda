#include "support/test_paths.h"

#include <cstdlib>
#include <stdexcept>

namespace pm::test {

namespace {
std::filesystem::path FromEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) throw std::runtime_error(std::string(name) + " is not set; run the tests through ctest");
    return v;
}
}  // namespace

std::filesystem::path SourceDir() { return FromEnv("PELMORA_SOURCE_DIR"); }
std::filesystem::path BuiltAppDir() { return FromEnv("PELMORA_BUILD_APP_DIR"); }

}  // namespace pm::test
