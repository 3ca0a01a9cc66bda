#include "album/album.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/file_io.h"

namespace pm {

TAlbumInfo NewAlbum(const std::string& firstThemeName, const WebsiteDetails* defaults) {
    TAlbumInfo album;
    album.themename = firstThemeName;
    if (defaults) {
        album.websiteurl = defaults->websiteurl;
        album.ftphost = defaults->ftphost;
        album.ftpusername = defaults->ftpusername;
        album.ftppassword = defaults->ftppassword;
        album.homelink = defaults->homelink;
    }
    album.modified = true;
    return album;
}

TSectionInfo NewSection(const std::string& name, const std::string& themeName,
                        const std::vector<std::string>& metatags, const Clock& clock) {
    TSectionInfo section;
    section.name = name;
    section.themeName = themeName;
    section.metatags = metatags;
    section.created = ShortDateText(clock.Now());
    return section;
}

int PageCount(const TSectionInfo& section) {
    int n = static_cast<int>(section.pictures.size());
    int p = std::max(1, section.thumbnailsperpage);
    return n == 0 ? 0 : (n + p - 1) / p;
}

int ThumbnailRowWidth(const TSectionInfo& section) {
    int a = section.thumbnailsacrosspage;
    return a * section.thumbnailwidth + 2 * (a - 1);
}

int AlbumPictureCount(const TAlbumInfo& album) {
    int total = 0;
    for (const auto& s : album.sections) total += static_cast<int>(s.pictures.size());
    return total;
}

void GetSizeOfFiles(TSectionInfo& section) {
    std::int64_t total = 0;
    for (const auto& p : section.pictures) total += static_cast<std::int64_t>(FileSize(p).value_or(0));
    section.filesize = total;
}

void ClampSectionRanges(TSectionInfo& section) {
    section.thumbnailsperpage = std::clamp(section.thumbnailsperpage, 1, 100);
    section.thumbnailsacrosspage = std::clamp(section.thumbnailsacrosspage, 1, 10);
    section.thumbnailwidth = std::clamp(section.thumbnailwidth, 50, 600);
}

bool IsValidNewSectionName(const std::string& name) {
    if (name.empty() || name.size() > 24) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void AlbumNeedsSaving(TAlbumInfo& album) { album.modified = true; }
void AlbumDoesntNeedSaving(TAlbumInfo& album) { album.modified = false; }

}  // namespace pm
