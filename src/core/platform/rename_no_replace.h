#pragma once
// Renaming a file without ever replacing another: a plain rename(2) silently destroys a
// file that already has the new name.
#include <filesystem>

namespace pm {

// Renames from to to when nothing is called to yet; false (and nothing changed) when to
// exists, from is gone, or the folder cannot be written. Uses renameat2 with
// RENAME_NOREPLACE, and a hard link followed by removing the old name where the file
// system lacks that.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The same with the link-and-unlink way only (the file systems without RENAME_NOREPLACE).
bool LinkThenUnlink(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace pm
