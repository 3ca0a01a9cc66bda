#pragma once
// What the views of the current section show: their working copy of the section while it
// is shown. The window copies this value into its widgets and back; the editing
// operations work on it and on the album (album_editing.h).
#include <filesystem>
#include <string>
#include <vector>

#include "album/album.h"

namespace pm {

struct SectionViews {
    // Picture List tab
    std::vector<std::string> pictures;  // the picture list, in order
    // Per entry of pictures its caption (empty for none); as long as pictures.
    std::vector<std::string> pictureCaptions;
    // Per entry of pictures: why it is no readable JPEG file ("... is not a picture"), or
    // empty. The list marks such entries; they stay in it, as the user picked them.
    std::vector<std::string> pictureFaults;
    int highlightedPicture = -1;  // at most one entry; -1 for none
    bool indexImageButtonEnabled = false;
    std::filesystem::path picturePreview;  // file shown by the picture preview
    std::filesystem::path indexPreview;    // file shown by the index picture preview
    // "Info" box and "With current settings..." box (NotePicturesChanged)
    int imagesCount = 0;
    std::string sizeText = "0 bytes";
    int pagesCount = 0;
    int rowWidth = kNewThumbnailsAcross * kNewThumbnailWidth + 2 * (kNewThumbnailsAcross - 1);
    // Theme tab: the selected entry of the section theme list (its catalogue index), -1 for none
    int themeIndex = -1;
    // Section tab, Details
    std::string caption;
    std::string description;
    std::string itemForIndex;  // the index picture edit
    bool showPageHeader = false;
    std::string pageHeaderText = kNewPageText;
    bool showPageFooter = false;
    std::string pageFooterText = kNewPageText;
    // Section tab, Thumbnails
    int thumbnailsPerPage = kNewThumbnailsPerPage;
    int thumbnailsAcrossPage = kNewThumbnailsAcross;
    int thumbnailWidth = kNewThumbnailWidth;
    bool thumbnailsOnly = false;
    // Section tab, Pictures: the size edits hold text as typed
    bool resizeImages = false;
    std::string resizeWidth = std::to_string(kNewResizeWidth);
    std::string resizeHeight = std::to_string(kNewResizeHeight);
    // Section tab, Advanced
    std::vector<std::string> metaTags;
    int highlightedMetaTag = -1;
    // The tab page the main window shows (0 Picture List ... 4 Welcome)
    int shownTab = 0;
};

// The tab pages of the main window, by number.
enum TabPage : int { kTabPictureList = 0, kTabTheme = 1, kTabSection = 2, kTabAlbum = 3, kTabWelcome = 4 };

}  // namespace pm
