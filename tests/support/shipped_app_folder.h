#pragma once
// An application folder of the test's own, as the build lays it out: the shipped data of
// the source tree, the folders the programs write into and links to the built programs.
// A test never reads or writes the build's application folder itself: a person may use
// the programs from there, and what they saved (a theme, the recent albums) is theirs.
#include <filesystem>

namespace pm::test {

// Makes folder into such an application folder (folder need not exist).
void CopyShippedAppDir(const std::filesystem::path& folder);

// One such folder for the whole test program, made on first use in a temporary folder
// and removed when the program ends.
const std::filesystem::path& ShippedAppDir();

}  // namespace pm::test
