#pragma once
// The album document: album-wide settings and an ordered list of sections.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

class Clock;

// One section. Fields are named by their album-file keys.
struct TSectionInfo {
    std::string name;
    std::string caption;
    std::string description;   // may hold line breaks ("\n")
    std::string itemforindex;  // path of the index picture
    std::string themeName;
    int thumbnailsperpage = 30;    // 1 to 100
    int thumbnailsacrosspage = 3;  // 1 to 10
    int thumbnailwidth = 200;      // 50 to 600
    bool thumbnailsonly = false;
    bool resizeimages = false;
    int resizewidth = 800;
    int resizeheight = 600;
    bool showpageheader = false;
    std::string pageheadertext = "click to see larger image";
    bool showpagefooter = false;
    std::string pagefootertext = "click to see larger image";
    std::vector<std::string> metatags;  // complete "<meta name=... content=...>" lines
    std::vector<std::string> pictures;  // full paths, in page order
    std::int64_t filesize = 0;          // 0 = not yet known
    std::string created;
    std::string lastuploaded;
    // In memory only:
    bool thumbnailsstale = false;  // thumbnails must be made again before the next build
    int lasttab = 0;               // tab page shown when the section was last left
};

struct TAlbumInfo {
    std::string name = "default album";
    std::filesystem::path filePath;  // empty until first saved
    std::string websiteurl;
    std::string ftphost;
    std::string ftpalbumroot;
    std::string ftpusername;
    std::string ftppassword;  // in clear in memory; protected in files
    std::string homelink;
    std::string title = "untitled";
    int thumbnailsize = 150;  // 20 to 600
    std::string themename;    // the index theme
    std::vector<TSectionInfo> sections;
    bool modified = false;
    int currentSection = -1;  // index into sections; -1 when the root is current

    TSectionInfo* Current() {
        return currentSection >= 0 && currentSection < static_cast<int>(sections.size()) ? &sections[currentSection]
                                                                                        : nullptr;
    }
    const TSectionInfo* Current() const { return const_cast<TAlbumInfo*>(this)->Current(); }
};

// The five website details a new album may take from the preferences.
struct WebsiteDetails {
    std::string websiteurl, ftphost, ftpusername, ftppassword, homelink;
};

// A new album: the defaults, the first theme as index theme, and the website details
// when given (the "UseDefaultFTP" preference). A new album starts marked modified.
TAlbumInfo NewAlbum(const std::string& firstThemeName, const WebsiteDetails* defaults);

// A new section named name, created today, with the given theme and meta tags.
TSectionInfo NewSection(const std::string& name, const std::string& themeName,
                        const std::vector<std::string>& metatags, const Clock& clock);

// Queries.
int PageCount(const TSectionInfo& section);       // ceil(pictures / thumbnailsperpage), 0 without pictures
int ThumbnailRowWidth(const TSectionInfo& section);  // A * W + 2 * (A - 1)
int AlbumPictureCount(const TAlbumInfo& album);

// Adds up the sizes of the section's picture files (unreadable ones count 0) and stores
// the total in filesize.
void GetSizeOfFiles(TSectionInfo& section);

// Section settings brought into their ranges (done when a section is first shown).
void ClampSectionRanges(TSectionInfo& section);

// Whether name may be typed for a new section: 1 to 24 letters A-Z (either case) or digits.
bool IsValidNewSectionName(const std::string& name);

void AlbumNeedsSaving(TAlbumInfo& album);
void AlbumDoesntNeedSaving(TAlbumInfo& album);

}  // namespace pm
