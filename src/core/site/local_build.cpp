/*
 * Builds a copy of the album's site in a local folder from a request that pairs section names with
 * flags. GenerateLocalFiles checks the request, makes the location, starts the picture pool, then
 * builds each chosen section and copies its pictures, and ends with the index and the autorun
 * file. The steps share the context: the current section is selected there, and the pool is
 * reached through it. LocalBuildFiles predicts the output for the check against overwriting
 * pictures and for HoldsFilesNotOfTheBuild, so it must keep pace with what the build writes.
 */
#include "site/local_build.h"

#include <set>
#include <system_error>

#include "pages/page_names.h"
#include "platform/cancellation.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "site/build_pictures.h"
#include "site/picture_preflight.h"
#include "site/preview_builds.h"
#include "site/section_build.h"
#include "site/section_folder_name.h"
#include "site/source_pictures_guard.h"

namespace pm {
namespace {

void MakeLocation(const std::filesystem::path& location) {
    if (FolderExists(location)) return;
    std::error_code ec;
    std::filesystem::create_directories(location, ec);
    // The folder is tested again because the call can report no error and still leave none; the
    // message then ends without a system reason.
    if (ec || !FolderExists(location)) {
        throw Error("Cannot create the folder " + location.string() + (ec ? ": " + ec.message() : std::string()));
    }
}

void CopyPictures(PublishContext& context, const Section& section, const std::filesystem::path& folder) {
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        context.StopIfCancelled();
        const auto target = folder / SitePictureFileName(static_cast<int>(i));
        context.progress.ShowStatus("Copying Files", section.pictures[i], target.string());
        // A copy that fails stops the build: a site with pictures missing is not a copy.
        const PictureJob job{section.pictures[i], target, 0, PictureCopyWork(context)};
        // The pool hands over a picture only when source, work and width equal the planned job, so
        // this job must be put together as PlanLocalBuildPictures does it, width 0 included.
        // Without a pool, or when the plan no longer fits, the copy is made here.
        if (!context.buildPictures || !context.buildPictures->Take(job)) CopyPicture(job);
    }
}

// Tries the item's own place before searching by name, so sections with equal names stay apart:
// with "A", "B", "A", item 2 gives 2, not 0. After a reordering the first section of that name is
// taken, and -1 means the album has none.
int SectionIndexByName(const Album& album, const std::string& name, int from) {
    const auto count = static_cast<int>(album.sections.size());
    if (from < count && album.sections[static_cast<std::size_t>(from)].name == name) return from;
    for (int i = 0; i < count; ++i) {
        if (album.sections[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

}  // namespace

LocalBuildRequest AutomaticBuildRequest(const Album& album, const std::filesystem::path& location) {
    LocalBuildRequest request;
    for (const auto& section : album.sections) {
        request.sectionNames.push_back(section.name);
        request.buildFlags.push_back(true);
    }
    request.location = location.string();
    request.buildIndex = true;
    return request;
}

std::string AlbumBuiltText(const std::filesystem::path& location) {
    // A path ending in a separator has no file name, so "/x/site/" is told as "/x/site".
    const std::filesystem::path folder = location.has_filename() ? location : location.parent_path();
    return "Album built in " + folder.string() + " (index page " + (folder / "index.html").string() + ")";
}

void WriteAutorun(const std::filesystem::path& path) {
    WriteFileAtomic(path, JoinLinesCrlf({"[autorun]", "OPEN=index.html"}));
}

namespace {

// The sections the request builds, found as the build finds them.
std::vector<const Section*> ChosenSections(const Album& album, const LocalBuildRequest& request) {
    // The pointers lead into album.sections and hold only while that vector is not changed. Names
    // the album no longer has are left out.
    std::vector<const Section*> sections;
    for (std::size_t i = 0; i < request.sectionNames.size() && i < request.buildFlags.size(); ++i) {
        if (!request.buildFlags[i]) continue;
        const int index = SectionIndexByName(album, request.sectionNames[i], static_cast<int>(i));
        if (index >= 0) sections.push_back(&album.sections[static_cast<std::size_t>(index)]);
    }
    return sections;
}

}  // namespace

std::vector<std::filesystem::path> LocalBuildFiles(const Album& album, const LocalBuildRequest& request) {
    const std::filesystem::path location = request.location;
    std::vector<std::filesystem::path> files;
    for (const Section* section : ChosenSections(album, request)) {
        const auto written = SectionBuildFiles(*section, location / section->name, true, album.pageStyle);
        files.insert(files.end(), written.begin(), written.end());
    }
    if (request.buildIndex) {
        const auto written = IndexBuildFiles(album, location);
        files.insert(files.end(), written.begin(), written.end());
    }
    files.push_back(location / "autorun.inf");
    return files;
}

bool HoldsFilesNotOfTheBuild(const Album& album, const LocalBuildRequest& request) {
    namespace fs = std::filesystem;
    const fs::path location = request.location;
    std::set<fs::path> ours;
    for (const fs::path& file : LocalBuildFiles(album, request)) {
        // Paths are compared as text, so both sides are normalized: "site/./a.html" and
        // "site/a.html" must count as one file.
        const fs::path clean = file.lexically_normal();
        ours.insert(clean);
        // The hidden names a build writes under before a file takes its name.
        for (const char* ending : {".new", ".tmp"})
            ours.insert(clean.parent_path() / ("." + clean.filename().string() + ending));
    }
    // Folders of sections not chosen are accepted at the top level but not looked into; the set of
    // chosen folders also keeps a repeated section from being read twice.
    std::set<fs::path> sectionFolders, chosenFolders;
    for (const Section& section : album.sections) sectionFolders.insert((location / section.name).lexically_normal());
    for (const Section* section : ChosenSections(album, request))
        chosenFolders.insert((location / section->name).lexically_normal());
    // One level of the location and of each chosen section's folder: a folder that holds
    // anything else is the user's (a home folder is never walked through).
    const auto holdsOthers = [&](const fs::path& folder, bool top) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path entry = it->path().lexically_normal();
            // The status of a link itself is read, so a link to a folder counts as a file and
            // passes only when the build writes that name.
            const bool isFolder = fs::symlink_status(entry, ec).type() == fs::file_type::directory;
            // At the top a folder passes when it belongs to a section; inside a section's folder
            // no folder passes. With a section "Trips", "site/Trips" is accepted and
            // "site/Trips/old" gives true.
            if (isFolder ? !(top && sectionFolders.contains(entry)) : !ours.contains(entry)) return true;
        }
        return false;
    };
    if (holdsOthers(location, true)) return true;
    for (const fs::path& folder : chosenFolders)
        if (holdsOthers(folder, false)) return true;
    return false;
}

std::filesystem::path GenerateLocalFiles(PublishContext& context, const LocalBuildRequest& request) {
    // The checks stand before MakeLocation and the pool, so a build that one of them stops by
    // throwing has not yet made the location or started a picture.
    CheckSectionFolders(context.album);
    RequireUsablePictures(
        {ChosenSections(context.album, request), PictureUse::LocalCopy, request.buildIndex ? &context.album : nullptr});
    const std::filesystem::path location = request.location;
    RefuseWritingOverPictures(context.album, LocalBuildFiles(context.album, request));
    Progress& progress = context.progress;
    progress.SetCaption("Generating Local Album");
    progress.SetBarLabels("Current Process...", "Complete build...", ProgressLayout::Full);
    progress.Show();
    MakeLocation(location);
    // Needs the location, since planning makes section folders in it and the workers start at
    // once. The object must live to the end of the function: the steps below collect from it, and
    // its destructor clears up after an exception too.
    BuildPictures pictures(context, PlanLocalBuildPictures(context, request));

    // The shorter list sets the end: three names with two flags build at most two sections.
    for (std::size_t i = 0; i < request.sectionNames.size() && i < request.buildFlags.size(); ++i) {
        if (!request.buildFlags[i]) continue;
        context.StopIfCancelled();
        // Items name the sections in album order; the name guards against a request
        // made before the album changed.
        const int index = SectionIndexByName(context.album, request.sectionNames[i], static_cast<int>(i));
        if (index < 0) continue;
        context.SelectSection(index);
        Section& section = context.CurrentSection();
        section.thumbnailsStale = true;  // a local copy always gets fresh thumbnails
        progress.ShowStatus("Building section... [" + section.name + "]", "", "");
        const auto folder = location / section.name;
        // Kept from before the build so that a cancelled section gets its old stamp back, even
        // when its pages were finished and only copies were missing.
        const std::string stampBefore = section.lastUploaded;
        try {
            // The copies must follow the pages: a section folder inside the preview folder is
            // emptied when its build starts, and copies made earlier would be lost.
            UploadCurrentSection(context, folder, false);
            CopyPictures(context, section, folder);
        } catch (const Cancelled&) {
            // A section whose pictures are not all there was not built.
            section.lastUploaded = stampBefore;
            throw;
        }
    }
    // The loop asks only before a section, so this catches a cancellation that came late in the
    // last one, before the index and the autorun file are written.
    context.StopIfCancelled();
    if (request.buildIndex) {
        progress.ShowStatus("Generating index page...", "", "");
        BuildAlbumIndex(context, location);
    }
    WriteAutorun(location / "autorun.inf");
    // Reached only after every step has succeeded; when one throws, this function leaves the
    // progress showing.
    progress.Close();
    context.TellFinished(AlbumBuiltText(location));
    auto page = location / "index.html";
    context.desktop.Open(page.string());
    return page;
}

std::filesystem::path BuildLocalAutomatic(PublishContext& context, const std::filesystem::path& location) {
    return GenerateLocalFiles(context, AutomaticBuildRequest(context.album, location));
}

}  // namespace pm
