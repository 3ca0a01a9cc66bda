#pragma once
// What the album information window shows.
#include <string>
#include <vector>

#include "album/album.h"

namespace pm {

struct AlbumInformation {
    std::string title;
    std::string fileName;   // the album file's path, or "not yet saved"
    std::string albumSize;  // "12.50MB [40 images]"
    struct Row {
        std::string name, images, size, created, uploaded;
    };
    std::vector<Row> sections;  // album order; one empty row for an album without sections
};

// Sections whose size is not known yet (filesize 0) are measured first.
AlbumInformation GetAlbumInformation(Album& album);

}  // namespace pm
