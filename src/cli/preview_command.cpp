// pelmora-cli preview ALBUM.pma (--section NAME | --index | --album) [--open]: builds
// into the application folder's "preview" and prints the page's path.
#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "cli/publish_session.h"
#include "publish/preview_builds.h"

namespace pm::cli {
namespace {

int Run(std::vector<std::string>& args) {
    const bool sectionGiven = std::find(args.begin(), args.end(), "--section") != args.end();
    const std::string section = TakeOption(args, "--section");
    const bool index = TakeFlag(args, "--index");
    const bool album = TakeFlag(args, "--album");
    const bool open = TakeFlag(args, "--open");
    ExpectArguments(args, 1);
    if (int(sectionGiven) + int(index) + int(album) != 1) {
        throw UsageException("give one of --section NAME, --index or --album");
    }

    PublishSession session(args[0], open);
    PublishContext& context = session.Context();
    std::filesystem::path page;
    if (sectionGiven) {
        context.SelectSection(session.SectionIndex(section));
        page = PreviewSection(context);
    } else if (index) {
        page = PreviewIndex(context);
    } else {
        page = PreviewAlbum(context);
    }
    std::printf("%s\n", page.string().c_str());
    return 0;
}

const Registration registration{{"preview", "ALBUM.pma (--section NAME | --index | --album) [--open]", Run}};

}  // namespace
}  // namespace pm::cli
