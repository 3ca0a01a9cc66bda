#pragma once
// The thumbnail pages of one section, in preview form (thumbnails link to the pictures
// on the local disk) or site form (to the copies "p" + i + ".jpg" beside the pages).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "album/album.h"
#include "pages/section_paging.h"
#include "theme/theme_data.h"

namespace pm {

// What one page of a section is made from: the section, its theme (already resolved)
// and the album's home link.
struct SectionPageSource {
    const Section& section;
    const Theme& theme;
    std::string_view homeLink;
};

// The lines of one page, before they are written.
std::vector<std::string> SectionPageLines(const SectionPageSource& source, const PageSpan& span, bool siteLinks,
                                          bool thumbnailsOnly);

// Writes one page of the section to pageFile. Throws pm::Error when it cannot be written.
void GeneratePage(const SectionPageSource& source, const PageSpan& span, const std::filesystem::path& pageFile,
                  bool siteLinks, bool thumbnailsOnly);

// Writes every page of the section into folder and returns their paths in page order.
// Pages left from an earlier build with more pages stay as they are. The theme's bar
// pictures (CopyThemeGraphics) and the thumbnails are the caller's to put beside them.
std::vector<std::filesystem::path> GenerateSectionPages(const SectionPageSource& source,
                                                        const std::filesystem::path& folder, bool siteLinks);

}  // namespace pm
