#pragma once
// Folders of the source tree and of the built application folder, for tests.
#include <filesystem>

namespace pm::test {

// The repository's top folder (tests read fixtures and data/ from it).
std::filesystem::path SourceDir();
// The application folder laid out by the build (executables beside the shipped data).
std::filesystem::path BuiltAppDir();

}  // namespace pm::test
