// pelmora-cli check ALBUM.pma: the album checklist, one item a line.
#include <cstdio>

#include "builder_logic/album_checklist.h"
#include "cli/commands.h"
#include "cli/publish_session.h"

namespace pm::cli {
namespace {

int Run(std::vector<std::string>& args) {
    ExpectArguments(args, 1);
    PublishSession session(args[0], false);
    for (const auto& item : AlbumChecklist(session.EditedAlbum(), session.HasThemes())) {
        std::printf("%s%s\n", item.done ? "[x] " : "[ ] ", item.label.c_str());
    }
    return 0;
}

const Registration registration{{"check", "ALBUM.pma", Run}};

}  // namespace
}  // namespace pm::cli
