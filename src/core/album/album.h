#pragma once
// The album document: album-wide settings and an ordered list of sections.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

class Clock;

// One section. Fields are named by their album-file keys.
struct Section {
    std::string name;
    std::string caption;
    std::string description;   // may hold line breaks ("\n")
    std::string itemForIndex;  // path of the index picture
    std::string themeName;
    int thumbnailsPerPage = 30;    // 1 to 100
    int thumbnailsAcrossPage = 3;  // 1 to 10
    int thumbnailWidth = 200;      // 50 to 600
    bool thumbnailsOnly = false;
    bool resizeImages = false;
    int resizeWidth = 800;
    int resizeHeight = 600;
    bool showPageHeader = false;
    std::string pageHeaderText = "click to see larger image";
    bool showPageFooter = false;
    std::string pageFooterText = "click to see larger image";
    std::vector<std::string> metaTags;  // complete "<meta name=... content=...>" lines
    std::vector<std::string> pictures;  // full paths, in page order
    std::int64_t fileSize = 0;          // 0 = not yet known
    std::string created;
    std::string lastUploaded;
    // In memory only:
    bool thumbnailsStale = false;  // thumbnails must be made again before the next build
    int lastTab = 0;               // tab page shown when the section was last left
};

struct Album {
    std::string name = "default album";
    std::filesystem::path filePath;  // empty until first saved
    std::string websiteUrl;
    std::string ftpHost;
    std::string ftpAlbumRoot;
    std::string ftpUsername;
    std::string ftpPassword;  // in clear in memory; protected in files
    // The stored form of a password that could not be opened (the key is away): written
    // back unchanged while ftpPassword stays empty.
    std::string unopenedFtpPassword;
    std::string homeLink;
    std::string title = "untitled";
    int thumbnailSize = 150;     // 20 to 600
    std::string indexThemeName;  // the index theme
    std::vector<Section> sections;
    bool modified = false;
    int currentSection = -1;  // index into sections; -1 when the root is current

    Section* Current() {
        return currentSection >= 0 && currentSection < static_cast<int>(sections.size()) ? &sections[currentSection]
                                                                                         : nullptr;
    }
    const Section* Current() const { return const_cast<Album*>(this)->Current(); }
};

// The five website details a new album may take from the preferences.
struct WebsiteDetails {
    std::string websiteUrl, ftpHost, ftpUsername, ftpPassword, homeLink;
};

// A new album: the defaults, the first theme as index theme, and the website details
// when given (the "UseDefaultFTP" preference). A new album starts marked modified.
Album NewAlbum(const std::string& firstThemeName, const WebsiteDetails* defaults);

// A new section named name, created today, with the given theme and meta tags.
Section NewSection(const std::string& name, const std::string& themeName, const std::vector<std::string>& metaTags,
                   const Clock& clock);

// Queries.
int PageCount(const Section& section);          // ceil(pictures / thumbnailsperpage), 0 without pictures
int ThumbnailRowWidth(const Section& section);  // A * W + 2 * (A - 1)
int AlbumPictureCount(const Album& album);

// Adds up the sizes of the section's picture files (unreadable ones count 0) and stores
// the total in filesize.
void GetSizeOfFiles(Section& section);

// Section settings brought into their ranges (done when a section is first shown).
void ClampSectionRanges(Section& section);

// Whether name may be typed for a new section: 1 to 24 letters A-Z (either case) or digits.
bool IsValidNewSectionName(const std::string& name);

void AlbumNeedsSaving(Album& album);
void AlbumDoesntNeedSaving(Album& album);

}  // namespace pm
