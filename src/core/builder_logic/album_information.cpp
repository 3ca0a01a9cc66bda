#include "builder_logic/album_information.h"

#include "platform/text_format.h"

namespace pm {

AlbumInformation GetAlbumInformation(TAlbumInfo& album) {
    AlbumInformation info;
    info.title = album.title;
    info.fileName = album.filePath.empty() ? "not yet saved" : album.filePath.string();
    std::int64_t total = 0;
    for (TSectionInfo& s : album.sections) {
        if (s.filesize == 0 && !s.pictures.empty()) GetSizeOfFiles(s);
        total += s.filesize;
        info.sections.push_back({s.name, IntText(static_cast<std::int64_t>(s.pictures.size())), SizeText(s.filesize),
                                 s.created, s.lastuploaded});
    }
    if (info.sections.empty()) info.sections.emplace_back();
    info.albumSize = SizeText(total) + " [" + IntText(AlbumPictureCount(album)) + " images]";
    return info;
}

}  // namespace pm
