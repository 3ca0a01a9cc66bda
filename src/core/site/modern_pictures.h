#pragma once
// The pictures a Modern site shows besides the thumbnails (the thumbnails at twice their
// width, the copies for screens), and what its pages say of each photo.
#include <filesystem>
#include <vector>

#include "images/picture_pool.h"
#include "pages/modern_pages.h"
#include "site/publish_context.h"

namespace pm {

// One entry for each picture of section: the sizes planned from the photo's header, its
// name, caption and date taken, and where "full size" leads (the copy beside the pages in site form, the photo
// itself in a preview, nothing for a section that sends thumbnails only).
std::vector<ModernPicture> ModernPicturesOf(const Section& section, bool siteLinks);

// The sizes of each picture of section, from the photos' headers alone.
std::vector<ModernPictureSizes> ModernPictureSizesOf(const Section& section);

// The doubles of the thumbnails and the screen copies of section's pictures into folder.
std::vector<PictureJob> ModernPictureJobs(const Section& section, const std::filesystem::path& folder,
                                          const std::vector<ModernPictureSizes>& sizes);

// The index pictures' sizes, one for each section, and the jobs of their doubles into folder.
std::vector<ModernPictureSizes> ModernIndexPictureSizes(const Album& album);
std::vector<PictureJob> ModernIndexJobs(const Album& album, const std::filesystem::path& folder,
                                        const std::vector<ModernPictureSizes>& sizes);

// Makes the jobs, each collected from the build's pool where it planned it, the others on
// the context's workers; the progress bar is not moved. With onlyMissing, a job whose
// file is there already is left (the staging folder of an earlier run still holds it).
void MakeModernPictures(PublishContext& context, const std::vector<PictureJob>& jobs, bool onlyMissing);

}  // namespace pm
