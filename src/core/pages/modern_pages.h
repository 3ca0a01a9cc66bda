#pragma once
// The Modern page set: HTML5 pages in UTF-8 that fit any screen. A section's pages hold a
// grid of thumbnails that reflows (at most the section's "across" columns), each linking to
// a page of its own picture with previous, next and the way back; the album index holds a
// card per section. Everything works without scripts; modern.js adds keys, swipe,
// preloading and a slideshow. Texts typed by the user or read from photos are escaped, so
// the pages stay valid whatever they hold.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "album/album.h"
#include "pages/modern_sizes.h"
#include "pages/modern_words.h"
#include "pages/section_paging.h"
#include "theme/theme_data.h"

namespace pm {

// What the pages show of one picture besides its pixels.
struct ModernPicture {
    ModernPictureSizes sizes;
    std::string caption;    // the picture's own caption; empty for none
    std::string dateTaken;  // as it is shown; empty for none
    std::string fileStem;   // the photo's file name without its extension
    // Where "full size" leads: the copy beside the pages, or the photo on the disk in a
    // preview; empty for a section that sends thumbnails only.
    std::string fullSizeAddress;
};

struct ModernSectionSource {
    const Section& section;
    const Theme& theme;
    std::string_view homeLink;
    const ModernWords& words;
    const std::vector<ModernPicture>& pictures;  // one for each of section.pictures
};

std::vector<std::string> ModernSectionPageLines(const ModernSectionSource& source, const PageSpan& span);
// The page of picture i; none for a section that sends thumbnails only.
std::vector<std::string> ModernViewerPageLines(const ModernSectionSource& source, int i);

// Writes every page of the section (its thumbnail pages, a page per picture unless it sends
// thumbnails only) and the style sheet and script into folder; returns the thumbnail pages.
std::vector<std::filesystem::path> GenerateModernSectionPages(const ModernSectionSource& source,
                                                              const std::filesystem::path& folder);

// The album index: a card per section with its index picture (sizes per section, in order).
std::vector<std::string> ModernAlbumIndexLines(const Album& album, const Theme& indexTheme, const ModernWords& words,
                                               const std::vector<ModernPictureSizes>& indexPictures);

// modern.css and modern.js, into folder.
void WriteModernAssets(const std::filesystem::path& folder);

}  // namespace pm
