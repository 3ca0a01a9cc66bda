#include "metadata/metadata_segments.h"

#include <cstdint>

namespace pm {
namespace {

constexpr int kApp1 = 0xE1;
constexpr int kApp13 = 0xED;
constexpr int kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;
// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<std::string> ReadMetadataSegments(std::FILE* file) {
    unsigned char start[2];
    if (std::fread(start, 1, 2, file) != 2 || start[0] != 0xFF || start[1] != 0xD8) return std::nullopt;
    std::string kept = "\xFF\xD8";
    for (;;) {
        int c = std::fgetc(file);
        if (c != 0xFF) return std::nullopt;  // a head out of step with its markers
        // Any number of 0xFF may pad before a marker.
        do {
            c = std::fgetc(file);
        } while (c == 0xFF);
        if (c == EOF) return std::nullopt;
        if (c == kStartOfScan || c == kEndOfImage) break;
        if (StandsAlone(c)) continue;
        unsigned char length[2];
        if (std::fread(length, 1, 2, file) != 2) return std::nullopt;
        const std::size_t size = (static_cast<std::size_t>(length[0]) << 8) | length[1];
        if (size < 2) return std::nullopt;
        if (c != kApp1 && c != kApp13) {
            if (std::fseek(file, static_cast<long>(size - 2), SEEK_CUR) != 0) return std::nullopt;
            continue;
        }
        if (kept.size() + 2 + size + 2 > kMaxMetadataBytes) return std::nullopt;
        const std::size_t at = kept.size();
        kept.push_back('\xFF');
        kept.push_back(static_cast<char>(c));
        kept.append(reinterpret_cast<const char*>(length), 2);
        kept.resize(at + 2 + size);
        if (std::fread(kept.data() + at + 4, 1, size - 2, file) != size - 2) return std::nullopt;
    }
    kept += "\xFF\xD9";
    return kept;
}

}  // namespace pm
