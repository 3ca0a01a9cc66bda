/*
 * Finds the orientation in an Exif block by walking the entries of the first TIFF directory.
 * TiffBytes reads numbers in the byte order the block declares, but its readers check no bounds,
 * so ParseExifOrientation proves each range with Has or the initial size test before reading. A
 * block that is malformed or lacks the tag gives Normal.
 */
#include "images/exif_orientation.h"

#include <cstring>

namespace pm {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kExifHeader = 6;  // "Exif\0\0"
constexpr std::size_t kEntrySize = 12;

class TiffBytes {
public:
    TiffBytes(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    // Subtracting after the first test avoids the overflow that offset + count could have.
    bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }

    std::uint16_t U16(std::size_t offset) const {
        const unsigned a = data_[offset];
        const unsigned b = data_[offset + 1];
        // The bytes 01 12 give 0x0112 in big-endian order and 0x1201 in little-endian order.
        return static_cast<std::uint16_t>(bigEndian_ ? (a << 8) | b : (b << 8) | a);
    }

    std::uint32_t U32(std::size_t offset) const {
        const std::uint32_t high = U16(offset);
        const std::uint32_t low = U16(offset + 2);
        return bigEndian_ ? (high << 16) | low : (low << 16) | high;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool bigEndian_;
};

}  // namespace

Orientation ParseExifOrientation(const std::uint8_t* data, std::size_t size) {
    // The 8 bytes beyond the Exif header are the TIFF header, so the directory offset at byte 4
    // can be read without a further check.
    if (data == nullptr || size < kExifHeader + 8 || std::memcmp(data, "Exif\0\0", kExifHeader) != 0)
        return Orientation::Normal;
    // Offsets inside the block count from the TIFF header that follows "Exif\0\0".
    const std::uint8_t* tiff = data + kExifHeader;
    const std::size_t tiffSize = size - kExifHeader;
    bool bigEndian = false;
    if (std::memcmp(tiff, "MM\0*", 4) == 0)
        bigEndian = true;
    else if (std::memcmp(tiff, "II*\0", 4) != 0)
        return Orientation::Normal;
    const TiffBytes bytes(tiff, tiffSize, bigEndian);
    const std::size_t directory = bytes.U32(4);
    if (!bytes.Has(directory, 2)) return Orientation::Normal;
    const std::size_t entries = bytes.U16(directory);
    // Covers the whole table at once, so the loop needs no checks of its own.
    if (!bytes.Has(directory + 2, entries * kEntrySize)) return Orientation::Normal;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + i * kEntrySize;
        if (bytes.U16(entry) != kOrientationTag) continue;
        if (bytes.U16(entry + 2) != kShortType || bytes.U32(entry + 4) != 1) return Orientation::Normal;
        // A single short sits in the first two bytes of the entry's four-byte value field in
        // either byte order, so it is read as U16, not U32.
        const std::uint16_t value = bytes.U16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::Normal;
    }
    return Orientation::Normal;
}

}  // namespace pm
