/*
 * Sorts dropped paths into folders, JPEG files and the rest by asking the file system and looking
 * at the extension, never at a file's content. The same two tests serve the check whether a drop
 * is accepted, the list of pictures it adds and the list of what is left out, so the three answers
 * agree as long as the disk does not change between the calls.
 */
#include "builder_logic/picture_drop.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "album/picture_search.h"

namespace pm {
namespace {

bool IsJpegFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error code, a path that is missing or cannot be examined gives false instead of an
    // exception, and so ends up among the files left out.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg";
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

bool IsPictureDrop(const std::vector<std::filesystem::path>& paths) {
    // One folder is enough, even an empty one, so an accepted drop can still add no pictures.
    return std::any_of(paths.begin(), paths.end(),
                       [](const std::filesystem::path& p) { return IsJpegFile(p) || IsFolder(p); });
}

std::vector<std::string> DroppedPictures(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> pictures;
    for (const std::filesystem::path& path : paths) {
        if (IsFolder(path)) {
            const std::vector<std::string> found = FindJpegFiles(path);
            pictures.insert(pictures.end(), found.begin(), found.end());
        } else if (IsJpegFile(path)) {
            pictures.push_back(path.string());
        }
    }
    return pictures;
}

std::vector<std::filesystem::path> DroppedNonPictures(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::filesystem::path> leftOut;
    for (const std::filesystem::path& path : paths)
        if (!IsFolder(path) && !IsJpegFile(path)) leftOut.push_back(path);
    return leftOut;
}

std::string NonPicturesLeftOutText(const std::vector<std::filesystem::path>& leftOut) {
    if (leftOut.empty()) return {};
    std::string names;
    for (std::size_t i = 0; i < leftOut.size(); ++i) {
        // The last name is joined with "and", the others with commas: three files give "a.txt,
        // b.png and c.gif".
        if (i > 0) names += i + 1 == leftOut.size() ? " and " : ", ";
        names += leftOut[i].filename().string();
    }
    if (leftOut.size() == 1) return names + " is not a JPEG picture and was not added";
    return names + " are not JPEG pictures and were not added";
}

}  // namespace pm
