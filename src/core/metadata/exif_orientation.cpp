#include "metadata/exif_orientation.h"

#include <cstring>
#include <exiv2/exiv2.hpp>

#include "metadata/exiv2_setup.h"

namespace pm {
namespace {

constexpr std::size_t kExifHeader = 6;  // "Exif\0\0"

}  // namespace

Orientation ParseExifOrientation(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size <= kExifHeader || std::memcmp(data, "Exif\0\0", kExifHeader) != 0 ||
        size > 0xFFFF)  // an APP1 segment holds no more
        return Orientation::Normal;
    try {
        PrepareExiv2();
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, data + kExifHeader, static_cast<std::uint32_t>(size - kExifHeader));
        const auto entry = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (entry == exif.end() || entry->typeId() != Exiv2::unsignedShort || entry->count() != 1)
            return Orientation::Normal;
        const long value = entry->toLong();
        return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::Normal;
    } catch (...) {
        // A block Exiv2 cannot parse turns nothing; no exception may reach the decoder.
        return Orientation::Normal;
    }
}

}  // namespace pm
