/*
 * Creates albums and sections with their starting values and answers small questions about them,
 * such as page counts, row widths and name checks. The functions work on the plain structs passed
 * in and keep no state between calls. Only NewAlbum and the two saving functions touch the
 * modified flag, so a caller that changes a section through the others marks the album itself.
 */
#include "album/album.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/file_io.h"

namespace pm {

Album NewAlbum(const std::string& firstThemeName, const WebsiteDetails* defaults) {
    Album album;
    album.indexThemeName = firstThemeName;
    if (defaults) {
        album.websiteUrl = defaults->websiteUrl;
        album.ftpHost = defaults->ftpHost;
        album.ftpUsername = defaults->ftpUsername;
        album.ftpPassword = defaults->ftpPassword;
        album.homeLink = defaults->homeLink;
        album.connection = defaults->connection;
    }
    album.modified = true;
    return album;
}

Section NewSection(const std::string& name, const std::string& themeName, const std::vector<std::string>& metatags,
                   const Clock& clock) {
    Section section;
    section.name = name;
    section.themeName = themeName;
    section.metaTags = metatags;
    section.created = ShortDateText(clock.Now());
    return section;
}

const std::string& PictureCaption(const std::vector<std::string>& captions, std::size_t n) {
    // Static, so that the returned reference stays valid; a caption found is a reference into
    // captions and lives only as long as that entry.
    static const std::string kNone;
    return n < captions.size() ? captions[n] : kNone;
}

int PageCount(const Section& section) {
    int n = static_cast<int>(section.pictures.size());
    int p = std::max(1, section.thumbnailsPerPage);
    // At 30 per page, 30 pictures give 29 / 30 + 1 = 1 page and 31 give 2. p is at least 1, which
    // rules out dividing by zero.
    return n == 0 ? 0 : (n - 1) / p + 1;  // n + p - 1 could pass the largest int
}

int ThumbnailRowWidth(const Section& section) {
    int a = section.thumbnailsAcrossPage;
    // Three thumbnails of 200 give 600 plus two gaps of 2: 604.
    return a * section.thumbnailWidth + 2 * (a - 1);
}

int AlbumPictureCount(const Album& album) {
    int total = 0;
    for (const auto& s : album.sections) total += static_cast<int>(s.pictures.size());
    return total;
}

void GetSizeOfFiles(Section& section) {
    std::int64_t total = 0;
    for (const auto& p : section.pictures) total += static_cast<std::int64_t>(FileSize(p).value_or(0));
    section.fileSize = total;
}

void ClampSectionRanges(Section& section) {
    section.thumbnailsPerPage = kThumbnailsPerPageRange.Clamp(section.thumbnailsPerPage);
    section.thumbnailsAcrossPage = kThumbnailsAcrossRange.Clamp(section.thumbnailsAcrossPage);
    section.thumbnailWidth = kThumbnailWidthRange.Clamp(section.thumbnailWidth);
}

bool IsValidNewSectionName(const std::string& name) {
    if (name.empty() || name.size() > 24) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Compares plain ranges, so the locale plays no part and the bytes of accented UTF-8
        // letters are refused.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void AlbumNeedsSaving(Album& album) { album.modified = true; }
void AlbumDoesntNeedSaving(Album& album) { album.modified = false; }

}  // namespace pm
