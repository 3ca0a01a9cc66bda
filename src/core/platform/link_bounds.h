#pragma once
// Symbolic links that lead out of a folder. A folder unpacked from an archive may hold a
// link under a name the programs write (a theme's "this.theme" pointing at a shell
// profile); a save through it would change a file outside, which nobody asked for.
#include <filesystem>

namespace pm {

// Whether path is a symbolic link whose target, every further link followed, lies
// outside folder (itself resolved). A link into folder, a plain file and a missing name
// do not lead out.
bool LinkLeadsOutOf(const std::filesystem::path& path, const std::filesystem::path& folder);

// Removes path when LinkLeadsOutOf(path, folder), so that a save makes a file of the
// folder's own there. Throws pm::Error naming path when the link cannot be removed.
void DropLinkOutOf(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace pm
