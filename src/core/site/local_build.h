#pragma once
// A complete copy of the album's site in a folder of the user's choice, shaped like the
// site on the server, with an "autorun.inf" that opens its index page.
#include <filesystem>
#include <string>
#include <vector>

#include "site/publish_context.h"

namespace pm {

// The build request.
struct LocalBuildRequest {
    std::vector<std::string> sectionNames;  // the section names, in album order
    std::vector<bool> buildFlags;           // per section: build it or skip it
    std::string location;                   // the target folder, ending in a separator
    bool buildIndex = false;                // write the album index page
};

// The request of "Automatic": every section, the index page, into location.
LocalBuildRequest AutomaticBuildRequest(const Album& album, const std::filesystem::path& location);

// Every file the build of request writes (pages, pictures, copies, theme pictures and
// "autorun.inf"); a name may come more than once.
std::vector<std::filesystem::path> LocalBuildFiles(const Album& album, const LocalBuildRequest& request);

// Whether the location holds anything the build of request does not make: a file or
// folder in it that is none of the build's (the section folders are), or one in a
// chosen section's folder. Looks one level deep into each; false for a missing folder.
bool HoldsFilesNotOfTheBuild(const Album& album, const LocalBuildRequest& request);

// Runs the build the request describes: makes the location (with the folders above it),
// builds each chosen section into location + section name with fresh thumbnails and
// copies its pictures beside the pages, writes the album index when asked, writes
// "autorun.inf", and opens location + "index.html". Returns that path. The last built
// section stays current. Every failure stops the build, a picture that cannot be copied
// among them; no copy is ever left in part under its name.
std::filesystem::path GenerateLocalFiles(PublishContext& context, const LocalBuildRequest& request);

// "Automatic": GenerateLocalFiles with AutomaticBuildRequest.
std::filesystem::path BuildLocalAutomatic(PublishContext& context, const std::filesystem::path& location);

// What a finished local build tells: "Album built in " + location, and its index page.
std::string AlbumBuiltText(const std::filesystem::path& location);

// Writes the two-line autorun file at path, replacing it.
void WriteAutorun(const std::filesystem::path& path);

}  // namespace pm
