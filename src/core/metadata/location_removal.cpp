#include "metadata/location_removal.h"

#include <algorithm>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <map>
#include <mutex>
#include <string_view>

#include "metadata/exiv2_setup.h"

namespace pm {
namespace {

using Outcome = LocationRemoval::Outcome;

constexpr std::string_view kExifSignature{"Exif\0\0", 6};
constexpr std::string_view kXmpSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kExtendedXmpSignature{"http://ns.adobe.com/xmp/extension/\0", 35};
constexpr std::string_view kPhotoshopSignature{"Photoshop 3.0\0", 14};
constexpr std::size_t kMaxPayload = 65533;
// An extended XMP chunk: its signature, the GUID (32), the full length and the offset (4 each).
constexpr std::size_t kExtendedXmpHeader = kExtendedXmpSignature.size() + 32 + 8;

// The XMP toolkit registers the namespaces a packet brings in one table for the process:
// parsing and writing packets from several threads at once is not safe.
std::mutex& XmpToolkit() {
    static std::mutex toolkit;
    return toolkit;
}

// A segment that may hold a position and cannot be told or rewritten.
struct Unremovable {};

bool StartsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::string_view(bytes).substr(0, prefix.size()) == prefix;
}

// --- Exif ------------------------------------------------------------------------------

bool IsExifLocation(const Exiv2::Exifdatum& datum) {
    return datum.groupName() == "GPSInfo" || datum.key() == "Exif.Image.GPSTag";
}

bool HasExifLocation(const Exiv2::ExifData& exif) { return std::any_of(exif.begin(), exif.end(), IsExifLocation); }

Exiv2::ExifData DecodeExif(const std::string& payload, Exiv2::ByteOrder* order = nullptr) {
    Exiv2::ExifData exif;
    const auto* tiff = reinterpret_cast<const Exiv2::byte*>(payload.data() + kExifSignature.size());
    const auto size = static_cast<std::uint32_t>(payload.size() - kExifSignature.size());
    const Exiv2::ByteOrder found = Exiv2::ExifParser::decode(exif, tiff, size);
    if (order) *order = found;
    return exif;
}

// The Exif payload without its GPS block, nothing when it has none, empty when nothing else
// is left of it (the segment then goes: an empty block is no Exif block).
std::optional<std::string> ExifWithoutLocation(const std::string& payload) {
    Exiv2::ByteOrder order = Exiv2::invalidByteOrder;
    Exiv2::ExifData exif = DecodeExif(payload, &order);
    // A block Exiv2 reads nothing from may still hold a position another reader finds.
    if (order == Exiv2::invalidByteOrder || exif.empty()) throw Unremovable{};
    if (!HasExifLocation(exif)) return std::nullopt;
    for (auto it = exif.begin(); it != exif.end();) it = IsExifLocation(*it) ? exif.erase(it) : std::next(it);
    if (exif.empty()) return std::string();
    std::string original(payload.substr(kExifSignature.size()));
    Exiv2::Blob blob;
    const Exiv2::WriteMethod method =
        Exiv2::ExifParser::encode(blob, reinterpret_cast<Exiv2::byte*>(original.data()),
                                  static_cast<std::uint32_t>(original.size()), order, exif);
    std::string rewritten(kExifSignature);
    if (method == Exiv2::wmIntrusive)
        rewritten.append(reinterpret_cast<const char*>(blob.data()), blob.size());
    else
        rewritten += original;  // updated in place
    // What is written is read back: a block that still shows a position is not published.
    if (rewritten.size() > kMaxPayload || HasExifLocation(DecodeExif(rewritten))) throw Unremovable{};
    return rewritten;
}

// --- XMP -------------------------------------------------------------------------------

bool IsXmpLocation(const Exiv2::Xmpdatum& datum) {
    const std::string key = datum.key();
    for (const char* prefix : {"Xmp.exif.GPS", "Xmp.iptcExt.LocationCreated", "Xmp.iptcExt.LocationShown"})
        if (key.rfind(prefix, 0) == 0) return true;
    for (const char* exact : {"Xmp.photoshop.City", "Xmp.photoshop.State", "Xmp.photoshop.Country", "Xmp.iptc.Location",
                              "Xmp.iptc.CountryCode"})
        if (key == exact) return true;
    return false;
}

bool HasXmpLocation(const Exiv2::XmpData& xmp) { return std::any_of(xmp.begin(), xmp.end(), IsXmpLocation); }

Exiv2::XmpData DecodeXmp(const std::string& packet) {
    Exiv2::XmpData xmp;
    if (Exiv2::XmpParser::decode(xmp, packet) != 0) throw Unremovable{};
    return xmp;
}

// The XMP payload without its places and GPS properties, nothing when it names none, empty
// when no property is left (an empty packet is no XMP).
std::optional<std::string> XmpWithoutLocation(const std::string& payload) {
    const std::lock_guard lock(XmpToolkit());
    Exiv2::XmpData xmp = DecodeXmp(payload.substr(kXmpSignature.size()));
    if (!HasXmpLocation(xmp)) return std::nullopt;
    for (auto it = xmp.begin(); it != xmp.end();) it = IsXmpLocation(*it) ? xmp.erase(it) : std::next(it);
    if (xmp.empty()) return std::string();
    std::string packet;
    if (Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat) != 0) throw Unremovable{};
    std::string rewritten = std::string(kXmpSignature) + packet;
    if (rewritten.size() > kMaxPayload || HasXmpLocation(DecodeXmp(packet))) throw Unremovable{};
    return rewritten;
}

