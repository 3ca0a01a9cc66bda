#pragma once
// The pictures of a whole build made by one pool: every section's thumbnails and picture
// copies and the index pictures are handed to the workers at the start, so that they go
// on with the next section's pictures while this section's pages are written, and no
// processor waits between sections. The steps of the build collect each picture where
// they made it before, in the same order, so pages, progress and errors come as they did.
// The workers write under hidden temporary names beside the final ones; a picture gets
// its final name only when a step collects it. A step that meets a section changed since
// the plan makes its own pictures, and what the pool made for the old one never replaces
// them: it is removed when the build ends.
#include <filesystem>
#include <map>
#include <vector>

#include "images/picture_pool.h"
#include "site/local_build.h"
#include "site/publish_context.h"

namespace pm {

class BuildPictures {
public:
    // Starts making jobs on context.thumbnailThreads workers and stands as
    // context.buildPictures until it goes; then it starts no further picture, waits for
    // those in flight and removes what was made and not collected. The folders of the
    // jobs must exist. Of jobs with the same dest only the first is made.
    BuildPictures(PublishContext& context, std::vector<PictureJob> jobs);
    ~BuildPictures();
    BuildPictures(const BuildPictures&) = delete;
    BuildPictures& operator=(const BuildPictures&) = delete;

    // Whether the pool makes exactly this picture (the same source, work and width) and
    // it has not been collected yet.
    bool Makes(const PictureJob& job) const;
    // When Makes(job): returns once that picture is written under job.dest, and true;
    // throws its error, naming job.dest. Otherwise false, and the caller makes it.
    bool Take(const PictureJob& job);

private:
    std::vector<PictureJob> Plan(std::vector<PictureJob> jobs);

    PublishContext& context_;
    BuildPictures* previous_;
    std::vector<std::filesystem::path> finals_;  // per pool job: the name it is collected under
    std::vector<bool> taken_;
    std::map<std::filesystem::path, std::size_t> byDest_;  // final name to pool job
    PicturePool pool_;
};

// How the pictures of a build are copied beside its pages: without their location when
// context.removeLocation asks for it, else byte for byte.
PictureWork PictureCopyWork(const PublishContext& context);

// The pictures of a local build: for every chosen section its thumbnails, then the copies
// of its pictures, into its folder under the location; then the index pictures when the
// index is built, up to the first section that has none. Makes the sections' folders. A
// section folder inside the preview folder is left out: its build empties it first.
std::vector<PictureJob> PlanLocalBuildPictures(const PublishContext& context, const LocalBuildRequest& request);

}  // namespace pm
