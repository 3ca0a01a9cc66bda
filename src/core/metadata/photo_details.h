#pragma once
// What a photo says about itself that the album shows: its caption and when it was taken,
// read from the Exif, IPTC and XMP the camera or an editor wrote into the file.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "metadata/date_taken.h"

namespace pm {

struct PhotoDetails {
    // The first of IPTC Caption-Abstract, XMP dc:description and Exif ImageDescription that
    // is not empty: UTF-8, on one line, without control characters, blanks at its ends
    // trimmed.
    std::string caption;
    std::optional<DateTaken> dateTaken;  // Exif DateTimeOriginal

    bool operator==(const PhotoDetails&) const = default;
};

// The longest caption taken from a photo, in characters: what an album file keeps of a value.
inline constexpr std::size_t kMaxPhotoCaption = 2047;

// The details of the JPEG file at path. A file that cannot be read, is no JPEG, carries
// more metadata than kMaxMetadataBytes or metadata that does not parse gives no details:
// a photo is still a photo without them, and nothing a file holds ends the program.
PhotoDetails ReadPhotoDetails(const std::filesystem::path& path);
// The same from an open file, read from its start.
PhotoDetails ReadPhotoDetails(std::FILE* file);

}  // namespace pm
