/*
 * Turns a section's pictures into one batch of thumbnail requests, whose callback moves the
 * progress and lets a cancel request end the batch.
 */
#include "publish/section_thumbnails.h"

#include "images/thumbnail_pool.h"
#include "pages/page_names.h"

namespace pm {

void MakeSectionThumbnails(PublishContext& context, const Section& section, const std::filesystem::path& folder) {
    std::vector<ThumbnailRequest> requests;
    requests.reserve(section.pictures.size());
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        // The file name comes from the position, counted from 0, so moving a picture within the
        // section changes its thumbnail's name.
        requests.push_back({section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i))});
    }
    Progress& progress = context.progress;
    GenerateThumbnails(
        section.thumbnailWidth, requests,
        [&progress, &context](std::size_t index) {
            progress.SetPreviewPosition(static_cast<std::int64_t>(index));
            context.StopIfCancelled();
        },
        context.thumbnailThreads);
}

}  // namespace pm
