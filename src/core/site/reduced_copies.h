#pragma once
// The reduced copies of a section's pictures that an upload with "Resize uploaded images"
// sends, kept between uploads in the cache folder kept for the section's staging folder:
// a copy still current for its picture and
// width (made_pictures.h) is not made again, and those that must be made are made ahead
// on worker threads while the upload makes its thumbnails and pages and sends what comes
// before them. The section's thumbnails may be made on the same workers, each from the
// decode that makes the copy of its photo.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "images/picture_pool.h"
#include "site/made_pictures.h"
#include "site/private_temp_folder.h"
#include "site/publish_context.h"

namespace pm {

class ReducedCopies {
public:
    // Plans the copies of section's pictures that are not current, to be made on
    // context.thumbnailThreads workers. Makes the folder for them (FolderFor).
    ReducedCopies(const PublishContext& context, const Section& section, const std::filesystem::path& stagingFolder);
    // Starts no further copy and waits for those in flight; records what was made.
    ~ReducedCopies();
    ReducedCopies(const ReducedCopies&) = delete;
    ReducedCopies& operator=(const ReducedCopies&) = delete;

    // Starts making the copies, after the pictures first (of the same photos, as the
    // staging's thumbnails are), whose decodes the copies share. Once only: later calls,
    // and a Take before any, start nothing more.
    void Start(std::vector<PictureJob> first = {});
    // Returns once picture index of first is written; throws its pm::Error. A copy's
    // failure is met at its Take, not here.
    void WaitForFirst(std::size_t index);

    // The reduced copy of picture index, once it is written; throws its pm::Error.
    std::filesystem::path Take(std::size_t index);

    // The folder the copies of a section staged in stagingFolder are kept in.
    static std::filesystem::path FolderFor(const std::filesystem::path& stagingFolder);

private:
    std::filesystem::path folder_;
    std::optional<PrivateTempFolder> temp_;  // the folder when the cache cannot have one
    std::optional<MadePictures> made_;
    std::vector<std::filesystem::path> copies_;      // per picture
    std::vector<std::optional<std::size_t>> jobOf_;  // per picture: its job, none when current
    std::vector<PictureJob> jobs_;                   // the copies to make
    unsigned threads_;
    std::size_t firstCount_ = 0;  // the jobs the pool makes before the copies
    std::optional<PicturePool> pool_;
};

}  // namespace pm
