// pelmora-cli resave ALBUM.pma OUT.pma: load an album and save it under another name.
#include <cstdio>

#include "cli/album_arguments.h"
#include "cli/commands.h"

namespace pm::cli {
namespace {

int Run(std::vector<std::string>& args) {
    ExpectArguments(args, 2);
    LoadedAlbum loaded = LoadAlbumForCommand(args[0]);
    SaveAlbum(loaded.album, std::filesystem::absolute(args[1]));
    std::printf("%s\n", loaded.album.filePath.string().c_str());
    return 0;
}

const Registration registration{{"resave", "ALBUM.pma OUT.pma", Run}};

}  // namespace
}  // namespace pm::cli
