#pragma once
// The album file (".pma"): an INI-style text file written whole, line by line.
//
// Values are written as they are, except line breaks: a value holding line breaks (a
// description of several lines) would otherwise spill into further lines of the block,
// where a line holding "=" reads as another key. Each line break (CR LF, CR or LF) is
// written as U+2028 LINE SEPARATOR, which the reader's rules keep inside the one line,
// and read back as "\n". Files without it read as they always did.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "album/album.h"

namespace pm {

// Writes album to path (through a temporary file renamed over it, so a failed save keeps
// the previous file whole), names the album after the file, and clears modified.
// Throws pm::Error when the file cannot be written; the album then stays modified and
// keeps its name. The recent-albums entry is the caller's to update.
void SaveAlbum(Album& album, const std::filesystem::path& path);

// The album file's text, as SaveAlbum writes it (lines ended CR LF).
std::string AlbumFileText(const Album& album);

struct LoadedAlbum {
    Album album;
    std::vector<std::string> missingPictures;  // in the order found; they stay in the album
    // What the reader met that the file should not hold and how it read it, one sentence
    // each, for the user.
    std::vector<std::string> warnings;
};

// The most sections read beyond the section blocks a file holds: a section count that
// claims more is damage, and reading every claimed section would cost any amount of memory.
inline constexpr int kSpareSectionBlocks = 100;

// The largest album file read: albums are kilobytes, and a file past this is damage or
// something else.
inline constexpr std::uint64_t kMaxAlbumFileBytes = std::uint64_t{64} << 20;

// Reads the album file at path with the tolerant reading rules: a missing or unreadable
// file gives an album of default values without sections; a file larger than
// kMaxAlbumFileBytes is a pm::Error, before any of it is read. The album's thumbnailsize
// is brought into kIndexThumbnailSizeRange. The first section is current.
// Missing section blocks are default sections, up to kSpareSectionBlocks more than the file
// holds; a warning says how many of a larger count were read.
LoadedAlbum LoadAlbum(const std::filesystem::path& path);
LoadedAlbum ParseAlbum(const std::string& text, const std::filesystem::path& path);

// Why the file at path, chosen to be opened as an album, cannot be: it cannot be read (the
// system's reason), or it holds no album block. Empty when it can be opened.
std::string AlbumFileProblem(const std::filesystem::path& path);

// What the open command says of a chosen file whose name does not end in ".pma".
std::string NotAnAlbumFileNameMessage(const std::filesystem::path& path);

// The sample rule: a path holding "SAMPLES" (in any case) is moved under appDir from that
// point on, separators made the platform's; other paths are unchanged.
std::string ApplySampleRule(const std::string& path, const std::filesystem::path& appDir);

// The caption and message of the missing-pictures window.
inline constexpr const char* kMissingPicturesCaption = "Error while loading album...";
inline constexpr const char* kMissingPicturesMessage =
    "The following images are part of this album but could not be located. They will not be included in any "
    "upload or preview.";

std::string EncodeLineBreaks(const std::string& value);
std::string DecodeLineBreaks(const std::string& value);

}  // namespace pm
