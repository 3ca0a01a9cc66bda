#include "cli/album_arguments.h"

#include <cstdio>

#include "platform/error.h"
#include "platform/file_io.h"

namespace pm::cli {

LoadedAlbum LoadAlbumForCommand(const std::string& path) {
    if (!FileExists(path)) throw Error("Cannot find Pelmora Album: " + path);
    LoadedAlbum loaded = LoadAlbum(std::filesystem::absolute(path));
    if (!loaded.missingPictures.empty()) {
        std::fprintf(stderr, "%s\n%s\n", kMissingPicturesCaption, kMissingPicturesMessage);
        for (const auto& p : loaded.missingPictures) std::fprintf(stderr, "%s\n", p.c_str());
    }
    for (const auto& warning : loaded.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    return loaded;
}

}  // namespace pm::cli
