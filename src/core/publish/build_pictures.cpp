/*
 * Plans the pictures of a local build as a list of jobs and runs them on a worker pool that the
 * build steps reach through the context. Jobs are looked up by destination path: a step asks Makes
 * whether the pool has its picture and, if so, calls Wait for it.
 */
#include "publish/build_pictures.h"

#include "pages/page_names.h"
#include "publish/section_staging.h"

namespace pm {

BuildPictures::BuildPictures(PublishContext& context, std::vector<PictureJob> jobs)
    : context_(context), previous_(context.buildPictures), pool_(std::move(jobs), context.thumbnailThreads) {
    // emplace keeps the first entry, so a destination listed twice leads to its first job.
    for (std::size_t i = 0; i < pool_.size(); ++i) byDest_.emplace(pool_.job(i).dest, i);
    // Done last, so the context points here only once the pool and the map are complete.
    context_.buildPictures = this;
}

// This body runs before the members are destroyed, so the context no longer points here while
// pool_ shuts down.
BuildPictures::~BuildPictures() { context_.buildPictures = previous_; }

// The destination alone is not enough: a job for the same file from another source or at another
// width is refused.
bool BuildPictures::Makes(const PictureJob& job) const {
    const auto found = byDest_.find(job.dest);
    if (found == byDest_.end()) return false;
    const PictureJob& planned = pool_.job(found->second);
    return planned.source == job.source && planned.width == job.width;
}

void BuildPictures::Wait(const PictureJob& job) { pool_.Wait(byDest_.at(job.dest)); }

std::vector<PictureJob> PlanLocalBuildPictures(const PublishContext& context, const LocalBuildRequest& request) {
    const Album& album = context.album;
    const std::filesystem::path location = request.location;
    std::vector<PictureJob> jobs;
    // The shorter of the two lists sets the end, so a name without a flag is not built.
    for (std::size_t i = 0; i < request.sectionNames.size() && i < request.buildFlags.size(); ++i) {
        if (!request.buildFlags[i]) continue;
        // The section the build takes for this item: the one at its place when the name
        // matches, else the first of that name.
        const Section* section = nullptr;
        if (i < album.sections.size() && album.sections[i].name == request.sectionNames[i]) {
            section = &album.sections[i];
        } else {
            for (const Section& s : album.sections)
                if (s.name == request.sectionNames[i] && !section) section = &s;
        }
        if (!section) continue;
        const auto folder = location / section->name;
        if (IsInsidePreviewFolder(context, folder)) continue;
        MakeSectionFolder(folder);
        for (std::size_t p = 0; p < section->pictures.size(); ++p)
            jobs.push_back(
                {section->pictures[p], folder / ThumbnailFileName(static_cast<int>(p)), BuiltThumbnailWidth(*section)});
    }
    if (request.buildIndex) {
        // Numbers follow on without gaps because the loop ends at the first section without a
        // picture: with pictures in sections 1, 2 and 4, only numbers 1 and 2 are planned.
        int n = 1;
        for (const Section& section : album.sections) {
            if (section.itemForIndex.empty()) break;
            jobs.push_back({section.itemForIndex, location / IndexPictureFileName(n++), album.thumbnailSize});
        }
    }
    return jobs;
}

}  // namespace pm
