/*
 * Copies the upload time and the stale mark out of sections and back into them, leaving their
 * other fields alone.
 */
#include "site/publish_stamps.h"

#include <algorithm>

namespace pm {

SectionStamps StampsOf(const Section& section) {
    return SectionStamps{.lastUploaded = section.lastUploaded, .thumbnailsStale = section.thumbnailsStale};
}

AlbumStamps StampsOf(const Album& album) {
    AlbumStamps stamps;
    stamps.reserve(album.sections.size());
    for (const Section& section : album.sections) stamps.push_back(StampsOf(section));
    return stamps;
}

void ApplyStamps(const SectionStamps& stamps, Section& section) {
    section.lastUploaded = stamps.lastUploaded;
    section.thumbnailsStale = stamps.thumbnailsStale;
}

void ApplyStamps(const AlbumStamps& stamps, Album& album) {
    // Stamps are matched by position, not by name, so the sections must keep their order
    // meanwhile. Three stamps for two sections leave the third unused.
    const std::size_t count = std::min(stamps.size(), album.sections.size());
    for (std::size_t i = 0; i < count; ++i) ApplyStamps(stamps[i], album.sections[i]);
}

}  // namespace pm
