/*
 * Makes a section's thumbnails, either by taking them all from the wider build or by making those
 * its record does not find current. The latter are made on the reduced copies' workers or in a
 * thumbnail pool, and both report to one callback that records, moves the bar and heeds a Cancel.
 */
#include "site/section_thumbnails.h"

#include <optional>
#include <set>
#include <system_error>

#include "images/thumbnail_pool.h"
#include "pages/page_names.h"
#include "site/build_pictures.h"
#include "site/made_pictures.h"
#include "site/reduced_copies.h"
#include "site/section_staging.h"
#include "site/staging_folder.h"

namespace pm {
namespace {

// All or nothing: a single picture the build does not make sends the whole section the ordinary
// way. A section without pictures passes once there is a build to ask.
bool BuildMakesAll(const PublishContext& context, const Section& section, const std::filesystem::path& folder) {
    if (!context.buildPictures) return false;
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        if (!context.buildPictures->Makes(
                {section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i)), BuiltThumbnailWidth(section)}))
            return false;
    }
    return true;
}

void DeletePlainFilesBut(const std::filesystem::path& folder, const std::set<std::string>& kept) {
    for (const auto& file : PlainFiles(folder)) {
        if (kept.contains(file.filename().string())) continue;
        std::error_code ec;
        // The error is dropped: a file that cannot be removed stays, and the run goes on.
        std::filesystem::remove(file, ec);
    }
}

}  // namespace

void MakeSectionThumbnails(PublishContext& context, const Section& section, const std::filesystem::path& folder,
                           OtherFiles others, ReducedCopies* reducedCopies) {
    const int width = BuiltThumbnailWidth(section);
    if (BuildMakesAll(context, section, folder)) {
        if (others == OtherFiles::Delete) DeletePlainFilesBut(folder, {});
        for (std::size_t i = 0; i < section.pictures.size(); ++i) {
            context.buildPictures->Take({section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i)), width});
            context.progress.SetOverallPosition(static_cast<std::int64_t>(i));
            context.StopIfCancelled();
        }
        return;
    }
    // Only a staging folder keeps thumbnails between runs: a local copy gets fresh ones.
    std::optional<MadePictures> made;
    if (IsInsidePreviewFolder(context, folder)) made.emplace(StagingCacheDir(folder) / "thumbnails", folder);
    std::set<std::string> current;
    std::vector<ThumbnailRequest> requests;
    // Requests skip current thumbnails, so their indexes differ from the pictures': with pictures
    // 0 and 2 of four current, request 1 is picture 3.
    std::vector<std::size_t> pictureOf;  // per request
    requests.reserve(section.pictures.size());
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        const std::string name = ThumbnailFileName(static_cast<int>(i));
        if (made && made->Current(name, section.pictures[i], width)) {
            current.insert(name);
            continue;
        }
        if (made) made->Planned(name, section.pictures[i], width);
        requests.push_back({section.pictures[i], folder / name});
        pictureOf.push_back(i);
    }
    // Has to follow the loop, which fills current; any earlier and the thumbnails to keep would be
    // deleted too.
    if (others == OtherFiles::Delete) DeletePlainFilesBut(folder, current);
    Progress& progress = context.progress;
    std::size_t shown = 0;  // the pictures done so far, in order
    const auto showUpTo = [&](std::size_t end) {
        // Also steps over skipped pictures: if picture 2 is the first one made, positions 0, 1 and
        // 2 are set in turn. The bar never moves back.
        for (; shown < end; ++shown) progress.SetOverallPosition(static_cast<std::int64_t>(shown));
    };
    const auto finished = [&](std::size_t index) {
        // Comes before the Cancel check, which may throw: the thumbnail just finished would
        // otherwise be missing from the saved record.
        if (made) made->Made(requests[index].dest.filename().string());
        showUpTo(pictureOf[index] + 1);
        context.StopIfCancelled();
    };
    try {
        if (reducedCopies) {
            std::vector<PictureJob> jobs;
            jobs.reserve(requests.size());
            for (const ThumbnailRequest& request : requests) jobs.push_back({request.source, request.dest, width});
            reducedCopies->Start(std::move(jobs));
            for (std::size_t index = 0; index < requests.size(); ++index) {
                reducedCopies->WaitForFirst(index);
                finished(index);
            }
        } else {
            GenerateThumbnails(width, requests, finished, context.thumbnailThreads);
        }
    } catch (...) {
        // Keeps the record of what was finished before the failure, so that a later run need not
        // start from nothing.
        if (made) made->Save();
        throw;
    }
    if (made) made->Save();
    // Current thumbnails after the last request get no callback, so the bar is brought to its end
    // here.
    showUpTo(section.pictures.size());
}

}  // namespace pm
