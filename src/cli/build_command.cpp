// pelmora-cli build ALBUM.pma DIR [--sections NAME,NAME] [--no-index] [--save]: the
// local copy of the album's site in DIR.
#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "cli/publish_session.h"
#include "publish/local_build.h"

namespace pm::cli {
namespace {

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        if (end > start) names.push_back(list.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

int Run(std::vector<std::string>& args) {
    const bool sectionsGiven = std::find(args.begin(), args.end(), "--sections") != args.end();
    const std::string sections = TakeOption(args, "--sections");
    const bool noIndex = TakeFlag(args, "--no-index");
    const bool save = TakeFlag(args, "--save");
    ExpectArguments(args, 2);
    if (sectionsGiven && SplitNames(sections).empty()) throw UsageException("--sections needs section names");

    PublishSession session(args[0], false);
    const std::filesystem::path location = std::filesystem::absolute(args[1]);
    LocalBuildRequest request = AutomaticBuildRequest(session.EditedAlbum(), location);
    if (sectionsGiven || noIndex) {
        // What the wizard would have asked for.
        if (sectionsGiven) {
            for (auto& flag : request.buildFlags) flag = "0";
            for (const auto& name : SplitNames(sections)) {
                request.buildFlags[static_cast<std::size_t>(session.SectionIndex(name))] = "1";
            }
        }
        request.buildIndex = !noIndex;
    }
    std::filesystem::path page;
    RunAndMaybeSave(session, save, [&] { page = GenerateLocalFiles(session.Context(), request); });
    std::printf("%s\n", page.string().c_str());
    return 0;
}

const Registration registration{{"build", "ALBUM.pma DIR [--sections NAME,NAME] [--no-index] [--save]", Run}};

}  // namespace
}  // namespace pm::cli
