// pelmora-cli upload ALBUM.pma [--section NAME | --index | --pages NAME] [--save]
// [--changed] [--create-root] [--prune]: sends the whole album, one section, the album index or one section's pages
// to the album's FTP server, and prints the web address of what was sent.
#include "album/online_settings.h"
#include "cli/commands.h"
#include "cli/publish_session.h"
#include "platform/error.h"
#include "site/album_upload.h"
#include "transfer/upload_connection.h"

namespace pm::cli {
namespace {

void RequireUploadSettings(const Album& album) {
    if (!CheckFTPDetails(album)) {
        throw Error(
            "The album's upload settings are incomplete: the website address, FTP host, album root, "
            "user name and password are all needed (SFTP may do without the password).");
    }
}

int Upload(const Invocation& call) {
    const bool save = call.args.Has("--save");
    PublishSession session(call.args.Word(0), {.quiet = call.quiet, .keepLocation = call.args.Has("--keep-location")});
    PublishContext& context = session.Context();
    // For this run only: the album file keeps its own setting, also with --save.
    context.sendChangedOnly = call.args.Has("--changed");
    context.prune = call.args.Has("--prune");
    if (call.args.Has("--create-root")) context.createMissingRoot = [](const std::string&) { return true; };
    Album& album = session.EditedAlbum();
    std::string address;
    if (call.args.Has("--section")) {
        context.SelectSection(session.SectionIndex(call.args.Value("--section")));
        RequireUploadSettings(album);
        session.PlanSections(1);
        RunAndMaybeSave(session, save, [&] { address = UploadSection(context); });
    } else if (call.args.Has("--pages")) {
        context.SelectSection(session.SectionIndex(call.args.Value("--pages")));
        session.PlanSections(1);
        RunAndMaybeSave(session, save, [&] { address = UploadSectionIndexPages(context); });
    } else if (call.args.Has("--index")) {
        RunAndMaybeSave(session, save, [&] { address = UploadAlbumIndexPage(context); });
    } else {
        RequireUploadSettings(album);
        session.PlanSections(static_cast<int>(album.sections.size()));
        RunAndMaybeSave(session, save, [&] {
            UploadAlbum(context);
            address = AlbumIndexAddress(album);
        });
    }
    call.Print(address);
    return 0;
}

}  // namespace

int RunUploadCommand(const Invocation& call) {
    try {
        return Upload(call);
    } catch (const MissingAlbumRoot& missing) {
        throw Error(missing.Reply() +
                    "\n\nRun the upload again with --create-root to make the folder, or correct ftpalbumroot in the "
                    "album file.");
    }
}

}  // namespace pm::cli
