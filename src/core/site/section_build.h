#pragma once
// The one routine that turns the current section into files and, when asked, sends them
// to the album's FTP server.
#include <filesystem>

#include "site/publish_context.h"

namespace pm {

// Builds the current section into folder (its thumbnails when they are stale, its theme's
// bar pictures, its pages in site form) and stamps its lastuploaded. With upload, then
// connects, enters (or makes) the section's folder under the album root and sends every
// plain file of folder and, unless thumbnailsonly is set, every picture as
// "p" + i + ".jpg", reduced to resizewidth when resizeimages is set. A section name that
// is not a single folder name stops it before any folder is touched. Every failure is
// thrown; the connection is closed in every case. The caller has shown the progress.
void UploadCurrentSection(PublishContext& context, const std::filesystem::path& folder, bool upload);

}  // namespace pm
