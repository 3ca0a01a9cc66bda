/*
 * Works out which paths a section build or an album index build may write, and throws when one of
 * them is already a picture of the album. The two list makers only put names together from the
 * section or album and the style, without looking at the disk. The check then compares files by
 * device and inode, so it protects the photos only if it runs before the build's first write.
 */
#include "site/source_pictures_guard.h"

#include <sys/stat.h>

#include <set>
#include <utility>

#include "pages/page_names.h"
#include "platform/error.h"

namespace pm {
namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// The file at path, after every symbolic link; false when there is none.
bool IdentityOf(const std::filesystem::path& path, FileIdentity& identity) {
    struct stat info {};
    // Any failure of stat counts as no file, and identity then keeps its earlier value, so the
    // result must be tested before identity is used.
    if (::stat(path.c_str(), &info) != 0) return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

constexpr int kThemePictures = 3;

}  // namespace

std::vector<std::filesystem::path> SectionBuildFiles(const Section& section, const std::filesystem::path& folder,
                                                     bool copies, PageStyle style) {
    const int pictures = static_cast<int>(section.pictures.size());
    const bool modern = style == PageStyle::Modern;
    std::vector<std::filesystem::path> files;
    // At least one page, at most one a picture, whatever the count per page.
    for (int k = 1; k <= std::max(1, pictures); ++k) files.push_back(folder / PageFileName(k));
    // Pictures count from 0 and pages from 1: three pictures give pages 1 to 3 here, but
    // thumbnails 0 to 2.
    for (int i = 0; i < pictures; ++i) {
        files.push_back(folder / ThumbnailFileName(i));
        if (copies) files.push_back(folder / SitePictureFileName(i));
        if (!modern) continue;
        for (const auto& name : {ViewerPageFileName(i), DisplayPictureFileName(i), DoubleDisplayPictureFileName(i),
                                 DoubleThumbnailFileName(i)})
            files.push_back(folder / name);
    }
    for (int n = 1; n <= kThemePictures; ++n) files.push_back(folder / ThemeGraphicFileName(n));
    if (modern) {
        files.push_back(folder / kModernStyleSheetFileName);
        files.push_back(folder / kModernScriptFileName);
    }
    return files;
}

std::vector<std::filesystem::path> IndexBuildFiles(const Album& album, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files{folder / PageFileName(1)};
    // Sections count from 1 here; an album without sections still lists its page and theme
    // pictures.
    for (int n = 1; n <= static_cast<int>(album.sections.size()); ++n) {
        files.push_back(folder / IndexPictureFileName(n));
        if (album.pageStyle == PageStyle::Modern) files.push_back(folder / DoubleIndexPictureFileName(n));
    }
    if (album.pageStyle == PageStyle::Modern) {
        files.push_back(folder / kModernStyleSheetFileName);
        files.push_back(folder / kModernScriptFileName);
    }
    for (int n = 1; n <= kThemePictures; ++n) files.push_back(folder / ThemeGraphicFileName(n));
    return files;
}

// With /photos/p0.jpg in the album and a build that copies pictures into /photos, the target
// p0.jpg has the same device and inode as the photo, and the build is refused.
void RefuseWritingOverPictures(const Album& album, const std::vector<std::filesystem::path>& files) {
    std::set<FileIdentity> pictures;
    FileIdentity identity;
    for (const Section& section : album.sections) {
        for (const std::string& picture : section.pictures)
            if (IdentityOf(picture, identity)) pictures.insert(identity);
        if (!section.itemForIndex.empty() && IdentityOf(section.itemForIndex, identity)) pictures.insert(identity);
    }
    if (pictures.empty()) return;
    for (const std::filesystem::path& file : files) {
        // A target that does not exist yet passes. The lookup must come before the search in the
        // set, since after a failed one identity still holds an earlier file.
        if (!IdentityOf(file, identity) || !pictures.contains(identity)) continue;
        throw Error("The build would write over \"" + file.filename().string() + "\" in the folder " +
                    file.parent_path().string() +
                    ", which is one of the album's pictures. Build into a folder that holds none of them.");
    }
}

}  // namespace pm
