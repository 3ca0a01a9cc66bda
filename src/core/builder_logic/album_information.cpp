/*
 * Builds the texts of the information window in one pass over the sections, adding up the album's
 * total on the way.
 */
#include "builder_logic/album_information.h"

#include "platform/text_format.h"

namespace pm {

AlbumInformation GetAlbumInformation(Album& album) {
    AlbumInformation info;
    info.title = album.title;
    info.fileName = album.filePath.empty() ? "not yet saved" : album.filePath.string();
    std::int64_t total = 0;
    for (Section& s : album.sections) {
        // Zero doubles as "not measured", so a section with pictures is measured here; one without
        // pictures stays at zero.
        if (s.fileSize == 0 && !s.pictures.empty()) GetSizeOfFiles(s);
        total += s.fileSize;
        info.sections.push_back({s.name, IntText(static_cast<std::int64_t>(s.pictures.size())), SizeText(s.fileSize),
                                 s.created, s.lastUploaded});
    }
    if (info.sections.empty()) info.sections.emplace_back();
    info.albumSize = SizeText(total) + " [" + IntText(AlbumPictureCount(album)) + " images]";
    return info;
}

}  // namespace pm
