// pelmora-cli upload ALBUM.pma [--section NAME | --index | --pages NAME] [--save]: sends
// the whole album, one section, the album index or one section's pages to the album's
// FTP server, and prints the web address of what was sent.
#include <algorithm>
#include <cstdio>

#include "album/online_settings.h"
#include "cli/commands.h"
#include "cli/publish_session.h"
#include "platform/error.h"
#include "publish/album_upload.h"

namespace pm::cli {
namespace {

void RequireUploadSettings(const Album& album) {
    if (!CheckFTPDetails(album)) {
        throw Error(
            "The album's upload settings are incomplete: the website address, FTP host, album root, "
            "user name and password are all needed.");
    }
}

int Run(std::vector<std::string>& args) {
    const bool sectionGiven = std::find(args.begin(), args.end(), "--section") != args.end();
    const bool pagesGiven = std::find(args.begin(), args.end(), "--pages") != args.end();
    const std::string section = TakeOption(args, "--section");
    const std::string pages = TakeOption(args, "--pages");
    const bool index = TakeFlag(args, "--index");
    const bool save = TakeFlag(args, "--save");
    ExpectArguments(args, 1);
    if (int(sectionGiven) + int(pagesGiven) + int(index) > 1) {
        throw UsageException("give at most one of --section NAME, --index or --pages NAME");
    }

    PublishSession session(args[0], false);
    PublishContext& context = session.Context();
    Album& album = session.EditedAlbum();
    std::string address;
    if (sectionGiven) {
        context.SelectSection(session.SectionIndex(section));
        RequireUploadSettings(album);
        RunAndMaybeSave(session, save, [&] { address = UploadSection(context); });
    } else if (pagesGiven) {
        context.SelectSection(session.SectionIndex(pages));
        RunAndMaybeSave(session, save, [&] { address = UploadSectionIndexPages(context); });
    } else if (index) {
        RunAndMaybeSave(session, save, [&] { address = UploadAlbumIndexPage(context); });
    } else {
        RequireUploadSettings(album);
        RunAndMaybeSave(session, save, [&] {
            UploadAlbum(context);
            address = AlbumIndexAddress(album);
        });
    }
    std::printf("%s\n", address.c_str());
    return 0;
}

const Registration registration{{"upload", "ALBUM.pma [--section NAME | --index | --pages NAME] [--save]", Run}};

}  // namespace
}  // namespace pm::cli
