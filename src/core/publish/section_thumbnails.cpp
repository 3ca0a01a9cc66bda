#include "publish/section_thumbnails.h"

#include "images/thumbnail.h"
#include "pages/page_names.h"

namespace pm {

void MakeSectionThumbnails(PublishContext& context, const TSectionInfo& section, const std::filesystem::path& folder) {
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        GenerateThumbnail(section.thumbnailwidth, section.pictures[i], folder / ThumbnailFileName(static_cast<int>(i)));
        context.progress.SetPreviewPosition(static_cast<std::int64_t>(i));
    }
}

}  // namespace pm
