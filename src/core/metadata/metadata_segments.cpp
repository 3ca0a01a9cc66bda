/*
 * Walks a JPEG's head marker by marker, keeping the payload and offset of each APP1 and APP13
 * segment and stepping over the rest. ReadMetadataHead does the walk and ends at the first scan or
 * end marker; ReadMetadataSegments turns its result into a small stream, writing each segment
 * again through SegmentBytes. Both read on from the file's current position and do not put it
 * back, so a second read needs a rewind first.
 */
#include "metadata/metadata_segments.h"

namespace pm {
namespace {

constexpr int kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;
// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<MetadataHead> ReadMetadataHead(std::FILE* file) {
    unsigned char start[2];
    if (std::fread(start, 1, 2, file) != 2 || start[0] != 0xFF || start[1] != 0xD8) return std::nullopt;
    MetadataHead head;
    std::size_t kept = 4;  // the start and end markers of ReadMetadataSegments
    std::uint64_t at = 2;
    for (;;) {
        int c = std::fgetc(file);
        if (c != 0xFF) return std::nullopt;  // a head out of step with its markers
        // Any number of 0xFF may pad before a marker.
        do {
            ++at;
            c = std::fgetc(file);
        } while (c == 0xFF);
        if (c == EOF) return std::nullopt;
        // Here at is the offset of the marker byte, so the 0xFF that belongs to it lies one
        // before; padding is left out. For FF FF E1 from offset 2, at is 4 and markerAt is 3.
        const std::uint64_t markerAt = at - 1;
        ++at;
        if (c == kStartOfScan || c == kEndOfImage) {
            head.pictureStart = markerAt;
            return head;
        }
        if (StandsAlone(c)) continue;
        unsigned char length[2];
        if (std::fread(length, 1, 2, file) != 2) return std::nullopt;
        const std::size_t size = (static_cast<std::size_t>(length[0]) << 8) | length[1];
        // The length counts its own two bytes; a smaller value would make size - 2 wrap round.
        if (size < 2) return std::nullopt;
        at += size;
        if (c != kApp1Marker && c != kApp13Marker) {
            if (std::fseek(file, static_cast<long>(size - 2), SEEK_CUR) != 0) return std::nullopt;
            continue;
        }
        // Checked before the payload is allocated; kept grows exactly as the stream built by
        // ReadMetadataSegments does.
        if (kept + 2 + size > kMaxMetadataBytes) return std::nullopt;
        kept += 2 + size;
        MetadataSegment& segment = head.segments.emplace_back(MetadataSegment{c, markerAt, {}});
        segment.payload.resize(size - 2);
        if (std::fread(segment.payload.data(), 1, size - 2, file) != size - 2) return std::nullopt;
    }
}

std::optional<std::string> ReadMetadataSegments(std::FILE* file) {
    const std::optional<MetadataHead> head = ReadMetadataHead(file);
    if (!head) return std::nullopt;
    std::string kept = "\xFF\xD8";
    for (const MetadataSegment& segment : head->segments) kept += SegmentBytes(segment.marker, segment.payload);
    kept += "\xFF\xD9";
    return kept;
}

std::string SegmentBytes(int marker, const std::string& payload) {
    // A payload of 300 bytes gives 302, written high byte first as 01 2E.
    const std::size_t length = payload.size() + 2;
    std::string bytes{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                      static_cast<char>(length & 0xFF)};
    return bytes + payload;
}

}  // namespace pm
