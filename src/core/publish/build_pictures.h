#pragma once
// The pictures of a whole build made by one pool: every section's thumbnails and the
// index pictures are handed to the workers at the start, so that they go on with the
// next section's pictures while this section's pages are written, and no processor
// waits between sections. The steps of the build collect each picture where they made
// it before, in the same order, so pages, progress and errors come as they did.
#include <filesystem>
#include <map>
#include <vector>

#include "images/picture_pool.h"
#include "publish/local_build.h"
#include "publish/publish_context.h"

namespace pm {

class BuildPictures {
public:
    // Starts making jobs on context.thumbnailThreads workers and stands as
    // context.buildPictures until it goes; then it starts no further picture and waits for
    // those in flight. The folders of the jobs must exist.
    BuildPictures(PublishContext& context, std::vector<PictureJob> jobs);
    ~BuildPictures();
    BuildPictures(const BuildPictures&) = delete;
    BuildPictures& operator=(const BuildPictures&) = delete;

    // Whether the pool makes exactly this picture (the same source at the same width).
    bool Makes(const PictureJob& job) const;
    // Returns once that picture is written; throws its error. Only for a job Makes accepts.
    void Wait(const PictureJob& job);

private:
    PublishContext& context_;
    BuildPictures* previous_;
    PicturePool pool_;
    std::map<std::filesystem::path, std::size_t> byDest_;
};

// The pictures of a local build: the thumbnails of every chosen section into its folder
// under the location, then the index pictures when the index is built, up to the first
// section that has none. Makes the sections' folders. A section folder inside the
// preview folder is left out: its build empties it first.
std::vector<PictureJob> PlanLocalBuildPictures(const PublishContext& context, const LocalBuildRequest& request);

}  // namespace pm
