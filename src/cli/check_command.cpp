// pelmora-cli check ALBUM.pma: the album checklist, one item a line, then the pictures
// that are no readable JPEG files; exit status 1 while an item is not done or a picture
// cannot be used, so that a script can ask whether the album is ready.
#include <algorithm>

#include "builder_logic/album_checklist.h"
#include "cli/commands.h"
#include "cli/publish_session.h"
#include "site/picture_preflight.h"

namespace pm::cli {

int RunCheckCommand(const Invocation& call) {
    PublishSession session(call.args.Word(0), {.quiet = call.quiet});
    const auto items = AlbumChecklist(session.EditedAlbum(), session.HasThemes());
    for (const auto& item : items) call.Print((item.done ? "[x] " : "[ ] ") + item.label);
    const Album& album = session.EditedAlbum();
    const auto groups = FindPreflightFaults({AllSections(album), PictureUse::LocalCopy, &album});
    if (!groups.empty()) call.Print("Pictures that cannot be used:");
    for (const auto& group : groups) {
        for (const auto& fault : group.faults) call.Print(group.heading + ": " + fault.text);
    }
    const bool done = std::all_of(items.begin(), items.end(), [](const auto& item) { return item.done; });
    return done && groups.empty() ? 0 : 1;
}

}  // namespace pm::cli
