#pragma once
// The album document: album-wide settings and an ordered list of sections.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "album/connection_kind.h"

namespace pm {

class Clock;

// A range of whole numbers, both ends included.
struct IntRange {
    int low;
    int high;
    constexpr int Clamp(int value) const { return value < low ? low : value > high ? high : value; }
};

// The ranges of the settings the windows set with spin boxes. A value out of its range
// read from a file is brought to the nearer end when its section is shown.
inline constexpr IntRange kThumbnailsPerPageRange{1, 100};
inline constexpr IntRange kThumbnailsAcrossRange{1, 10};
inline constexpr IntRange kThumbnailWidthRange{50, 600};
inline constexpr IntRange kIndexThumbnailSizeRange{20, 600};  // the album's thumbnailsize

// What a new section starts with (the album file's reader has fallbacks of its own for
// keys that are missing: album_file.cpp).
inline constexpr int kNewThumbnailsPerPage = 30;
inline constexpr int kNewThumbnailsAcross = 3;
inline constexpr int kNewThumbnailWidth = 200;
inline constexpr int kNewResizeWidth = 800;
inline constexpr int kNewResizeHeight = 600;
inline constexpr const char* kNewPageText = "click to see larger image";  // header and footer
// What a new album starts with.
inline constexpr const char* kNewAlbumName = "default album";
inline constexpr const char* kNewAlbumTitle = "untitled";
inline constexpr int kNewIndexThumbnailSize = 150;

// One section. Fields are named by their album-file keys.
struct Section {
    std::string name;
    std::string caption;
    std::string description;   // may hold line breaks ("\n")
    std::string itemForIndex;  // path of the index picture
    std::string themeName;
    int thumbnailsPerPage = kNewThumbnailsPerPage;    // kThumbnailsPerPageRange
    int thumbnailsAcrossPage = kNewThumbnailsAcross;  // kThumbnailsAcrossRange
    int thumbnailWidth = kNewThumbnailWidth;          // kThumbnailWidthRange
    bool thumbnailsOnly = false;
    bool resizeImages = false;
    int resizeWidth = kNewResizeWidth;
    int resizeHeight = kNewResizeHeight;
    bool showPageHeader = false;
    std::string pageHeaderText = kNewPageText;
    bool showPageFooter = false;
    std::string pageFooterText = kNewPageText;
    std::vector<std::string> metaTags;  // complete "<meta name=... content=...>" lines
    std::vector<std::string> pictures;  // full paths, in page order
    // Per entry of pictures its caption, on one line; empty for none. May be shorter than
    // pictures: a picture past its end has no caption (PictureCaption).
    std::vector<std::string> pictureCaptions;
    std::int64_t fileSize = 0;  // 0 = not yet known
    std::string created;
    std::string lastUploaded;
    // In memory only:
    bool thumbnailsStale = false;  // thumbnails must be made again before the next build
    int lastTab = 0;               // tab page shown when the section was last left
};

// The page set an album's sites are made in: Classic, the listed pages, is every album's
// unless the user chooses Modern (HTML5 pages that fit phones, a page per picture).
enum class PageStyle { Classic, Modern };

struct Album {
    std::string name = kNewAlbumName;
    std::filesystem::path filePath;  // empty until first saved
    std::string websiteUrl;
    std::string ftpHost;
    // Absent from a file, and in every album made before the setting: plain FTP.
    ConnectionKind connection = ConnectionKind::Ftp;
    // The server's port when the user gave one; 0: the connection's usual port.
    int ftpPort = 0;
    std::string ftpAlbumRoot;
    std::string ftpUsername;
    std::string ftpPassword;  // in clear in memory; protected in files
    // The stored form of a password that could not be opened (the key is away): written
    // back unchanged while ftpPassword stays empty.
    std::string unopenedFtpPassword;
    std::string homeLink;
    // "Send only changed files": an upload sends only what differs from what this user
    // sent to the same server, login and folder before (publish/changed_files.h).
    bool sendChangedOnly = false;
    PageStyle pageStyle = PageStyle::Classic;
    // "Remove files the album no longer has": after a complete upload, files the records say
    // were sent to a folder and that the album no longer makes are deleted there.
    bool removeStaleFiles = false;
    std::string title = kNewAlbumTitle;
    int thumbnailSize = kNewIndexThumbnailSize;  // kIndexThumbnailSizeRange
    std::string indexThemeName;                  // the index theme
    std::vector<Section> sections;
    bool modified = false;
    int currentSection = -1;  // index into sections; -1 when the root is current

    Section* Current() {
        return currentSection >= 0 && currentSection < static_cast<int>(sections.size()) ? &sections[currentSection]
                                                                                         : nullptr;
    }
    const Section* Current() const { return const_cast<Album*>(this)->Current(); }
};

// The website details a new album may take from the preferences.
struct WebsiteDetails {
    std::string websiteUrl, ftpHost, ftpUsername, ftpPassword, homeLink;
    ConnectionKind connection = ConnectionKind::Ftp;
};

// A new album: the defaults, the first theme as index theme, and the website details
// when given (the "UseDefaultFTP" preference). A new album starts marked modified.
Album NewAlbum(const std::string& firstThemeName, const WebsiteDetails* defaults);

// A new section named name, created today, with the given theme and meta tags.
Section NewSection(const std::string& name, const std::string& themeName, const std::vector<std::string>& metaTags,
                   const Clock& clock);

// The caption of picture n of a section's captions (Section::pictureCaptions): empty when
// it has none.
const std::string& PictureCaption(const std::vector<std::string>& captions, std::size_t n);

// Queries.
int PageCount(const Section& section);          // ceil(pictures / thumbnailsperpage), 0 without pictures
int ThumbnailRowWidth(const Section& section);  // A * W + 2 * (A - 1)
int AlbumPictureCount(const Album& album);

// Adds up the sizes of the section's picture files (unreadable ones count 0) and stores
// the total in filesize.
void GetSizeOfFiles(Section& section);

// Section settings brought into their ranges (done when a section is first shown).
void ClampSectionRanges(Section& section);

// The width a build makes the section's thumbnails at: its own, brought into its range as
// showing the section brings it, so that the pictures a build plans before it shows a
// section are the ones it then makes.
inline int BuiltThumbnailWidth(const Section& section) { return kThumbnailWidthRange.Clamp(section.thumbnailWidth); }

// Whether name may be typed for a new section: 1 to 24 letters A-Z (either case) or digits.
bool IsValidNewSectionName(const std::string& name);

void AlbumNeedsSaving(Album& album);
void AlbumDoesntNeedSaving(Album& album);

}  // namespace pm
