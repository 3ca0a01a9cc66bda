#include "metadata/photo_details.h"

#include <exiv2/exiv2.hpp>

#include "metadata/exiv2_setup.h"
#include "metadata/metadata_segments.h"
#include "platform/regular_file.h"
#include "platform/text_codec.h"

namespace pm {
namespace {

// Text that may not be UTF-8 (IPTC without a character set, Exif's ASCII field as
// Windows programs fill it) read as Windows-1252, whose printable part is Latin-1.
std::string AsUtf8(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// A caption on one line: line breaks become blanks, other control characters go, and
// the blanks at its ends with them.
std::string OneLine(std::string_view utf8) {
    std::string flat(utf8);
    for (char& c : flat)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    std::string text = DropControlCharacters(flat);
    if (Utf8Length(text) > kMaxPhotoCaption) text = Utf8Prefix(text, kMaxPhotoCaption);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// IPTC names its character set (1:90, ESC % G for UTF-8) only now and then: text that reads as
// UTF-8 is taken as such, anything else as Latin-1, what writers that name no set use.
std::string IptcCaption(const Exiv2::IptcData& iptc) {
    const auto caption = iptc.findKey(Exiv2::IptcKey("Iptc.Application2.Caption"));
    return caption == iptc.end() ? std::string() : AsUtf8(caption->toString());
}

std::string XmpDescription(const Exiv2::XmpData& xmp) {
    const auto description = xmp.findKey(Exiv2::XmpKey("Xmp.dc.description"));
    if (description == xmp.end()) return {};
    const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&description->value());
    if (alternatives == nullptr || alternatives->value_.empty()) return description->toString();
    const auto standard = alternatives->value_.find("x-default");
    return standard != alternatives->value_.end() ? standard->second : alternatives->value_.begin()->second;
}

std::string ExifText(const Exiv2::ExifData& exif, const char* key) {
    const auto entry = exif.findKey(Exiv2::ExifKey(key));
    if (entry == exif.end() || entry->count() == 0) return {};
    std::string text = entry->toString();
    if (const std::size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
    return text;
}

PhotoDetails DetailsOf(const std::string& segments) {
    PrepareExiv2();
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(segments.data()),
                                           static_cast<long>(segments.size()));
    if (image.get() == nullptr) return {};
    image->readMetadata();
    PhotoDetails details;
    for (const std::string& candidate : {IptcCaption(image->iptcData()), XmpDescription(image->xmpData()),
                                         AsUtf8(ExifText(image->exifData(), "Exif.Image.ImageDescription"))}) {
        details.caption = OneLine(candidate);
        if (!details.caption.empty()) break;
    }
    details.dateTaken = ParseExifDate(ExifText(image->exifData(), "Exif.Photo.DateTimeOriginal"));
    return details;
}

}  // namespace

PhotoDetails ReadPhotoDetails(std::FILE* file) {
    try {
        const std::optional<std::string> segments = ReadMetadataSegments(file);
        return segments ? DetailsOf(*segments) : PhotoDetails{};
    } catch (...) {
        // Exiv2 throws on metadata it cannot parse (and may throw anything on what a damaged
        // or hostile file holds): such a photo has no details.
        return {};
    }
}

PhotoDetails ReadPhotoDetails(const std::filesystem::path& path) {
    const OpenedStream opened = OpenRegularFileStream(path);
    return opened.file ? ReadPhotoDetails(opened.file.get()) : PhotoDetails{};
}

}  // namespace pm
