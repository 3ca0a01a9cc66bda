// pelmora-cli preview ALBUM.pma (--section NAME | --index | --album) [--open]: builds
// into the application folder's "preview" and prints the page's path.
#include "cli/commands.h"
#include "cli/publish_session.h"
#include "site/preview_builds.h"

namespace pm::cli {

int RunPreviewCommand(const Invocation& call) {
    PublishSession session(
        call.args.Word(0),
        {.openPages = call.args.Has("--open"), .quiet = call.quiet, .keepLocation = call.args.Has("--keep-location")});
    PublishContext& context = session.Context();
    std::filesystem::path page;
    if (call.args.Has("--section")) {
        context.SelectSection(session.SectionIndex(call.args.Value("--section")));
        session.PlanSections(1);
        page = PreviewSection(context);
    } else if (call.args.Has("--index")) {
        page = PreviewIndex(context);
    } else {
        session.PlanSections(static_cast<int>(session.EditedAlbum().sections.size()));
        page = PreviewAlbum(context);
    }
    call.Print(page.string());
    return 0;
}

}  // namespace pm::cli
