#pragma once
// The album index page: the album title, a navigation bar, and one block per section
// with its index picture and description, both linking to the section's first page.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "album/album.h"
#include "theme/theme_data.h"

namespace pm {

// Makes the index picture of one section: the picture at source scaled to width pixels
// wide, written to dest. Throws pm::Error when source cannot be read as a JPEG.
using IndexPictureMaker =
    std::function<void(int width, const std::filesystem::path& source, const std::filesystem::path& dest)>;

// The lines of the index page of album in indexTheme (the album's index theme, resolved).
std::vector<std::string> AlbumIndexLines(const Album& album, const Theme& indexTheme);

// Writes the index page itself to pageFile. Throws pm::Error when it cannot be written.
void GenerateIndexThemePreview(const Album& album, const Theme& indexTheme, const std::filesystem::path& pageFile);

// Writes into folder the index theme's bar pictures and "idx" + n + ".jpg" for every
// section n, as GenerateAlbumIndex does, without the page.
void GenerateIndexPictures(const Album& album, const Theme& indexTheme, const std::filesystem::path& folder,
                           const IndexPictureMaker& makeIndexPicture);

// Writes into folder the index theme's bar pictures, "idx" + n + ".jpg" for every
// section n (made afresh every time by makeIndexPicture at the album's thumbnailsize),
// and then "index.html". A section whose index picture cannot be made stops it there
// with that error: the pictures made so far stay, and an earlier "index.html" is kept.
void GenerateAlbumIndex(const Album& album, const Theme& indexTheme, const std::filesystem::path& folder,
                        const IndexPictureMaker& makeIndexPicture);

// The same with the index pictures made by GenerateThumbnail.
void GenerateAlbumIndex(const Album& album, const Theme& indexTheme, const std::filesystem::path& folder);

}  // namespace pm
