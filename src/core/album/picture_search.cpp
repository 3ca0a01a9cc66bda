/*
 * Walks a folder tree for pictures, sorts paths by whether an album file can hold them, and words
 * the messages for those it cannot. The search does not look at encoding, so its result may hold
 * paths that SplitStorablePictures refuses. Both messages pass the path through ShownPath, which
 * keeps their text valid UTF-8.
 */
#include "album/picture_search.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/text_codec.h"

namespace pm {

namespace {

bool HasJpgExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Read as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg";
}

}  // namespace

std::vector<std::string> FindJpegFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return {};
    // An error in mid-walk ends the search but keeps the pictures found so far; a folder that
    // cannot be opened gives none.
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (!name.empty() && name.front() == '.') {
            // Keeps the walk out of a hidden folder, so nothing below it is found.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && HasJpgExtension(p)) found.push_back(p.lexically_relative(folder));
    }
    // Name order, so that every run and every file system adds a folder alike.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const fs::path& rel : found) paths.push_back((folder / rel).string());
    return paths;
}

StorablePictures SplitStorablePictures(const std::vector<std::string>& paths) {
    StorablePictures split;
    for (const std::string& p : paths) (IsValidUtf8(p) ? split.accepted : split.refused).push_back(p);
    return split;
}

std::string ShownPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t i = 0;
    while (i < path.size()) {
        // A character of UTF-8 text (1 to 4 bytes) is kept; a byte that starts none is written in hex.
        std::size_t run = 0;
        // A failure does not end the loop: a three-byte character is invalid at lengths 1 and 2.
        // The longest valid length wins, so "abcd" is copied in one step.
        for (std::size_t n = 1; n <= 4 && i + n <= path.size(); ++n)
            if (IsValidUtf8(std::string_view(path).substr(i, n))) run = n;
        if (run > 0) {
            shown.append(path, i, run);
            i += run;
            continue;
        }
        // Byte 0xE9 gives digits 14 and 9, written as \xE9.
        const auto byte = static_cast<unsigned char>(path[i++]);
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
    }
    return shown;
}

std::string NotAddedPictureMessage(const std::string& path) {
    return "The picture \"" + ShownPath(path) +
           "\" is not added: its name is not UTF-8 text. Rename it and add it again.";
}

std::string NotTakenPictureMessage(const std::string& path) {
    return "The picture \"" + ShownPath(path) +
           "\" is not taken: its name is not UTF-8 text. Rename it and choose it again.";
}

}  // namespace pm
