#include "site/section_thumbnails.h"

#include "images/thumbnail_pool.h"
#include "pages/page_names.h"
#include "site/build_pictures.h"

namespace pm {
namespace {

bool BuildMakesAll(const PublishContext& context, const Section& section, const std::filesystem::path& folder) {
    if (!context.buildPictures) return false;
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        if (!context.buildPictures->Makes(
                {section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i)), BuiltThumbnailWidth(section)}))
            return false;
    }
    return true;
}

}  // namespace

void MakeSectionThumbnails(PublishContext& context, const Section& section, const std::filesystem::path& folder) {
    if (BuildMakesAll(context, section, folder)) {
        for (std::size_t i = 0; i < section.pictures.size(); ++i) {
            context.buildPictures->Take(
                {section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i)), BuiltThumbnailWidth(section)});
            context.progress.SetOverallPosition(static_cast<std::int64_t>(i));
            context.StopIfCancelled();
        }
        return;
    }
    std::vector<ThumbnailRequest> requests;
    requests.reserve(section.pictures.size());
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        requests.push_back({section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i))});
    }
    Progress& progress = context.progress;
    GenerateThumbnails(
        BuiltThumbnailWidth(section), requests,
        [&progress, &context](std::size_t index) {
            progress.SetOverallPosition(static_cast<std::int64_t>(index));
            context.StopIfCancelled();
        },
        context.thumbnailThreads);
}

}  // namespace pm
