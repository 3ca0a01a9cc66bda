#pragma once
// Finding the pictures of a folder tree.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

// Every "*.jpg" file (extension in any case) in folder and its sub-folders at any depth,
// as folder + relative path, in name order; hidden entries are left out.
std::vector<std::string> FindJpegFiles(const std::filesystem::path& folder);

// Paths that are not UTF-8 text (Latin-1 names from older cameras and disks) cannot go
// into an album file, which is UTF-8, without spoiling it: they are refused, and the user
// renames them.
struct StorablePictures {
    std::vector<std::string> accepted;  // in the order given
    std::vector<std::string> refused;   // in the order given
};
StorablePictures SplitStorablePictures(const std::vector<std::string>& paths);

// The path with each byte that is not part of UTF-8 text written as \xHH, so that a
// message can name it.
std::string ShownPath(const std::string& path);
// "The picture "PATH" is not added: ...": the message for one refused picture.
std::string NotAddedPictureMessage(const std::string& path);
// The same for a picture chosen as the index picture.
std::string NotTakenPictureMessage(const std::string& path);

}  // namespace pm
