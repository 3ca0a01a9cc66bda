#pragma once
// The copies of a photo that leave the album (the pictures of a local build, the originals
// an upload sends) without the photo's position: location_removal.h says what goes. A photo
// that names no place is copied byte for byte; the album's own file is never written.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_io.h"

namespace pm {

// The photo's bytes with its location removed; nothing when it holds none, and the file
// goes as it is. Throws pm::Error naming the photo when it cannot be read, or when its
// metadata cannot be read or written anew (damaged, more than kMaxMetadataBytes, or a
// position in an extended XMP packet, which is not written anew): a
// position that could not be removed is never published.
std::optional<std::string> LocationFreeBytes(const std::filesystem::path& photo);

// Copies from to to as CopyFileReplacing does, with LocationFreeBytes's location removed on
// the way. Throws as both do.
void CopyWithoutLocation(const std::filesystem::path& from, const std::filesystem::path& to,
                         DiskSync sync = DiskSync::Wait);

}  // namespace pm
