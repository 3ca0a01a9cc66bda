// pelmora-cli resave ALBUM.pma OUT.pma: load an album and save it under another name.
#include "cli/album_arguments.h"
#include "cli/commands.h"

namespace pm::cli {

int RunResaveCommand(const Invocation& call) {
    CommandAlbum album(call.args.Word(0));
    album.SaveAs(std::filesystem::absolute(call.args.Word(1)));
    call.Print(album.EditedAlbum().filePath.string());
    return 0;
}

}  // namespace pm::cli
