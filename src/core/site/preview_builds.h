#pragma once
// Building pages into the application's "preview" folder and opening them in the user's
// web browser. The preview form links each thumbnail to the picture's own file; no
// reduced copies are made. Nothing is deleted from the preview folder.
#include <filesystem>

#include "site/publish_context.h"

namespace pm {

// Builds the current section into "preview" + section name: its thumbnails when they are
// stale, its theme's bar pictures and its pages in preview form. The "preview" folder is
// made when it is missing.
void BuildSectionPreview(PublishContext& context);

// "Preview Section": builds the current section and opens its first page; returns the
// page's path. The caller has stored the views into the section.
std::filesystem::path PreviewSection(PublishContext& context);

// "Preview Album": builds every section in album order (the last stays current), then
// the album index, and opens the index page; returns its path.
std::filesystem::path PreviewAlbum(PublishContext& context);

// "Preview Index": builds the album index page alone and opens it; returns its path.
std::filesystem::path PreviewIndex(PublishContext& context);

// Writes the album index page with its index pictures and bar pictures into folder.
void BuildAlbumIndex(PublishContext& context, const std::filesystem::path& folder);

// Makes the application's "preview" folder when it is missing.
void MakePreviewFolder(const PublishContext& context);

}  // namespace pm
