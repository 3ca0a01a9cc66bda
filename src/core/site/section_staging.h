#pragma once
// The steps that put a section's files into a folder, shared by the preview, the upload
// staging and the local build: the folder, the thumbnails and the pages.
#include <filesystem>
#include <vector>

#include "site/publish_context.h"

namespace pm {

class ReducedCopies;

// Makes folder when it is missing (one level: the folder above must exist). Throws
// pm::Error naming the folder when it cannot be made.
void MakeSectionFolder(const std::filesystem::path& folder);

// The section's thumbnails into folder, when its thumbnailsstale is set; the flag is
// cleared once all are made. Sets the "File:" line and the overall bar first.
// emptyFolderFirst deletes the folder's plain files before the thumbnails are made.
// reducedCopies, when the upload sends some, is started: with the thumbnails to make
// first, from the same decodes (section_thumbnails.h).
void StageThumbnails(PublishContext& context, Section& section, const std::filesystem::path& folder,
                     bool emptyFolderFirst, ReducedCopies* reducedCopies = nullptr);

// The section's pages into folder, in site form (thumbnails link to "p" + i + ".jpg")
// or preview form (to the pictures' own files). Sets the "File:" line and the bar first.
void StagePages(PublishContext& context, const Section& section, const std::filesystem::path& folder, bool siteLinks);

// The overall bar's range for a phase over the section's pictures: 0 to N - 1, not below 0.
std::int64_t PictureBarMaximum(const Section& section);

// Empties the section's staging folder after the user stopped a run that had partly
// filled it: half a set of thumbnails and pages is worth nothing, so the section's
// thumbnails are stale again and the next run makes everything afresh.
void EmptyCancelledStaging(Section& section, const std::filesystem::path& folder);

// Throws pm::Error, before anything is written or removed, when a file that staging
// sections (and the index, when index is set) in the preview folder writes or removes is
// one of the album's pictures.
void RefuseStagingOverPictures(const PublishContext& context, const std::vector<const Section*>& sections, bool index);

// Whether folder lies inside the application's preview folder.
bool IsInsidePreviewFolder(const PublishContext& context, const std::filesystem::path& folder);

}  // namespace pm