// The chunks of an extended XMP packet (too large for one segment) are read as one packet.
// A position there is not written anew (the main packet names the whole by its digest):
// such a photo is not published.
void RefuseExtendedXmpLocation(const MetadataHead& head) {
    std::map<std::uint32_t, std::string_view> chunks;  // by offset
    for (const MetadataSegment& segment : head.segments) {
        if (segment.marker != kApp1Marker || !StartsWith(segment.payload, kExtendedXmpSignature)) continue;
        if (segment.payload.size() < kExtendedXmpHeader) throw Unremovable{};
        const auto* at = reinterpret_cast<const unsigned char*>(segment.payload.data()) + kExtendedXmpHeader - 4;
        const std::uint32_t offset = (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
                                     (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
        chunks[offset] = std::string_view(segment.payload).substr(kExtendedXmpHeader);
    }
    if (chunks.empty()) return;
    std::string packet;
    for (const auto& [offset, data] : chunks) packet += data;
    const std::lock_guard lock(XmpToolkit());
    if (HasXmpLocation(DecodeXmp(packet))) throw Unremovable{};
}

// --- IPTC ------------------------------------------------------------------------------

bool IsIptcLocation(const Exiv2::Iptcdatum& datum) {
    const std::string key = datum.key();
    for (const char* name :
         {"Iptc.Application2.City", "Iptc.Application2.ProvinceState", "Iptc.Application2.CountryName",
          "Iptc.Application2.CountryCode", "Iptc.Application2.SubLocation", "Iptc.Application2.LocationCode",
          "Iptc.Application2.LocationName"})
        if (key == name) return true;
    return false;
}

// The Photoshop resources of every APP13 segment, in file order, as one block (a block
// too large for one segment goes on in the next).
struct PhotoshopResources {
    std::vector<std::size_t> segments;  // the indexes of the segments that hold them
    std::string data;
};

PhotoshopResources CollectPhotoshopResources(const MetadataHead& head) {
    PhotoshopResources resources;
    for (std::size_t i = 0; i < head.segments.size(); ++i) {
        const MetadataSegment& segment = head.segments[i];
        if (segment.marker != kApp13Marker || !StartsWith(segment.payload, kPhotoshopSignature)) continue;
        resources.segments.push_back(i);
        resources.data.append(segment.payload, kPhotoshopSignature.size());
    }
    return resources;
}

// The resources without the IPTC places, nothing when they name none.
std::optional<std::string> ResourcesWithoutLocation(const std::string& resources) {
    const auto* data = reinterpret_cast<const Exiv2::byte*>(resources.data());
    const auto size = static_cast<long>(resources.size());
    // Every IPTC block of the resources together, as Exiv2 reads a file's.
    std::string blocks;
    const Exiv2::byte* from = data;
    const Exiv2::byte* record = nullptr;
    std::uint32_t header = 0;
    std::uint32_t length = 0;
    for (;;) {
        const int found =
            Exiv2::Photoshop::locateIptcIrb(from, static_cast<long>(data + size - from), &record, &header, &length);
        if (found < 0) throw Unremovable{};
        if (found > 0) break;
        const Exiv2::byte* block = record + header;
        if (block > data + size || length > static_cast<std::uint32_t>(data + size - block)) throw Unremovable{};
        blocks.append(reinterpret_cast<const char*>(block), length);
        // Resource data is padded to an even length.
        from = std::min(block + length + (length & 1), data + size);
    }
    Exiv2::IptcData iptc;
    if (!blocks.empty() && Exiv2::IptcParser::decode(iptc, reinterpret_cast<const Exiv2::byte*>(blocks.data()),
                                                     static_cast<std::uint32_t>(blocks.size())) != 0)
        throw Unremovable{};
    if (std::none_of(iptc.begin(), iptc.end(), IsIptcLocation)) return std::nullopt;
    for (auto it = iptc.begin(); it != iptc.end();) it = IsIptcLocation(*it) ? iptc.erase(it) : std::next(it);
    const Exiv2::DataBuf rewritten = Exiv2::Photoshop::setIptcIrb(data, size, iptc);
    return std::string(reinterpret_cast<const char*>(rewritten.pData_), static_cast<std::size_t>(rewritten.size_));
}

// The segments of rewritten resources: as many as they need, in place of the first; none
// when no resource is left.
std::string PhotoshopSegments(const std::string& resources) {
    constexpr std::size_t kPerSegment = kMaxPayload - kPhotoshopSignature.size();
    std::string segments;
    for (std::size_t at = 0; at < resources.size(); at += kPerSegment)
        segments += SegmentBytes(kApp13Marker, std::string(kPhotoshopSignature) + resources.substr(at, kPerSegment));
    return segments;
}

LocationRemoval Remove(const MetadataHead& head) {
    PrepareExiv2();
    LocationRemoval removal;
    removal.replacements.resize(head.segments.size());
    for (std::size_t i = 0; i < head.segments.size(); ++i) {
        const MetadataSegment& segment = head.segments[i];
        if (segment.marker != kApp1Marker) continue;
        std::optional<std::string> payload;
        if (StartsWith(segment.payload, kExifSignature))
            payload = ExifWithoutLocation(segment.payload);
        else if (StartsWith(segment.payload, kXmpSignature))
            payload = XmpWithoutLocation(segment.payload);
        if (payload) removal.replacements[i] = payload->empty() ? std::string() : SegmentBytes(kApp1Marker, *payload);
    }
    RefuseExtendedXmpLocation(head);
    const PhotoshopResources resources = CollectPhotoshopResources(head);
    if (!resources.segments.empty()) {
        if (const auto rewritten = ResourcesWithoutLocation(resources.data)) {
            removal.replacements[resources.segments.front()] = PhotoshopSegments(*rewritten);
            for (std::size_t k = 1; k < resources.segments.size(); ++k)
                removal.replacements[resources.segments[k]] = std::string();
        }
    }
    const bool any = std::any_of(removal.replacements.begin(), removal.replacements.end(),
                                 [](const auto& replacement) { return replacement.has_value(); });
    removal.outcome = any ? Outcome::Removed : Outcome::NothingToRemove;
    return removal;
}

}  // namespace

LocationRemoval RemoveLocation(const MetadataHead& head) {
    try {
        return Remove(head);
    } catch (...) {
        // Exiv2 throws on what it cannot parse, and may throw anything on a damaged or
        // hostile file: what may hold a position and cannot be read is not published.
        return {.outcome = Outcome::Unremovable, .replacements = {}};
    }
}

std::string WithReplacedSegments(const std::string& file, const MetadataHead& head,
                                 const std::vector<std::optional<std::string>>& replacements) {
    std::string out;
    out.reserve(file.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < head.segments.size() && i < replacements.size(); ++i) {
        if (!replacements[i]) continue;
        const MetadataSegment& segment = head.segments[i];
        const auto start = static_cast<std::size_t>(segment.offset);
        out.append(file, copied, start - copied);
        out += *replacements[i];
        copied = start + 4 + segment.payload.size();
    }
    out.append(file, copied, std::string::npos);
    return out;
}

}  // namespace pm
