// pelmora-cli resave ALBUM.pma OUT.pma: load an album and save it under another name.
#include "cli/album_arguments.h"
#include "cli/commands.h"

namespace pm::cli {

int RunResaveCommand(const Invocation& call) {
    LoadedAlbum loaded = LoadAlbumForCommand(call.args.Word(0));
    SaveAlbum(loaded.album, std::filesystem::absolute(call.args.Word(1)));
    call.Print(loaded.album.filePath.string());
    return 0;
}

}  // namespace pm::cli
