#pragma once
// What a publishing run writes into the album it works on: the time each section was last
// uploaded (stamped, also when the send then fails; put back when the user stops the run)
// and whether its thumbnails must be made again. A run also switches the current section,
// through PublishContext::SelectSection. A run that works on a copy of an album hands
// these back, and the album's owner applies them to its own.
#include <string>
#include <vector>

#include "album/album.h"

namespace pm {

struct SectionStamps {
    std::string lastUploaded;
    bool thumbnailsStale = false;
};

// One for each section, in album order.
using AlbumStamps = std::vector<SectionStamps>;

SectionStamps StampsOf(const Section& section);
AlbumStamps StampsOf(const Album& album);

void ApplyStamps(const SectionStamps& stamps, Section& section);
// Section by section in album order; sections beyond either list are left alone.
void ApplyStamps(const AlbumStamps& stamps, Album& album);

}  // namespace pm
