#pragma once
// The segments of a JPEG file's head that carry what the photo says about itself: APP1
// (Exif, XMP) and APP13 (IPTC). Only these are read, at most kMaxMetadataBytes of them;
// every other segment is passed over unread, and nothing after the picture data starts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pm {

// A photo's metadata segments together (with their markers and lengths): cameras and
// editors write up to about 130 KB (a full Exif block with its preview, XMP, IPTC); a file
// that claims more is refused rather than read.
inline constexpr std::size_t kMaxMetadataBytes = 256 * 1024;

inline constexpr int kApp1Marker = 0xE1;
inline constexpr int kApp13Marker = 0xED;

// One metadata segment where it lies in the file: from its 0xFF at offset, through its
// marker and length, to the end of its payload (offset + 4 + payload size).
struct MetadataSegment {
    int marker = 0;
    std::uint64_t offset = 0;
    std::string payload;
};

// The metadata segments of a file's head in file order, and where the picture data starts
// (the start-of-scan marker, or an end marker before any scan).
struct MetadataHead {
    std::vector<MetadataSegment> segments;
    std::uint64_t pictureStart = 0;
};

// The head of the JPEG file read from its current position, which is its start. Nothing
// when the file is no JPEG, its head is damaged before the picture data, or its metadata
// passes the bound.
std::optional<MetadataHead> ReadMetadataHead(std::FILE* file);

// A JPEG stream made of the start marker, the file's metadata segments in file order and
// the end marker: what a metadata library needs, and no more. Nothing when
// ReadMetadataHead gives nothing.
std::optional<std::string> ReadMetadataSegments(std::FILE* file);

// The segment as it is written in a file: 0xFF, its marker, its length, its payload.
// The payload must fit a segment (at most 65533 bytes).
std::string SegmentBytes(int marker, const std::string& payload);

}  // namespace pm
