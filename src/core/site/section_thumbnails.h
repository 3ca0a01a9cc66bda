#pragma once
// A section's thumbnails, made by several threads at once.
#include <filesystem>

#include "site/publish_context.h"

namespace pm {

class ReducedCopies;

// What becomes of the folder's other files before the thumbnails are made.
enum class OtherFiles { Keep, Delete };

// Makes the thumbnail of every picture of section into folder (i + "-t.jpg", at the
// section's thumbnailwidth), moving the overall bar to i as picture i is done, in
// picture order. In a staging folder (inside the preview folder) a thumbnail the record
// kept for it (made_pictures.h) shows current is kept as it is, and the record is brought up to date;
// elsewhere every thumbnail is made afresh. OtherFiles::Delete removes the folder's other
// plain files first. The first failure in picture order is thrown; thumbnails made stay.
// With reducedCopies, not started yet, the thumbnails are made on its workers, each from
// the decode that makes the reduced copy of its photo, and the copies then follow.
void MakeSectionThumbnails(PublishContext& context, const Section& section, const std::filesystem::path& folder,
                           OtherFiles others = OtherFiles::Keep, ReducedCopies* reducedCopies = nullptr);

}  // namespace pm
