// pelmora-cli build ALBUM.pma DIR [--sections NAME,NAME] [--no-index] [--save]: the
// local copy of the album's site in DIR.
#include <algorithm>

#include "cli/commands.h"
#include "cli/publish_session.h"
#include "site/local_build.h"

namespace pm::cli {
namespace {

// Splits at commas and drops empty pieces: "A,,B," gives "A" and "B". After a trailing comma start
// equals the list's size, where find is still valid and finds nothing, so the loop ends without
// adding a name.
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

}  // namespace

int RunBuildCommand(const Invocation& call) {
    const bool sectionsGiven = call.args.Has("--sections");
    const std::vector<std::string> sections = SplitNames(call.args.Value("--sections"));
    const bool noIndex = call.args.Has("--no-index");
    // Parse refuses an empty value, but one made of commas alone gets through and yields no names.
    // This is checked before the album is opened.
    if (sectionsGiven && sections.empty()) throw UsageException("--sections needs section names");

    PublishSession session(call.args.Word(0), {.quiet = call.quiet, .keepLocation = call.args.Has("--keep-location")});
    const std::filesystem::path location = std::filesystem::absolute(call.args.Word(1));
    LocalBuildRequest request = AutomaticBuildRequest(session.EditedAlbum(), location);
    if (sectionsGiven || noIndex) {
        // What the wizard would have asked for.
        if (sectionsGiven) {
            // All flags are cleared first, so just the named sections are built; a name given
            // twice sets the same flag again. With --no-index alone, the automatic choice of
            // sections stays.
            request.buildFlags.assign(request.buildFlags.size(), false);
            for (const auto& name : sections) {
                request.buildFlags[static_cast<std::size_t>(session.SectionIndex(name))] = true;
            }
        }
        request.buildIndex = !noIndex;
    }
    // Counted from the final flags, after the options have changed them, so the plan matches what
    // will be built.
    session.PlanSections(static_cast<int>(std::count(request.buildFlags.begin(), request.buildFlags.end(), true)));
    std::filesystem::path page;
    // The build runs inside the call and leaves its page in the local variable; if an exception
    // comes out, no path is printed.
    RunAndMaybeSave(session, call.args.Has("--save"), [&] { page = GenerateLocalFiles(session.Context(), request); });
    call.Print(page.string());
    return 0;
}

}  // namespace pm::cli
