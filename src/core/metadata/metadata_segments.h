#pragma once
// The segments of a JPEG file's head that carry what the photo says about itself: APP1
// (Exif, XMP) and APP13 (IPTC). Only these are read, at most kMaxMetadataBytes of them;
// every other segment is passed over unread, and nothing after the picture data starts.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace pm {

// A photo's metadata segments together (with their markers and lengths): cameras and
// editors write up to about 130 KB (a full Exif block with its preview, XMP, IPTC); a file
// that claims more is refused rather than read.
inline constexpr std::size_t kMaxMetadataBytes = 256 * 1024;

// A JPEG stream made of the start marker, the file's metadata segments in file order and
// the end marker: what a metadata library needs, and no more. Nothing when the file is no
// JPEG, its head is damaged before the picture data, or its metadata passes the bound.
std::optional<std::string> ReadMetadataSegments(std::FILE* file);

}  // namespace pm
