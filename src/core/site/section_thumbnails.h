#pragma once
// A section's thumbnails, made by several threads at once.
#include <filesystem>

#include "site/publish_context.h"

namespace pm {

// Makes the thumbnail of every picture of section into folder (i + "-t.jpg", at the
// section's thumbnailwidth), moving the overall bar to i as picture i is done, in
// picture order. The first failure in picture order is thrown; thumbnails made stay.
void MakeSectionThumbnails(PublishContext& context, const Section& section, const std::filesystem::path& folder);

}  // namespace pm
