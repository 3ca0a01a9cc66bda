#pragma once
// Small file-system services with the error texts the user sees.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// The whole file as bytes; nullopt when it cannot be read or is not a regular file
// (a named pipe, a device or a folder is never waited on).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Whether WriteFileAtomic waits until the content is on the disk before the rename.
// Files that are made again anyway after a crash (thumbnails) need not wait. Started
// sets the disk writing going and returns at once: for a file made ahead of its use,
// whose user calls SyncFile before relying on it, by when the writing is mostly done.
enum class DiskSync { Wait, NoWait, Started };

// Throws pm::Error naming path ("it is not a file") when a named pipe, a device or a
// socket is there, itself or at the end of the symbolic links at path: what a save may
// replace is a file, or nothing (a folder makes the rename fail with its own reason).
// Every write of WriteFileAtomic and CopyFileReplacing checks so; this is for files put
// in place another way.
void CheckReplaceable(const std::filesystem::path& path);

// Waits until the file's content is on the disk. Throws pm::Error naming the file.
void SyncFile(const std::filesystem::path& path);

// Writes content to a temporary file beside path and renames it over path, so a failed
// write never destroys the previous file. A symbolic link at path stays: the file it
// points to is replaced. The replaced file's mode is kept, and its owner and group where
// this user may give them. A save that is killed leaves at most one hidden temporary file
// (".NAME.tmp"), which the next save of the same file removes. Throws pm::Error naming
// the file on failure.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view content, DiskSync sync = DiskSync::Wait);

// Copies a regular file, replacing the target the same way: the copy is written to a
// temporary file beside it and renamed over it once whole, so a copy that fails leaves
// no part of a file under the target's name. Throws pm::Error naming the file on failure.
void CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       DiskSync sync = DiskSync::Wait);

// Makes folder and every missing folder above it. Throws pm::Error naming the first
// folder that cannot be made and why ("Read-only file system"); a file in the way of one
// is "Not a directory".
void CreateFolders(const std::filesystem::path& folder);

// The same, each folder made readable by this user alone (0700, whatever the umask): the
// folders of per-user settings and keys. Folders that exist are left as they are.
void CreatePrivateFolders(const std::filesystem::path& folder);

bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

// Size in bytes; nullopt when the file cannot be opened.
std::optional<std::uint64_t> FileSize(const std::filesystem::path& path);

// The entries of a folder sorted by name in byte order, hidden entries (".name") left out.
// An unreadable folder gives an empty list.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);

// Lines ended by CR LF, as every text file of the programs is written.
std::string JoinLinesCrlf(const std::vector<std::string>& lines);

}  // namespace pm
