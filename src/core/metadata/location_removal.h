#pragma once
// A photo's position taken out of its metadata, for the copies that leave the album: the
// Exif GPS block (every GPS tag), XMP's exif:GPS properties and the places IPTC and XMP
// name (city, state or province, country, sub-location, and IPTC's location shown or
// created). Only the segments that held any of it are written anew, by Exiv2; every other
// tag, every other segment and the picture data stay as they were.
#include <optional>
#include <string>
#include <vector>

#include "metadata/metadata_segments.h"

namespace pm {

// What became of a head's metadata segments.
struct LocationRemoval {
    enum class Outcome {
        NothingToRemove,  // no segment names a place: the file may go as it is
        Removed,          // replacements holds what to write instead
        Unremovable,      // a segment that may hold a position cannot be read or written anew
    };
    Outcome outcome = Outcome::NothingToRemove;
    // One per segment of the head: nothing where it stays, else the bytes written in its
    // place (whole segments with marker and length; empty drops it).
    std::vector<std::optional<std::string>> replacements;
};

LocationRemoval RemoveLocation(const MetadataHead& head);

// The file's bytes with each replaced segment written instead of the original: what lies
// between and after the segments (the picture data among it) is copied as it is.
std::string WithReplacedSegments(const std::string& file, const MetadataHead& head,
                                 const std::vector<std::optional<std::string>>& replacements);

}  // namespace pm
