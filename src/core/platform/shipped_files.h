#pragma once
// The read-only files shipped in the application folder that the programs open by name.
// Paths are relative to the application folder, with "/" between their parts.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// Files the programs open by name.
inline constexpr std::string_view kNoImagePicture = "data/noimage.bmp";             // a section without picture preview
inline constexpr std::string_view kNoIndexImagePicture = "data/noimageindex.bmp";   // a section without index picture
inline constexpr std::string_view kImageNotFoundPicture = "data/noimagefound.bmp";  // a picture whose file is gone
inline constexpr std::string_view kBigNoImagePicture = "data/bignoimage.bmp";       // the picture viewer's placeholder
inline constexpr std::string_view kFtpTestPicture = "data/ftptest.bmp";             // sent by the connection test
inline constexpr std::string_view kTipsFolder = "data/tips";
inline constexpr std::string_view kHelpFolder = "help";

// The tip pages in "data/tips", by the occasion that shows them (0 to 5).
inline constexpr const char* kTipNeedFtp = "tip_needftp.htm";
inline constexpr const char* kTipNew = "tip_new.htm";
inline constexpr const char* kTipAdd = "tip_add.htm";
inline constexpr const char* kTipChecklist = "tip_checklist.htm";
inline constexpr const char* kTipAddedImages = "tip_addedimages.htm";
inline constexpr const char* kTipThumbnailsOnly = "tip_thumbnailsonly.htm";

// The theme preview's sample picture n (1 to 3), "data/itp" + n + ".jpg".
std::string IndexPreviewPicture(int n);

// A shipped file's full path: the application folder + its relative path.
std::filesystem::path ShippedPath(std::string_view relative);

// One entry of the help window's "-- Navigate --" list: its caption and its page in "help".
struct HelpPageEntry {
    std::string_view caption;
    std::string_view file;
};

// The help window's page list after its title entry, in list order.
const std::vector<HelpPageEntry>& HelpWindowPages();

// The theme editor's help window's page list after its title entry; files relative to "help".
const std::vector<HelpPageEntry>& EditorHelpPages();

// The tip pages in "data/tips", in occasion order.
const std::vector<std::string_view>& TipPages();

// Every file above and the placeholders, the connection test file, the index preview
// pictures, the welcome page's pictures and "samples.htm": each once, relative paths.
std::vector<std::string_view> ShippedFiles();

}  // namespace pm
