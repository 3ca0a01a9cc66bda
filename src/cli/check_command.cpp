// pelmora-cli check ALBUM.pma: the album checklist, one item a line; exit status 1 while
// an item is not done, so that a script can ask whether the album is ready.
#include <algorithm>

#include "builder_logic/album_checklist.h"
#include "cli/commands.h"
#include "cli/publish_session.h"

namespace pm::cli {

int RunCheckCommand(const Invocation& call) {
    PublishSession session(call.args.Word(0), {.quiet = call.quiet});
    const auto items = AlbumChecklist(session.EditedAlbum(), session.HasThemes());
    for (const auto& item : items) call.Print((item.done ? "[x] " : "[ ] ") + item.label);
    return std::all_of(items.begin(), items.end(), [](const auto& item) { return item.done; }) ? 0 : 1;
}

}  // namespace pm::cli
